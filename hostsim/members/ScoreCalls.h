#pragma once

#include "hostsim/language/Interpreter.h"
#include "hostsim/members/HostMemberTable.h"
#include "hostsim/members/NumberedProperty.h"
#include "hostsim/members/ScoreObject.h"
#include "hostsim/score/NoteEntry.h"
#include "hostsim/score/ScoreQuery.h"

#include <cmath>
#include <type_traits>

namespace hostsim::calls
{
using namespace evidence;

inline ScoreObject& self (HostCall& c) { return static_cast<ScoreObject&> (*c.self); }
inline SimScore& scoreOf (HostCall& c) { return self (c).score(); }
/** A whole-number argument (HostCall::wholeArg). */
inline int intArg (HostCall& c, size_t i, int fallback = 0) { return c.wholeArg (i, fallback); }
inline bool boolArg (HostCall& c, size_t i, bool fallback = false)
{
    return i < c.args.size() && ! c.args[i].isNull() ? c.args[i].toBool() : fallback;
}
/** Where a new note goes: its spelling, when the plug-in gives none, follows the key in force there. */
struct NotePlace
{
    int staffId, bar, position;
};

/** A new note of this pitch, spelled as the plug-in says or else by the key at its place. */
inline SimNote newNote (HostCall& c, size_t pitchArg, size_t tiedArg, size_t diatonicArg, NotePlace place)
{
    SimNote n;
    n.pitch = std::clamp (intArg (c, pitchArg, 60), 0, 127);
    n.tied = boolArg (c, tiedArg);
    n.diatonicPitch = diatonicArg < c.args.size() && ! c.args[diatonicArg].isNull()
                        ? intArg (c, diatonicArg)
                        : ScoreQuery::spelledAt (scoreOf (c), place.staffId, place.bar, place.position, n.pitch).diatonic;
    return n;
}
inline Value noteOrNull (HostCall& c, int noteId) { return noteId != 0 ? Value (self (c).noteRef (noteId)) : Value(); }
inline Value objectOrNull (HostCall& c, int objectId) { return objectId != 0 ? Value (self (c).objectRef (objectId)) : Value(); }

/** Files a new object in the bar it is called on and returns it; null outside the bar (the
    barline itself counts as inside when allowed). */
inline Value addToBar (HostCall& c, SimBarObject o, bool onBarlineToo = false)
{
    auto& b = self (c);
    const int length = b.score().barLength (b.barNumber());
    if (o.position < -1 || o.position > length || (o.position == length && ! onBarlineToo))
        return {};
    const auto id = b.score().insert (b.id(), b.barNumber(), std::move (o));
    return objectOrNull (c, id);
}

/** An integer field of the referenced bar object, readable and writable. */
template <typename Field>
HostMember& intField (HostMemberTable& t, const juce::String& owner, const char* name, Evidence e, Field field, bool writable,
               const juce::String& note = {})
{
    std::function<void (HostCall&, const Value&)> write;
    if (writable)
        write = [field] (HostCall& c, const Value& v)
        {
            using T = std::remove_reference_t<decltype (field (c))>;
            if constexpr (std::is_same_v<T, bool>)
                field (c) = v.toBool();
            else
            {
                c.requireWhole (v, "the value written");
                field (c) = static_cast<T> (v.toRoundedInt());
            }
        };
    auto& row = t.addProperty (owner, name, e, [field] (HostCall& c) { return Value (field (c)); }, write, note);
    if constexpr (std::is_same_v<std::remove_reference_t<std::invoke_result_t<Field, HostCall&>>, bool>)
        row.takesBoolean();
    return row;
}
/** An integer field holding one of a property's numbered styles (see NumberedProperty). */
template <typename Field>
HostMember& numberedField (HostMemberTable& t, const NumberedProperty& numbering, const juce::String& owner, const char* name,
                           Field field, const juce::String& note)
{
    // The number read keeps this property's row, so the same number written back is known as the host's own.
    return t.addProperty (owner, name, A, [field, owner, name] (HostCall& c)
                          {
                              const auto& rows = c.interp.memberTable().rows();
                              const auto* row = c.interp.memberTable().find (owner, name);
                              return Value::named (Value (field (c)), static_cast<size_t> (row - rows.data()) + 1);
                          },
                          [field, &numbering] (HostCall& c, const Value& v)
                          {
                              if (numbering.accepts (c, v))
                                  field (c) = v.toInt();
                          },
                          note);
}
} // namespace hostsim::calls
