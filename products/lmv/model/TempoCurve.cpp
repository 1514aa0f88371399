/*
 * Edits and searches a tempo curve whose points live in CORE, sorted by position. Inserting a
 * point or moving one between CORE and MUTEDMARKS restores that order, and the searches count on
 * it: some stop at the first point past the position, others take the first hit as the nearest.
 * Muted points stay in CORE until they are moved, and the level and neighbour searches pass over
 * them. Type 0 points are handled as nodes, type 1 points as marks with a span.
 */
#include "products/lmv/model/TempoCurve.h"

#include "products/lmv/model/CurvePoint.h"
#include "products/lmv/model/NodeComparator.h"
#include "products/lmv/state/ScoreIds.h"
#include "products/lmv/model/TempoPointCodes.h"

#include <algorithm>
#include <cmath>

namespace lmv
{
namespace
{
// Limits the tempo to 0 to 1200 and rounds it to two decimals: 120.456 becomes 120.46, and 1500
// becomes 1200.
float roundedTempo (const juce::var& stored)
{
    const auto limited = juce::jlimit (0.0f, 1200.0f, (float) (double) stored);
    return (float) (std::round ((double) limited * 100.0) / 100.0);
}
} // namespace

juce::ValueTree TempoCurve::getCore() { return tree.getOrCreateChildWithName (sid::CORE, nullptr); }
juce::ValueTree TempoCurve::getMutedMarks() { return tree.getOrCreateChildWithName (sid::MUTEDMARKS, nullptr); }
double TempoCurve::getStartLevel() const { return tree.getProperty (sid::startLevel, 0.0); }
void TempoCurve::setStartLevel (double bpm) { tree.setProperty (sid::startLevel, bpm, nullptr); }

// The slot is the position plus the muted state. If it is taken, the stored point receives only
// the new value and shape, and the given tree stays outside CORE; otherwise the given tree itself
// is added.
void TempoCurve::putPoint (juce::ValueTree point)
{
    const float val = roundedTempo (point.getProperty (sid::val, 0.0));
    point.setProperty (sid::val, (double) val, nullptr);

    const bool muted = CurvePoint (point).isMuted();
    // Any shape other than "R" counts as "J".
    const auto shape = point[sid::reachShape].toString() == "R" ? "R" : "J";
    auto core = getCore();
    bool matched = false;
    // pointsAt returns a separate list, so removing children of CORE does not disturb this loop.
    // The first point in the slot is updated and further ones are removed; a point of the other
    // muted state is left alone.
    for (auto& existing : pointsAt (CurvePoint (point).getPoser()))
    {
        if (CurvePoint (existing).isMuted() != muted)
            continue;
        if (matched)
        {
            core.removeChild (existing, nullptr);
            continue;
        }
        existing.setProperty (sid::val, (double) val, nullptr);
        existing.setProperty (sid::reachShape, shape, nullptr);
        matched = true;
    }
    if (matched)
        return;
    core.appendChild (point, nullptr);
    // The new point was appended at the end, and the searches below need position order.
    NodeComparator::sortChildren (core);
}

void TempoCurve::removePoint (const juce::ValueTree& point)
{
    getCore().removeChild (point, nullptr);
}

void TempoCurve::clearPoints()
{
    getCore().removeAllChildren (nullptr);
}

void TempoCurve::clearMutedMarks()
{
    getMutedMarks().removeAllChildren (nullptr);
}

std::vector<juce::ValueTree> TempoCurve::pointsAt (const Poser& at)
{
    std::vector<juce::ValueTree> points;
    for (const auto& point : getCore())
        if (CurvePoint (point).getPoser() == at)
            points.push_back (point);
    return points;
}

// Collects type 0 points, muted ones included, into a list of its own, so a caller can remove them
// from CORE while walking the result.
template <typename Keep>
std::vector<juce::ValueTree> TempoCurve::nodesWhere (Keep&& keep)
{
    std::vector<juce::ValueTree> nodes;
    for (const auto& point : getCore())
        if (getPointType (point) == 0 && keep (CurvePoint (point).getPoser()))
            nodes.push_back (point);
    return nodes;
}

std::vector<juce::ValueTree> TempoCurve::getNodesBetween (const Poser& from, const Poser& to)
{
    return nodesWhere ([&] (const Poser& at) { return from <= at && at <= to; });
}

std::vector<juce::ValueTree> TempoCurve::getNodesStrictlyBetween (const Poser& from, const Poser& to)
{
    return nodesWhere ([&] (const Poser& at) { return from < at && at < to; });
}

std::optional<juce::ValueTree> TempoCurve::findPrevUnmuted (const juce::ValueTree& point)
{
    const auto core = getCore();
    // For a point outside CORE indexOf gives -1, the loop starts at -2 and nothing is found.
    for (int i = core.indexOf (point) - 1; i >= 0; --i)
        if (! CurvePoint (core.getChild (i)).isMuted())
            return core.getChild (i);
    return std::nullopt;
}

std::optional<juce::ValueTree> TempoCurve::findNextUnmuted (const juce::ValueTree& point)
{
    const auto core = getCore();
    const int index = core.indexOf (point);
    // This check is needed here, unlike in findPrevUnmuted: with -1 the loop would start at 0 and
    // return the first unmuted point of the curve.
    if (index < 0)
        return std::nullopt;
    for (int i = index + 1; i < core.getNumChildren(); ++i)
        if (! CurvePoint (core.getChild (i)).isMuted())
            return core.getChild (i);
    return std::nullopt;
}

std::optional<juce::ValueTree> TempoCurve::findLastUnmutedBefore (const Poser& at)
{
    std::optional<juce::ValueTree> last;
    for (const auto& point : getCore())
    {
        const CurvePoint cp (point);
        // Position order allows stopping here, as later points cannot lie before the position
        // either.
        if (! (cp.getPoser() < at))
            break;
        if (! cp.isMuted())
            last = point;
    }
    return last;
}

std::optional<juce::ValueTree> TempoCurve::findFirstUnmutedAfter (const Poser& at)
{
    for (const auto& point : getCore())
        if (const CurvePoint cp (point); ! cp.isMuted() && cp.getPoser() > at)
            return point;
    return std::nullopt;
}

// Both ends of the span count as covered. Where spans overlap, the mark that starts first wins.
std::optional<juce::ValueTree> TempoCurve::findMarkCovering (const Poser& at)
{
    for (const auto& point : getCore())
    {
        const CurvePoint cp (point);
        if (getPointType (point) == 1 && ! cp.isMuted() && cp.getPoser() <= at
            && at <= Poser::fromString (point[sid::spanToPoser].toString()))
            return point;
    }
    return std::nullopt;
}

// With a start level of 120, an unmuted 100 and then a muted 80 before the position, the result is
// 100.
float TempoCurve::getStepTempoAt (const Poser& at)
{
    float level = (float) getStartLevel();
    for (const auto& point : getCore())
    {
        const CurvePoint cp (point);
        if (! (cp.getPoser() <= at))
            break;
        if (! cp.isMuted())
            level = (float) (double) point.getProperty (sid::val, 0.0);
    }
    return level;
}

// Does nothing when the point is not a child of from. Otherwise it is detached first, since a tree
// can have only one parent, then appended and sorted into place; among points at the same position
// it comes last.
void TempoCurve::moveBetween (juce::ValueTree from, juce::ValueTree to, const juce::ValueTree& point)
{
    if (from.indexOf (point) < 0)
        return;
    from.removeChild (point, nullptr);
    to.appendChild (point, nullptr);
    // Stable, so points at one position keep their order.
    std::vector<juce::ValueTree> sorted (to.begin(), to.end());
    std::stable_sort (sorted.begin(), sorted.end(), [] (const juce::ValueTree& a, const juce::ValueTree& b) {
        return NodeComparator::compareElements (a, b) < 0;
    });
    // Places below i are already final, so each move only pulls a child forward. With positions 1,
    // 3, 5 and a new 2 at the end, step 1 moves the 2 from place 3 to place 1, and the rest then
    // fit.
    for (int i = 0; i < (int) sorted.size(); ++i)
        to.moveChild (to.indexOf (sorted[(size_t) i]), i, nullptr);
}

void TempoCurve::muteMark (const juce::ValueTree& point) { moveBetween (getCore(), getMutedMarks(), point); }

void TempoCurve::unmuteMark (const juce::ValueTree& point) { moveBetween (getMutedMarks(), getCore(), point); }

void removeNodesInMarkSpan (TempoCurve& curve, const juce::ValueTree& mark)
{
    // The list holds type 0 points only, so marks inside the span, the given one included, stay,
    // while muted nodes go too.
    for (const auto& node : curve.getNodesBetween (Poser::fromTree (mark), Poser::fromString (mark[sid::spanToPoser].toString())))
        curve.removePoint (node);
}
} // namespace lmv
