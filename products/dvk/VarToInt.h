#pragma once

#include <juce_core/juce_core.h>

namespace dvk
{
/** A number read from JSON as the transfer formats expect: ints as they are, 64-bit ints and
    doubles cut toward zero (saturating at the int range), texts by their leading integer, and
    0 for every other kind. */
int varToInt (const juce::var& value);

/** True for a JSON object; the framework's own test also holds for arrays. */
inline bool isJsonObject (const juce::var& value)
{
    return value.getDynamicObject() != nullptr;
}
} // namespace dvk
