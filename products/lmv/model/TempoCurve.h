#pragma once

#include "products/lmv/model/Poser.h"

#include <optional>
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
    void clearMutedMarks();

    std::vector<juce::ValueTree> pointsAt (const Poser& at);
    /** Nodes (type "N" or unknown) with from <= position <= to; empty for a null bound. */
    std::vector<juce::ValueTree> getNodesBetween (const Poser& from, const Poser& to);
    /** Nodes with from < position < to. */
    std::vector<juce::ValueTree> getNodesStrictlyBetween (const Poser& from, const Poser& to);

    /** The nearest unmuted point of any type before (after) a point of CORE; empty when the point
        is not in CORE or there is none. */
    std::optional<juce::ValueTree> findPrevUnmuted (const juce::ValueTree& point);
    std::optional<juce::ValueTree> findNextUnmuted (const juce::ValueTree& point);
    /** The last unmuted point strictly before the position. */
    std::optional<juce::ValueTree> findLastUnmutedBefore (const Poser& at);
    /** The first unmuted point strictly after the position. */
    std::optional<juce::ValueTree> findFirstUnmutedAfter (const Poser& at);
    /** The first unmuted mark whose span (its position to "spanToPoser") holds the position. */
    std::optional<juce::ValueTree> findMarkCovering (const Poser& at);

    /** The level in force at a position, ramps left out: the start level, then the value of every
        unmuted point at or before it. */
    float getStepTempoAt (const Poser& at);

    /** Parks a point of CORE in MUTEDMARKS (kept in position order), and back. */
    void muteMark (const juce::ValueTree& point);
    void unmuteMark (const juce::ValueTree& point);

    const juce::ValueTree& getTree() const { return tree; }

private:
    template <typename Keep>
    std::vector<juce::ValueTree> nodesWhere (Keep&& keep);
    static void moveBetween (juce::ValueTree from, juce::ValueTree to, const juce::ValueTree& point);

    juce::ValueTree tree;
};

/** Removes the nodes a mark spans (its position to its "spanToPoser", both included): a mark that
    comes back from the host replaces what was drawn over it. */
void removeNodesInMarkSpan (TempoCurve& curve, const juce::ValueTree& mark);
} // namespace lmv
