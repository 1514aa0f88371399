#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <optional>

namespace lmv
{
/** A note of a staff (NOTE). Kinds: 1 score note, 2 phantom note (played by command texts), 0 none.
    Durations are written ticks; tuplet notes play scaled by their ratio. */
class Note
{
public:
    explicit Note (juce::ValueTree noteTree) : tree (std::move (noteTree)) {}

    /** 1 and 2 are kept; any other value is stored as 0. */
    void setType (int type);
    int getType() const;
    bool isScoreNote() const;
    bool isPhantom() const;

    int getBarId() const;
    int getPos() const;
    int getPitch() const;
    /** The alteration the score spells the note with (-2 to 2), when the host told it. */
    std::optional<int> getSpelling() const;
    int getDur() const;
    /** The owning staff's id; 0 when the note's list has no owner with an id. */
    int getStaffId() const;

    /** The played length: soundDur when it is in use, otherwise dur. */
    int getSoundDur() const;
    void setSoundDur (int ticks);
    /** pos plus soundDelta whenever soundDelta is present. */
    int getSoundPos() const;
    void resetSound();
    bool hasSoundEdits() const;

    int getTupletLeftNumber() const;
    int getTupletRightNumber() const;
    int getTupletDur() const;
    int getTupletSoundDur() const;
    /** Written ticks to played ticks (rounded to nearest). */
    int applyTupletRatio (int ticks) const;
    /** Played ticks to written ticks (rounded half away from zero). */
    int removeTupletRatio (int ticks) const;

    bool isSelected() const;

    /** Starts a drag preview at the note's current (played, for score notes) place. */
    void beginPreview();
    void setPreviewInfo (int barId, int pos, int dur);
    /** A score note takes the previewed place as its played timing; a phantom note moves. */
    void commitPreview();

    const juce::ValueTree& getTree() const { return tree; }

private:
    bool tupletApplies() const;

    juce::ValueTree tree;
};
} // namespace lmv
