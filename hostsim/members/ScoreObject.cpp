/*
 * Turns a script's reference into live score data at the moment of use. A reference is a weak
 * pointer to the score plus a kind, an id and a bar number; score() locks the pointer, and the
 * other accessors look the id up afresh and throw ScriptError if nothing is found. isValid answers
 * the same question without throwing. Indexing and "for each" build new references through make,
 * and loops over staves, bars and selections collect ids first and pass them to filtered, which
 * applies the type word.
 */
#include "hostsim/members/ScoreObject.h"

#include "hostsim/language/Interpreter.h"
#include "hostsim/language/ScriptError.h"
#include "hostsim/score/ScoreFile.h"
#include "hostsim/score/SelectionQuery.h"

namespace hostsim
{
// Nothing is checked here, so a reference to a missing thing can be made and shows up only on use.
// The meaning of id follows the kind: a staff id for staff, bar and soundInfo, otherwise the id of
// the thing itself, with 0 as the full score for dynamicPart.
ScoreObject::ScoreObject (std::weak_ptr<SimScore> scoreData, Kind kind, int id, int barNumber)
    : HostObject ("Score"), data (std::move (scoreData)), what (kind), ident (id), number (barNumber)
{
}

juce::String ScoreObject::typeName() const
{
    // Made once: every member access asks for the type.
    static const std::array<juce::String, 14> names { "Score", "Staff", "Bar", "BarObject", "Note", "Selection", "SoundInfo",
                                                      "HitPointList", "HitPoint", "EngravingRules", "Barlines", "Barline",
                                                      "DynamicPartList", "DynamicPart" };
    // A bar object goes by the type in its data, such as "BarRest". If the score is closed or the
    // object is gone it falls back to "BarObject", so asking for the name does not throw.
    if (what == Kind::barObject)
    {
        auto s = data.lock();
        if (auto* o = s != nullptr ? s->object (ident) : nullptr)
            return o->type;
    }
    // The value of the kind is the index, so names must keep the order of Kind: hitPoints is 7 and
    // gives "HitPointList". A new kind needs its name at the same place.
    return names[static_cast<size_t> (what)];
}

// Lists the owners from the most specific to the most general. A BarRest gives "BarRest",
// "NoteRest", "BarObject"; a kind other than barObject gives its type name alone.
ScoreObject::OwnerNames ScoreObject::ownerNames() const
{
    static const juce::String line ("Line"), text ("Text"), noteRest ("NoteRest"), barObject ("BarObject");
    OwnerNames owners;
    const auto type = typeName();
    owners.add (type);
    if (what != Kind::barObject)
        return owners;
    if (ScoreFile::isLineType (type))
        owners.add (line);
    if (type == "SystemTextItem")
        owners.add (text);
    if (type == "BarRest")
        owners.add (noteRest);
    owners.add (barObject);
    return owners;
}

bool ScoreObject::sameAs (const ScriptObject& other) const
{
    auto* o = dynamic_cast<const ScoreObject*> (&other);
    // Compares what is referred to, not the addresses of the references, because make builds a new
    // object for each request and two of them may mean the same staff or note.
    return o != nullptr && o->data.lock() == data.lock() && o->what == what && o->ident == ident && o->number == number;
}

bool ScoreObject::isValid() const
{
    auto s = data.lock();
    if (s == nullptr)
        return false;
    switch (what)
    {
        // These belong to the score as a whole and have no id to look up, so they last as long as
        // the score does.
        case Kind::score:
        case Kind::selection:
        case Kind::hitPoints:
        case Kind::engravingRules:
        case Kind::barlines:
        case Kind::dynamicParts: return true;
        // Part 0 is the full score, which has no entry of its own among the parts.
        case Kind::dynamicPart: return ident == 0 || s->part (ident) != nullptr;
        case Kind::barlineGroup:
        {
            auto& groups = s->layoutSettings.barlineGroups;
            return std::any_of (groups.begin(), groups.end(), [this] (auto& g) { return g.id == ident; });
        }
        // A sound info is identified by the id of its staff and goes when the staff goes.
        case Kind::soundInfo: return s->staffById (ident) != nullptr;
        case Kind::hitPoint: return s->hitPoint (ident) != nullptr;
        case Kind::staff: return s->staffById (ident) != nullptr;
        case Kind::bar: return s->staffById (ident) != nullptr && number >= 1 && number <= s->barCount();
        // Note ids can be found through object as well, and a nonzero noteRestId in home marks
        // them; such an id is not valid as a bar object. The first test must stay in front, since
        // home is dereferenced without a check.
        case Kind::barObject: return s->object (ident) != nullptr && s->home (ident)->noteRestId == 0;
        case Kind::note: return s->note (ident) != nullptr;
    }
    return false;
}

// The shared pointer taken here ends with the call, so the returned reference holds only while
// another owner keeps the score alive. Fetch it again in each call and do not store it.
SimScore& ScoreObject::score() const
{
    auto s = data.lock();
    if (s == nullptr)
        throw ScriptError ("the score has been closed");
    return *s;
}

SimStaff& ScoreObject::staff() const
{
    // For these three kinds the id already is the staff's; for an object or a note the staff comes
    // from its home.
    const bool byId = what == Kind::staff || what == Kind::bar || what == Kind::soundInfo;
    auto* s = score().staffById (byId ? ident : home().staffId);
    if (s == nullptr)
        throw ScriptError ("the staff has been deleted");
    return *s;
}

SimBarObject& ScoreObject::object() const
{
    auto* o = score().object (ident);
    if (o == nullptr)
        throw ScriptError ("the object has been deleted");
    return *o;
}

SimNote& ScoreObject::note() const
{
    auto* n = score().note (ident);
    if (n == nullptr)
        throw ScriptError ("the note has been deleted");
    return *n;
}

SimScore::Home ScoreObject::home() const
{
    // A bar's home is made from its own fields without a lookup, so this branch does not notice a
    // deleted staff or a closed score.
    if (what == Kind::bar)
        return { ident, number, 0 };
    auto h = score().home (ident);
    if (! h)
        throw ScriptError (what == Kind::note ? "the note has been deleted" : "the object has been deleted");
    return *h;
}

// The new reference shares this one's weak pointer, so it belongs to the same score and does not
// keep it open.
ObjectPtr ScoreObject::make (Kind kind, int id, int barNumber) const
{
    return std::make_shared<ScoreObject> (data, kind, id, barNumber);
}

// Keeps the order of the ids. For a note-rest 10 with notes 11 and 12, and a clef 20, the word
// "Note" yields 11 and 12, an empty word yields 10 and 20, and "noterest" in any case yields 10.
std::vector<Value> ScoreObject::filtered (const std::vector<int>& objectIds, const juce::String& typeWord) const
{
    auto& s = score();
    std::vector<Value> result;
    const bool notes = typeWord.equalsIgnoreCase ("Note");
    for (auto id : objectIds)
    {
        auto* o = s.object (id);
        // An id whose object no longer exists is passed over rather than ending the walk with an
        // error.
        if (o == nullptr)
            continue;
        if (s.home (id)->noteRestId != 0) // a selected note
        {
            if (notes || typeWord.isEmpty())
                result.push_back (noteRef (id));
            continue;
        }
        if (notes)
            for (auto& n : o->notes)
                result.push_back (noteRef (n.id));
        else if (typeWord.isEmpty() || o->type.equalsIgnoreCase (typeWord))
            result.push_back (objectRef (id));
    }
    return result;
}

SimHitPoint& ScoreObject::hitPoint() const
{
    auto* h = score().hitPoint (ident);
    if (h == nullptr)
        throw ScriptError ("the hit point has been deleted");
    return *h;
}

SimBarlineGroup& ScoreObject::barlineGroup() const
{
    // Searches by id and not by position, so a reference keeps its group when another one before
    // it is removed.
    for (auto& g : score().layoutSettings.barlineGroups)
        if (g.id == ident)
            return g;
    throw ScriptError ("the barline group has been deleted");
}

SimDynamicPart& ScoreObject::dynamicPart() const
{
    auto* p = score().part (ident);
    // The full score fails here too, as it has no SimDynamicPart; callers must handle id 0 before
    // they ask.
    if (p == nullptr)
        throw ScriptError (ident == 0 ? "the full score is not a part of its own" : "the dynamic part has been deleted");
    return *p;
}

Value ScoreObject::getIndex (const Value& key, Interpreter& interp)
{
    // Comes before the branches so that the key is checked before toInt is applied to it.
    requireWholeIndex (key, interp);
    if (what == Kind::dynamicParts)
    {
        auto& parts = score().parts;
        const auto i = key.toInt();
        // Index 0 is the full score and shifts the rest by one: with two parts, 1 and 2 give
        // parts[0] and parts[1], and 3 gives null.
        if (i == 0)
            return Value (make (Kind::dynamicPart, 0));
        return i > 0 && i <= static_cast<int> (parts.size()) ? Value (make (Kind::dynamicPart, parts[static_cast<size_t> (i - 1)].id))
                                                              : Value();
    }
    if (what == Kind::barlines)
    {
        auto& groups = score().layoutSettings.barlineGroups;
        const auto i = key.toInt();
        return i >= 0 && i < static_cast<int> (groups.size()) ? Value (make (Kind::barlineGroup, groups[static_cast<size_t> (i)].id))
                                                               : Value();
    }
    if (what == Kind::hitPoints)
    {
        auto& hits = score().hitPoints;
        const auto i = key.toInt();
        return i >= 0 && i < static_cast<int> (hits.size()) ? Value (make (Kind::hitPoint, hits[static_cast<size_t> (i)].id)) : Value();
    }
    // The remaining kinds leave indexing to the base class; below this point the index picks a
    // note of the bar object, counted from 0.
    if (what != Kind::barObject)
        return HostObject::getIndex (key, interp);
    auto& notes = object().notes;
    const auto i = key.toInt();
    if (i < 0 || i >= static_cast<int> (notes.size()))
        return {};
    return noteRef (notes[static_cast<size_t> (i)].id);
}

void ScoreObject::refuseTypedNoteLoop (const juce::String& typeWord, Interpreter& interp) const
{
    // The type words seen over bars and selections are those of bar objects; notes are known to
    // come only from the untyped loop over a note-rest.
    if (typeWord.equalsIgnoreCase ("Note"))
        interp.requireVerifiedRule ("typed-note-loop", "'for each " + typeWord + " ... in' a " + (what == Kind::bar ? "bar" : what == Kind::staff ? "staff" : "selection")
                                                           + ": Note is not seen as a type word over staves, bars or selections; walk its "
                                                             "note-rests, then each one's notes with 'for each n in nr'");
}

// Builds the complete list before the script's loop body runs, so its length is fixed at the
// start. An item deleted during the loop stays in the list as a reference that is no longer valid.
std::vector<Value> ScoreObject::iterate (const juce::String& typeWord, Interpreter& interp)
{
    // Every walk is over a snapshot of ids: plug-ins delete inside their loops.
    auto& s = score();
    std::vector<Value> items;
    switch (what)
    {
        case Kind::score:
            // The part in view decides which staves the score shows.
            for (auto& staffData : s.staves)
                if (s.viewShowsStaff (staffData.id))
                    items.push_back (staffRef (staffData.id));
            return items;
        case Kind::dynamicParts:
            items.push_back (make (Kind::dynamicPart, 0));
            for (auto& p : s.parts)
                items.push_back (make (Kind::dynamicPart, p.id));
            return items;
        case Kind::dynamicPart:
            // Goes through the score's staves, so they come in score order whatever the order in
            // staffIds. Testing for id 0 first matters, because dynamicPart() throws for the full
            // score.
            for (auto& staffData : s.staves)
                if (ident == 0 || std::count (dynamicPart().staffIds.begin(), dynamicPart().staffIds.end(), staffData.id) > 0)
                    items.push_back (staffRef (staffData.id));
            return items;
        case Kind::staff:
        {
            // An untyped loop over a staff yields bars, whereas over a bar or a selection it
            // yields objects.
            if (typeWord.isEmpty() || typeWord.equalsIgnoreCase ("Bar"))
            {
                for (int b = 1; b <= s.barCount(); ++b)
                    items.push_back (barRef (ident, b));
                return items;
            }
            // "for each NoteRest nr in staff" walks the staff's objects, bar by bar.
            refuseTypedNoteLoop (typeWord, interp);
            std::vector<int> ids;
            // The bar numbers run upwards and each bar keeps its own object order; a bar without
            // an object list adds nothing.
            for (int b = 1; b <= s.barCount(); ++b)
                if (auto* objects = s.barObjects (ident, b))
                    for (auto& o : *objects)
                        ids.push_back (o.id);
            return filtered (ids, typeWord);
        }
        case Kind::bar:
        {
            refuseTypedNoteLoop (typeWord, interp);
            std::vector<int> ids;
            if (auto* objects = s.barObjects (ident, number))
                for (auto& o : *objects)
                    ids.push_back (o.id);
            return filtered (ids, typeWord);
        }
        case Kind::barObject:
            // The host is reported to yield a note-rest's notes to the untyped loop only.
            if (typeWord.isNotEmpty())
                interp.requireVerifiedRule ("typed-note-loop", "'for each " + typeWord + " ... in' a " + typeName()
                                                               + ": only the untyped 'for each n in nr' over a note-rest is known "
                                                                 "to yield its notes");
            // The type word does not filter here: once the rule check lets a typed loop through,
            // it gets the same notes as an untyped one.
            for (auto& n : object().notes)
                items.push_back (noteRef (n.id));
            return items;
        case Kind::selection:
        {
            // Staff and Bar are answered from SelectionQuery's own lists, because filtered knows
            // only bar objects and notes.
            if (typeWord.equalsIgnoreCase ("Staff"))
            {
                for (auto staffId : SelectionQuery::staves (s))
                    items.push_back (staffRef (staffId));
                return items;
            }
            if (typeWord.equalsIgnoreCase ("Bar"))
            {
                for (const auto& [staffId, bar] : SelectionQuery::bars (s))
                    items.push_back (barRef (staffId, bar));
                return items;
            }
            refuseTypedNoteLoop (typeWord, interp);
            // The ids may include single selected notes, which filtered recognises by their home
            // and yields for "Note" or an empty word.
            return filtered (SelectionQuery::objects (s), typeWord);
        }
        case Kind::hitPoints:
            for (auto& h : s.hitPoints)
                items.push_back (make (Kind::hitPoint, h.id));
            return items;
        case Kind::barlines:
            for (auto& g : s.layoutSettings.barlineGroups)
                items.push_back (make (Kind::barlineGroup, g.id));
            return items;
        // These kinds have nothing of their own to walk, so they leave the switch and the base
        // class decides the result.
        case Kind::note:
        case Kind::soundInfo:
        case Kind::hitPoint:
        case Kind::engravingRules:
        case Kind::barlineGroup: break;
    }
    return HostObject::iterate (typeWord, interp);
}
} // namespace hostsim
