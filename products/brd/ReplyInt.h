#pragma once

#include <juce_core/juce_core.h>

namespace brd
{
/** A number of the host's reply: ints as they are, 64-bit ints and doubles cut toward zero and
    saturated at the int range (NaN reads 0), texts by their leading integer, anything else 0. */
int replyInt (const juce::var& value);
} // namespace brd
