#pragma once

#include "hostsim/members/HostObject.h"
#include "hostsim/score/SimScore.h"

namespace hostsim
{
/** A plug-in's reference to something of a score: the score, a staff, a bar, a bar object, a note
    or the selection. It holds ids, not pointers, so it sees undo and redo and turns invalid when
    its object is deleted or its score closed. Members resolve under the object's type name, then
    its family ("Line" for every line type), then "BarObject". */
class ScoreObject : public HostObject
{
public:
    enum class Kind
    {
        score, staff, bar, barObject, note, selection, soundInfo, hitPoints, hitPoint,
        engravingRules, barlines, barlineGroup, dynamicParts, dynamicPart
    };

    ScoreObject (std::weak_ptr<SimScore> scoreData, Kind kind = Kind::score, int id = 0, int barNumber = 0);

    juce::String typeName() const override;
    OwnerNames ownerNames() const override;
    bool sameAs (const ScriptObject& other) const override;
    Value getIndex (const Value& key, Interpreter& interp) override;
    std::vector<Value> iterate (const juce::String& typeWord, Interpreter& interp) override;

    bool isValid() const;
    /** The score's data; throws ScriptError when the score has been closed. */
    SimScore& score() const;
    std::weak_ptr<SimScore> scoreData() const { return data; }
    Kind kind() const { return what; }
    int id() const { return ident; }
    int barNumber() const { return number; }

    // The referenced thing; each throws ScriptError when it is gone.
    SimStaff& staff() const;
    SimBarObject& object() const;
    SimNote& note() const;
    SimHitPoint& hitPoint() const;
    SimBarlineGroup& barlineGroup() const;
    /** A part other than the full score (the full score is dynamicPart 0). */
    SimDynamicPart& dynamicPart() const;
    /** The staff id and bar of a bar, bar object or note. */
    SimScore::Home home() const;

    ObjectPtr make (Kind kind, int id = 0, int barNumber = 0) const;
    ObjectPtr staffRef (int staffId) const { return make (Kind::staff, staffId); }
    ObjectPtr barRef (int staffId, int bar) const { return make (Kind::bar, staffId, bar); }
    ObjectPtr objectRef (int objectId) const { return make (Kind::barObject, objectId); }
    ObjectPtr noteRef (int noteId) const { return make (Kind::note, noteId); }

    /** What "for each <typeWord>" yields over these objects: every object whose Type is the word
        (all when empty); "Note" yields the notes of note-rests. */
    std::vector<Value> filtered (const std::vector<int>& objectIds, const juce::String& typeWord) const;

private:
    /** Under strict mode, refuses "for each Note" over a staff, a bar or a selection. */
    void refuseTypedNoteLoop (const juce::String& typeWord, Interpreter& interp) const;

    std::weak_ptr<SimScore> data;
    Kind what;
    int ident, number;
};
} // namespace hostsim
