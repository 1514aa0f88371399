/*
 * Maps each position of a curve to its first node, then sets nodes through that map so that the
 * curve's own linear search is skipped.
 */
#include "products/lmv/model/CurveNodeIndex.h"

namespace lmv
{
CurveNodeIndex::CurveNodeIndex (ControllerCurve curveToIndex) : curve (std::move (curveToIndex))
{
    for (const auto& child : curve.getTree())
    {
        const auto at = Poser::fromTree (child);
        firstAt.try_emplace ({ at.barId, at.pos }, child); // an earlier child at the same place wins
    }
}

Node CurveNodeIndex::setNode (int barId, int pos, int val, int nodeType)
{
    const std::pair key { barId, pos };
    const auto found = firstAt.find (key);
    const auto node = curve.setFoundNode (found == firstAt.end() ? std::nullopt : std::optional<Node> (found->second),
                                          barId, pos, val, nodeType);
    // A newly inserted node is recorded, so a second set at that position overwrites it instead of
    // adding another.
    if (found == firstAt.end())
        firstAt.emplace (key, node);
    return node;
}
} // namespace lmv
