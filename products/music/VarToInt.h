#pragma once

#include <juce_core/juce_core.h>

namespace music
{
/** A number read from JSON or a host reply: ints as they are, 64-bit ints and doubles cut toward
    zero (saturating at the int range, NaN reads 0), texts by their leading integer, and 0 for
    every other kind. */
int varToInt (const juce::var& value);
} // namespace music
