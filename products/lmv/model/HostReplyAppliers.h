#pragma once

#include "products/lmv/model/Score.h"

#include <functional>

/** Replies of tempo-curve and hit-point edits written back into the score. Each reply may come as a
    JSON text or a parsed value; a reply that cannot be used changes nothing and returns false. */
namespace lmv
{
/** {"markCurve": [...], "hitPointList": [...]} or a bare mark list; asks for the play line after.
    A reply holding "error" (the host refused the request) changes nothing. */
bool applyTempoCurveEditReply (const juce::var& reply, Score& score, const std::function<void()>& requestPlayLinePosition);
/** {"hitPointList": [...]}: the list replaces the hit points, an empty one too. A reply holding "error"
    (the host refused the request) changes nothing. */
bool applyHitPointListReply (const juce::var& reply, Score& score, const std::function<void()>& requestPlayLinePosition);
} // namespace lmv
