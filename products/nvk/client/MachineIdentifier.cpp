/*
 * Turns the device identifiers, or the computer's name, into a short repeatable hexadecimal text.
 */
#include "products/nvk/client/MachineIdentifier.h"

#include <cinttypes>
#include <cstdio>

namespace nvk
{
juce::String hashMachineText (const juce::String& text)
{
    // "ab" gives 97 × 101 + 98 = 9895, written "26a7"; an empty text gives "0".
    std::uint64_t hash = 0;
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
        hash = hash * 101u + (std::uint64_t) *p;
    char digits[24];
    std::snprintf (digits, sizeof (digits), "%" PRIx64, hash);
    return digits;
}

juce::String makeMachineIdentifier (const juce::StringArray& deviceIds, const juce::String& computerName)
{
    return hashMachineText (deviceIds.isEmpty() ? computerName : deviceIds.joinIntoString ("|"));
}
} // namespace nvk
