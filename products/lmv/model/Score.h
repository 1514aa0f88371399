#pragma once

#include "products/lmv/model/HitPointList.h"
#include "products/lmv/model/Poser.h"
#include "products/lmv/model/ScoreMetaData.h"
#include "products/lmv/model/SoundSet.h"
#include "products/lmv/model/StaffBar.h"
#include "products/lmv/model/TempoCurve.h"
#include "products/lmv/model/Track.h"

#include <vector>

namespace lmv
{
/** Entry point to the main product's score tree (SCORE): bars with their global positions,
    position arithmetic, tracks and staves, the tempo curve, hit points and the passage markers.
    Copies share the tree; every write goes through the tree so listeners hear it. */
class Score
{
public:
    explicit Score (juce::ValueTree scoreTree) : tree (std::move (scoreTree)) {}

    /** Empties bars, tracks, tempo points and hit points before a full read. */
    void clear();

    juce::ValueTree getMetaData();
    std::optional<juce::ValueTree> findMetaData() const;
    juce::ValueTree getTrackList();
    std::optional<juce::ValueTree> findTrackList() const;
    juce::ValueTree getBarList();
    std::optional<juce::ValueTree> findBarList() const;
    SoundSet getSoundSet();
    TempoCurve getTempoCurve();
    HitPointList getHitPointList();

    Poser getLastPoser() const;
    void setLastPoser (const Poser& poser);
    /** From (barFrom, 0) to (barTo, its length); a side whose bar is missing (or -1) is written
        as no position. */
    void setActiveRegion (int barFrom, int barTo);

    juce::ValueTree findBar (int barId) const;
    /** A new bar is inserted in id order. */
    juce::ValueTree getOrCreateBar (int barId);
    /** Sets the length and renumbers the global positions from that bar on. */
    void setBarLength (int barId, int length);
    int getTotalLength() const;
    Poser getEndPoser() const;

    int toGlobalTicks (int barId, int pos) const;
    std::optional<int> toGlobalTicksIfBar (int barId, int pos) const;
    int ticksBetween (const Poser& a, const Poser& b) const;
    std::optional<Poser> toPoser (int globalTicks) const;
    /** The bar a position (ticks possibly negative or past the bar's end) lies in; invalid when it
        runs off either end of the bar list. */
    juce::ValueTree findBarWithOffset (int barId, int ticks, int& ticksInBar) const;
    std::optional<Poser> normalizePoser (int barId, int ticks) const;

    /** Every TRACK of the track list in order: the one walk over the editor's rows. */
    std::vector<Track> getTracks() const;
    /** The staff of every staff track, in track order. */
    std::vector<Staff> getStaves() const;

    juce::ValueTree findStaff (int staffId) const;
    juce::ValueTree getOrCreateStaff (int staffId);
    juce::ValueTree addAudioTrack (const juce::String& name);
    StaffBar getOrCreateStaffBar (int staffId, int barId);
    bool hasAudioTracks() const;
    /** Up to three staff track names joined by ", ", then ", ..." after the third. */
    juce::String getStaffNamesSummary() const;

    float getTempoAt (const Poser& at);

    juce::ValueTree& getTree() { return tree; }
    const juce::ValueTree& getTree() const { return tree; }

    juce::String title;
    juce::String fileName;

private:
    void updateGlobalPositions (const juce::ValueTree& fromBar);

    juce::ValueTree tree;
};
} // namespace lmv
