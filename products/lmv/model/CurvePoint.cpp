/*
 * Answers position, successor and mute state from the point's tree; the successor is the next
 * sibling, so it follows child order.
 */
#include "products/lmv/model/CurvePoint.h"

#include "products/lmv/state/ScoreIds.h"

namespace lmv
{
Poser CurvePoint::getPoser() const
{
    return Poser::fromTree (tree);
}

std::optional<juce::ValueTree> CurvePoint::getNextPoint() const
{
    auto next = tree.getSibling (1);
    if (! next.isValid())
        return std::nullopt;
    return next;
}

bool CurvePoint::isMuted() const
{
    return tree[sid::muted].toString() == "M";
}
} // namespace lmv
