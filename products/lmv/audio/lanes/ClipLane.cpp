/*
 * Keeps one Clip for each bar in which the staff has notes. Tree events do not touch the clips:
 * they trigger an async update, whose callback runs rebuild(). That compares the bar ids named by
 * the notes with the existing clips, drops the stale ones and adds the missing ones.
 */
#include "products/lmv/audio/lanes/ClipLane.h"

#include "products/lmv/state/ScoreIds.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace lmv
{
namespace
{
constexpr int lightGridTheme = 1;

// The result is sorted because std::unique only drops neighbouring duplicates and rebuild() does a
// binary search on it. Notes in bars 3, 1 and 3 give {1, 3}; a note without a bar id counts as bar
// 0.
std::vector<int> barIdsWithNotes (const juce::ValueTree& noteList)
{
    std::vector<int> ids;
    ids.reserve ((std::size_t) noteList.getNumChildren());
    for (const auto& note : noteList)
        if (note.hasType (sid::NOTE))
            ids.push_back (note.getProperty (sid::barId, 0));
    std::sort (ids.begin(), ids.end());
    ids.erase (std::unique (ids.begin(), ids.end()), ids.end());
    return ids;
}

/** One pass over the bar list; the first bar of an id wins, as in the score's own look-up. */
std::unordered_map<int, juce::ValueTree> barsById (const juce::ValueTree& barList)
{
    std::unordered_map<int, juce::ValueTree> bars;
    for (const auto& bar : barList)
        if (bar.hasType (sid::BAR) && bar.hasProperty (sid::id))
            bars.emplace ((int) bar[sid::id], bar);
    return bars;
}
} // namespace

ClipLane::ClipLane (LaneContext laneContext, Staff staffToShow, TrackStyleSvc* trackStyles)
    : Lane (laneContext), staff (std::move (staffToShow)), styles (trackStyles), scoreTree (laneContext.score.getTree())
{
    setGridTheme (lightGridTheme);
    // The staff lies inside the score, so the score's events cover both.
    scoreTree.addListener (this);
    rebuild();
}

ClipLane::~ClipLane() { scoreTree.removeListener (this); }

void ClipLane::rebuild()
{
    // This pass reads the current tree, so an update still pending would only repeat it.
    cancelPendingUpdate();
    const auto wanted = barIdsWithNotes (staff.getNoteList());
    const auto bars = barsById (scoreTree.getChildWithName (sid::BARLIST));
    // Comparing trees as well as ids matters when a bar is replaced by another with the same id:
    // the old clip still listens to the old tree and has to go.
    const auto shows = [&bars] (const Clip& clip) {
        const auto found = bars.find (clip.getBarId());
        return found != bars.end() && found->second == clip.getBar();
    };

    std::unordered_set<LaneElem*> gone;
    std::unordered_set<int> kept;
    for (auto& clip : clips)
    {
        if (std::binary_search (wanted.begin(), wanted.end(), clip->getBarId()) && shows (*clip))
            kept.insert (clip->getBarId());
        else
            gone.insert (clip.get());
    }
    // The set holds raw pointers into clips, so the elements must leave the lane before the erase
    // below destroys them.
    removeElems (gone);
    clips.erase (std::remove_if (clips.begin(), clips.end(), [&gone] (const auto& clip) { return gone.count (clip.get()) > 0; }),
                 clips.end());

    for (const auto id : wanted)
    {
        const auto bar = bars.find (id);
        // An id that no bar carries gets no clip, and a kept clip is not added twice.
        if (bar == bars.end() || kept.count (id) > 0)
            continue;
        clips.push_back (std::make_unique<Clip> (this, bar->second, styles, staff));
        addElem (clips.back().get());
    }
    updateClipHeights();
    repaint();
}

void ClipLane::updateClipHeights()
{
    for (auto& clip : clips)
        clip->height = (float) getHeight();
}

void ClipLane::paintUnderElems (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff353535));
    paintBarGrid (g);
    paintSnapGrid (g);
}

// The note list is passed in because a removed note has already lost its parent when the callback
// runs; only the callback's parent argument still leads to the staff.
bool ClipLane::isOwnNote (const juce::ValueTree& note, const juce::ValueTree& noteList) const
{
    return note.hasType (sid::NOTE) && noteList.getParent() == staff.getTree();
}

void ClipLane::valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child)
{
    if (child.hasType (sid::BAR) || isOwnNote (child, parent))
        triggerAsyncUpdate();
}

void ClipLane::valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int)
{
    if (child.hasType (sid::BAR) || isOwnNote (child, parent))
        triggerAsyncUpdate();
}

void ClipLane::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (! isOwnNote (tree, tree.getParent()))
        return;
    // Only a new bar id can change which bars need a clip.
    if (property == sid::barId)
        triggerAsyncUpdate();
    else
        repaint();
}
} // namespace lmv
