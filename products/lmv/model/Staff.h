#pragma once

#include "products/lmv/model/ControllerCurve.h"
#include "products/lmv/model/IStaff.h"
#include "products/lmv/model/MuteMode.h"
#include "products/lmv/model/Note.h"
#include "products/lmv/model/StaffBar.h"
#include "products/lmv/model/WingNode.h"

namespace lmv
{
/** A staff of the fetched passage (STAFF): notes, controller curves, wing nodes and staff bars. */
class Staff : public IStaff
{
public:
    explicit Staff (juce::ValueTree staffTree) : tree (std::move (staffTree)) {}

    int getId() const override;
    juce::String getName() const;
    juce::String getShortName() const;
    /** The host's instrument type id ("instrumentType"), empty when absent. */
    juce::String getInstrumentType() const;

    juce::ValueTree getMetaData();
    std::optional<juce::ValueTree> findMetaData() const;
    juce::ValueTree getNoteList();
    juce::ValueTree findNoteList() const;

    Note addNote (int barId, int pos, int pitch, int dur, int type);
    /** A note in no staff yet: a reader sets the rest of its properties before appendNote, so that
        the score's listeners hear of it once instead of once per property. */
    static Note makeNote (int barId, int pos, int pitch, int dur, int type);
    void appendNote (const Note& note);
    void removeNote (const juce::ValueTree& note);
    void clearNotes();
    /** Empties every controller curve; the curves and their numbers stay. */
    void clearCurves();
    ControllerCurve getCurve (int controlNum);
    /** The curve of that controller, or empty without creating one. */
    std::optional<ControllerCurve> findCurve (int controlNum) const;

    /** An existing staff bar is returned unchanged. */
    StaffBar getOrCreateStaffBar (int barId, int length, int globalPos);
    juce::ValueTree findStaffBar (int barId) const;

    bool isSolo() const;
    void setSolo (bool solo);
    MuteMode getMuteMode() const;
    void setMuteMode (MuteMode mode);

    void setLeftWingNode (int controlNum, juce::ValueTree node);
    void setRightWingNode (int controlNum, juce::ValueTree node);
    void removeLeftWingNode (int controlNum);
    void removeRightWingNode (int controlNum);
    std::optional<WingNode> getLeftWingNode (int controlNum) const;
    std::optional<WingNode> getRightWingNode (int controlNum) const;

    juce::ValueTree& getTree() { return tree; }
    const juce::ValueTree& getTree() const { return tree; }

private:
    void setWingNode (const juce::Identifier& listType, int controlNum, juce::ValueTree node);
    void removeWingNode (const juce::Identifier& listType, int controlNum);
    std::optional<WingNode> getWingNode (const juce::Identifier& listType, int controlNum) const;

    juce::ValueTree tree;
};
} // namespace lmv
