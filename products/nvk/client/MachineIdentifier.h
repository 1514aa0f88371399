#pragma once

#include <juce_core/juce_core.h>

namespace nvk
{
/** The machine identifier sent at sign-in: the device identifiers joined by "|" (the computer's
    name when there are none), hashed to 64 bits (hash × 101 + code point, wrapping) and written
    as lower-case hexadecimal without leading zeros. */
juce::String makeMachineIdentifier (const juce::StringArray& deviceIds, const juce::String& computerName);

/** The 64-bit string hash of the identifier, in lower-case hexadecimal. */
juce::String hashMachineText (const juce::String& text);
} // namespace nvk
