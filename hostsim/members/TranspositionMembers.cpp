/*
 * Registers the Transpose members, the two interval calculations and the interval-type constants.
 * Each Transpose call turns its arguments into a Transposition through transpositionArgs and
 * applies it to a list of ids, while the calculations share betweenArgs. The two halves meet in
 * the interval code: CalculateInterval returns a value that carries its own table row, and in
 * strict mode Transpose looks at that row to tell a known code from a bare number.
 */
#include "hostsim/members/TranspositionMembers.h"

#include "hostsim/members/ScoreCalls.h"
#include "hostsim/score/SelectionQuery.h"
#include "hostsim/score/Spelling.h"
#include "hostsim/score/Transposition.h"
#include "hostsim/session/HostSession.h"

namespace hostsim
{
using namespace calls;

namespace
{
// Row numbers count from 1, and 0 belongs to no row, so the lookup subtracts 1 after the bounds
// test.
bool isIntervalCodeRow (const HostCall& c, size_t row)
{
    const auto& rows = c.interp.memberTable().rows();
    if (row == 0 || row > rows.size())
        return false;
    const auto& m = rows[row - 1];
    // Constants are recognised by having no owner and a name that starts with "Interval"; a new
    // code constant must keep to that pattern to be accepted in strict mode.
    return (m.owner.isEmpty() && m.name.startsWith ("Interval")) || (m.owner == "Sibelius" && m.name == "CalculateInterval");
}

/** The interval-type codes are the stand-in's (the evidence shows the argument, not its values):
    strict mode takes an Interval constant or a code CalculateInterval gave, both assumed rows the
    plug-in trusts to read, or a bare code where it trusts "Note.Transpose:intervalCode". */
void requireKnownIntervalCode (HostCall& c)
{
    if (c.host.config().strict && ! isIntervalCodeRow (c, c.arg (1).constantRow()))
        c.relyOn ("Note", "Transpose:intervalCode");
}

/** (degree, type, keepDouble, ...) of a Transpose call; nullopt when they name no transposition. */
std::optional<Transposition> transpositionArgs (HostCall& c)
{
    // Comes before the arguments are parsed, so strict mode applies it even to numbers that then
    // name no transposition.
    requireKnownIntervalCode (c);
    return Transposition::make (c.arg (0).asNumber(), c.arg (1).asNumber(), boolArg (c, 2));
}

/** Key signatures in the passage: those of the selected staves, and the system's when the
    passage spans every staff (or is a system passage); a list selection: the listed ones. */
std::vector<int> keysOfSelection (SimScore& s)
{
    auto& sel = s.selection;
    // The listed objects are handed on as the query gives them; only the passage branch below
    // tests for key signatures.
    if (! sel.passage)
        return SelectionQuery::objects (s);
    auto staffIds = SelectionQuery::staves (s);
    // The selected staves are a set of numbers, so equal sizes mean that every staff is in. With
    // three staves, 1 to 3 brings in the system staff's keys, while 1 and 3 do not. The system
    // staff is not part of s.staves and is added by its id.
    if (sel.system || sel.staves.size() == s.staves.size())
        staffIds.push_back (s.systemStaff.id);
    std::vector<int> ids;
    for (auto staffId : staffIds)
        for (int bar = sel.firstBar; bar <= sel.lastBar; ++bar)
            if (auto* objects = s.barObjects (staffId, bar))
                for (auto& o : *objects)
                    if (o.type == "KeySignature" && SelectionQuery::inRange (sel, bar, o.position))
                        ids.push_back (o.id);
    return ids;
}

Value transposeSelection (HostCall& c)
{
    const auto t = transpositionArgs (c);
    auto& s = self (c).score();
    const auto ids = SelectionQuery::objects (s);
    // The notes must move first: when moveNotes refuses, this return leaves the chord symbols and
    // key signatures as they were.
    if (! t || ! t->moveNotes (s, ids))
        return Value (false);
    t->moveChordSymbols (s, ids);
    if (boolArg (c, 3))
        t->moveKeys (s, keysOfSelection (s));
    return Value (true);
}

/** CalculateDegree and CalculateInterval: (from, to, up), names read from their start. */
std::optional<Spelling::Between> betweenArgs (HostCall& c)
{
    return Spelling::between (c.arg (0).toText(), c.arg (1).toText(), boolArg (c, 2, true));
}

/** A transposition moves by whole diatonic steps (within the keyboard's 75) with one of the
    interval-type codes. */
HostMember& transposeRanges (HostMember& row)
{
    // Returns the row it was given, so the Transpose registrations share one pair of limits and
    // can still set edits on the result.
    return row.range (0, -75, 75, "degree").range (1, Spelling::minorOrDiminished, Spelling::augmented, "interval type");
}

const juce::String transpositionNamesNote = "(from, to, up): letter and accidental read from the start of each text, so a key's AsText "
                               "and a note name both work; the interval lies within an octave, upward or downward; null "
                               "for a text that starts with no note name";
} // namespace

void TranspositionMembers::registerIn (HostMemberTable& t)
{
    transposeRanges (t.addMethod ("Note", "Transpose", A, [] (HostCall& c)
    {
        const auto tr = transpositionArgs (c);
        // With no valid transposition the second half is not evaluated, so the script gets false
        // and the score is not touched.
        return Value (tr && tr->moveNotes (self (c).score(), { self (c).note().id }));
    }, "(degree, type, keepDouble): moves the note by degree steps with the type's quality and respells it; keepDouble "
       "false respells a double accidental, true keeps it (triples are always respelled). False, with nothing changed, "
       "for an unknown type or a note leaving the keyboard").takes (3)).edits = true;
    transposeRanges (t.addMethod ("NoteRest", "Transpose", U, [] (HostCall& c)
    {
        const auto tr = transpositionArgs (c);
        // The id is that of the whole note-rest, not of one note; moveNotes takes both kinds.
        return Value (tr && tr->moveNotes (self (c).score(), { self (c).object().id }));
    }, "(degree, type, keepDouble[, transposeKeySigs]): every note as Note.Transpose moves one, all or nothing (the "
       "evidence is for Note.Transpose only); the last argument does nothing for a single note-rest").takes (3, 4)).edits = true;
    transposeRanges (t.addMethod ("Selection", "Transpose", U, transposeSelection,
                 "(degree, type, keepDouble, transposeKeys): the note-rests of the passage (or the listed note-rests and "
                 "notes); with transposeKeys the key signatures in the range as well: those of the selected staves, and "
                 "the system's when the passage spans every staff. Assumed: the passage's chord symbols move with the notes "
                 "(root and slash bass, the suffix kept), as the host's Transpose dialog moves them; the evidence for "
                 "this method says nothing about them").takes (4)).edits = true;
    t.addMethod ("Sibelius", "CalculateDegree", U, [] (HostCall& c)
    {
        const auto b = betweenArgs (c);
        return b ? Value (b->degree) : Value();
    }, "signed diatonic steps " + transpositionNamesNote).takes (3);
    t.addMethod ("Sibelius", "CalculateInterval", U, [] (HostCall& c)
    {
        const auto b = betweenArgs (c);
        // Named, so the code passed on to Transpose is known as the host's own.
        const auto* row = c.interp.memberTable().find ("Sibelius", "CalculateInterval");
        // Two things can be missing: the names may be unreadable, or their interval may have no
        // code. The pointer difference gives an index from 0 and the added 1 makes it a row
        // number, so index 41 is passed as 42 and isIntervalCodeRow reads rows[41] again. This
        // needs find() to return an element of that same array.
        return b && b->code ? Value::named (Value (*b->code), static_cast<size_t> (row - c.interp.memberTable().rows().data()) + 1) : Value();
    }, "interval-type code " + transpositionNamesNote + "; also null when no code names the interval (a diminished second, third, sixth or seventh, which code 4 would move as a minor one; anything doubly altered); a unison "
       "takes the quality of its signed size, so the degree and code move a note from the one name to the other").takes (3);
    // Two names may share one code, so a script cannot tell minor from diminished by the value.
    // Each reader holds its own copy of the code because it runs after the loop has ended.
    for (auto [name, code] : { std::pair { "IntervalMinor", Spelling::minorOrDiminished },
                               std::pair { "IntervalDiminished", Spelling::minorOrDiminished },
                               std::pair { "IntervalMajor", Spelling::majorOrPerfect },
                               std::pair { "IntervalPerfect", Spelling::majorOrPerfect },
                               std::pair { "IntervalAugmented", Spelling::augmented } })
        t.addProperty ({}, name, U, [c = code] (HostCall&) { return Value (c); }, {},
                       "interval-type code: minor = diminished = 4, major = perfect = 5, augmented = 6");
    // requireKnownIntervalCode refers to this reading as "Transpose:intervalCode", so the two
    // spellings must stay in step.
    t.addReading ("Note", "Transpose", "intervalCode", "a bare number as the interval type of Note, NoteRest or Selection.Transpose: "
                                                       "4 minor or diminished, 5 major or perfect, 6 augmented (the codes of the "
                                                       "written design; the evidence shows the argument, not its values)");
}
} // namespace hostsim
