#include "hostsim/language/ValueBounds.h"

#include "hostsim/language/ScriptError.h"

namespace hostsim
{
namespace
{
juce::String number (size_t n) { return juce::String (static_cast<juce::uint64> (n)); }
} // namespace

void ValueBounds::checkTextBytes (size_t bytes, const char* what)
{
    if (bytes > maxTextBytes)
        throw ScriptError ("text too large: " + juce::String (what) + " would make " + number (bytes) + " bytes; a text holds at most "
                           + number (maxTextBytes) + " (256 MiB)");
}

void ValueBounds::checkElements (size_t count, const char* what)
{
    if (count > maxElements)
        throw ScriptError ("too many elements: " + juce::String (what) + " needs " + number (count)
                           + "; an array or a dictionary holds at most " + number (maxElements));
}
} // namespace hostsim
