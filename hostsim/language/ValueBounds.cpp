#include "hostsim/language/ValueBounds.h"

#include "hostsim/language/ScriptError.h"

#include <utility>

namespace hostsim
{
namespace
{
juce::String number (size_t n) { return juce::String (static_cast<juce::uint64> (n)); }
} // namespace

void ValueBounds::noteBytesMade (size_t bytes) { bytesMade += bytes; }

size_t ValueBounds::takeBytesMade() { return std::exchange (bytesMade, 0); }

void ValueBounds::checkTextBytes (size_t bytes, const char* what)
{
    if (bytes > maxTextBytes)
        throw ScriptError ("text too large: " + juce::String (what) + " would make " + number (bytes) + " bytes; a text holds at most "
                           + number (maxTextBytes) + " (256 MiB)");
    noteBytesMade (bytes);
}

void ValueBounds::checkElements (size_t count, const char* what)
{
    if (count > maxElements)
        throw ScriptError ("too many elements: " + juce::String (what) + " needs " + number (count)
                           + "; an array or a dictionary holds at most " + number (maxElements));
}
} // namespace hostsim
