#pragma once

#include "products/lmv/model/Score.h"

/** Reading the host's tempo-curve objects and mark lists into the score's tempo curve. */
namespace lmv
{
/** One point object as a free CURVEPOINT; empty when it is not an object or has no usable type. */
std::optional<juce::ValueTree> parseTempoPoint (const juce::var& point, const Score& score);
/** Writes the start level and puts every accepted point; false when the value is not an object or
    has no "points" array. Does not clear the curve. */
bool readTempoCurve (const juce::var& tempoCurve, Score& score);
/** Puts every accepted point of a list; a mark first removes the plain nodes its span covers. */
bool readMarkCurve (const juce::var& points, Score& score);
} // namespace lmv
