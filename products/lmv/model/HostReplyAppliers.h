#pragma once

#include "products/lmv/model/Score.h"

#include <functional>

/** Replies of tempo-curve and hit-point edits written back into the score. Each reply may come as a
    JSON text or a parsed value; a reply that cannot be used changes nothing and returns false. */
namespace lmv
{
/** {"markCurve": [...], "hitPointList": [...]} or a bare mark list; asks for the play line after. */
bool applyTempoCurveEditReply (const juce::var& reply, Score& score, const std::function<void()>& requestPlayLinePosition);
/** {"hitPointList": [...]}. An empty list (how the host answers a rejected edit) is applied only when
    the caller expects no hit points to remain, e.g. after deleting the last one. */
bool applyHitPointListReply (const juce::var& reply, Score& score, const std::function<void()>& requestPlayLinePosition,
                             bool emptyListExpected = false);
} // namespace lmv
