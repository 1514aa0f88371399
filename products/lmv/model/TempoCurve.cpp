#include "products/lmv/model/TempoCurve.h"

#include "products/lmv/model/CurvePoint.h"
#include "products/lmv/model/NodeComparator.h"
#include "products/lmv/state/ScoreIds.h"
#include "products/lmv/model/TempoPointCodes.h"

#include <cmath>

namespace lmv
{
namespace
{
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

void TempoCurve::putPoint (juce::ValueTree point)
{
    const float val = roundedTempo (point.getProperty (sid::val, 0.0));
    point.setProperty (sid::val, (double) val, nullptr);

    const bool muted = CurvePoint (point).isMuted();
    const auto shape = point[sid::reachShape].toString() == "R" ? "R" : "J";
    auto core = getCore();
    bool matched = false;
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

std::vector<juce::ValueTree> TempoCurve::pointsAt (const Poser& at)
{
    std::vector<juce::ValueTree> points;
    for (const auto& point : getCore())
        if (CurvePoint (point).getPoser() == at)
            points.push_back (point);
    return points;
}

std::vector<juce::ValueTree> TempoCurve::getNodesBetween (const Poser& from, const Poser& to)
{
    std::vector<juce::ValueTree> nodes;
    for (const auto& point : getCore())
    {
        const auto at = CurvePoint (point).getPoser();
        if (getPointType (point) == 0 && from <= at && at <= to)
            nodes.push_back (point);
    }
    return nodes;
}
} // namespace lmv
