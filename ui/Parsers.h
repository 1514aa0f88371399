#pragma once

#include <juce_core/juce_core.h>

/** Tolerant text-to-number readers for what users type into fields. They never fail. */
namespace gfx
{
/** Skips leading white space, takes one optional "-", then decimal digits up to the first other
    character. No digits (a "+" included) give 0; values beyond the int range saturate. */
int parseInt (juce::String text);

/** The value of the leading number (0 when there is none). Not-a-number reads 0 and infinities
    the largest finite float, so a typed value never poisons the caller's arithmetic. */
float parseFloat (juce::String text);
} // namespace gfx
