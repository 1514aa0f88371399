#pragma once

#include "products/lmv/model/Poser.h"

#include <vector>

namespace lmv
{
/** The score's tempo curve (CURVE): a start level and tempo points (CURVEPOINT) in CORE, kept in
    position order, plus a parking list for muted marks. After putPoint a position holds at most
    one muted and one unmuted point. */
class TempoCurve
{
public:
    explicit TempoCurve (juce::ValueTree curveTree) : tree (std::move (curveTree)) {}

    juce::ValueTree getCore();
    juce::ValueTree getMutedMarks();

    double getStartLevel() const;
    void setStartLevel (double bpm);

    /** Inserts a free point, or updates the point already in its slot (position and muted state). */
    void putPoint (juce::ValueTree point);
    void removePoint (const juce::ValueTree& point);
    void clearPoints();

    std::vector<juce::ValueTree> pointsAt (const Poser& at);
    /** Nodes (type "N" or unknown) with from <= position <= to; empty for a null bound. */
    std::vector<juce::ValueTree> getNodesBetween (const Poser& from, const Poser& to);

    const juce::ValueTree& getTree() const { return tree; }

private:
    juce::ValueTree tree;
};
} // namespace lmv
