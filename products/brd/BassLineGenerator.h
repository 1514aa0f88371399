#pragma once

#include "core/HostTicks.h"
#include "products/brd/BrdScore.h"
#include "products/brd/BrdStaff.h"
#include "products/brd/ChordSlot.h"
#include "products/music/Pitch.h"

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace brd
{
/** Writes a walking bass line of quarter notes, one chord slot per chord symbol, into the
    staff bars of one staff of the selection tree. */
class BassLineGenerator
{
public:
    /** A float in [0, 1). */
    using RandomSource = std::function<float()>;

    /** The jump weights used while the options tree lacks them. */
    static constexpr float defaultClosestWeight = 0.5f, defaultFifthWeight = 1.0f, defaultOctaveWeight = 1.0f;

    /** The options tree holds the three jump weights, read afresh at every jump. */
    explicit BassLineGenerator (juce::ValueTree options);

    void setRange (int lowest, int highest);
    /** Replaces the fresh randomly seeded draw, so that a line can be replayed; an empty source
        brings the fresh draw back. */
    void setRandomSource (RandomSource source);

    /** Rebuilds the slots and replaces the staff's notes with the new line. */
    void generate (juce::ValueTree scoreTree, juce::ValueTree staffTree);
    const std::vector<ChordSlot>& getSlots() const { return slots; }

    int foldBelow (int p, int ref) const;
    int foldAbove (int p, int ref) const;
    int foldIntoRange (int p) const;

    enum JumpType
    {
        closest = 0,
        fifth = 1,
        octave = 2
    };
    int jumpPitch (const juce::ValueTree& rootNote, const juce::ValueTree& chord, bool descending, int type) const;
    int chooseJump (const juce::ValueTree& rootNote, const juce::ValueTree& chord, bool descending) const;
    int chooseJumpType() const;

    /** Chord tones one or two semitones from the target, else the single nearest one. */
    std::vector<int> approachCandidates (const juce::ValueTree& chord, int target) const;

    /** 0 when no candidate has an admissible placement. */
    int chooseFillPitch (const std::vector<int>& candidates, int prev, int next, const std::vector<int>& excluded) const;
    /** (pitch, score); (0, -1) when every placement is excluded. */
    std::pair<int, int> placeCandidate (int candidate, int prev, int next, const std::vector<int>& excluded) const;
    std::vector<int> placementsInRange (int pitch) const;

    std::optional<Pitch> spellNote (const juce::ValueTree& chord, int pitch) const;

private:
    void buildChordSlots();
    void carryChordsIntoEmptyBars();
    void placeSlot (ChordSlot& slot);
    void keepOneSlotPerBeat();
    int ticksToNextChord (size_t index) const;
    void splitBeats (ChordSlot& slot) const;
    void pairSlots();
    void chooseDirectionsAndJumps();
    void setApproachNote();
    void fillFreeBeats();
    void fillSlot (ChordSlot& slot);
    void emitNotes();
    void emitBeat (BarPosition at, int pitch, const juce::ValueTree& chord);

    const int beatLength = utils::ticksPerQuarter;
    juce::ValueTree score;
    juce::ValueTree staff;
    BrdScore brdScore { {} };
    BrdStaff brdStaff { {} };
    std::vector<ChordSlot> slots;
    int lowestPitch = 0;
    int highestPitch = 127;
    juce::ValueTree options;
    RandomSource random;
};
} // namespace brd
