/*
 * Registers what a script can read and do on the owners Score, Staff and Bar. In a call, scoreOf
 * gives the score's data and self gives the reference the member was used on, whose id and bar
 * number say where to look. Reading members ask SimScore or ScoreQuery and answer a plain value, a
 * new reference or null. Notes and tuplets are written through NoteEntry, while a new meter is put
 * into the system staff here and then changes the lengths of the bars after it. Staves and bars
 * are numbered from 1, bar objects from 0.
 */
#include "hostsim/members/ScoreMembers.h"

#include "hostsim/language/ScriptError.h"
#include "hostsim/members/ScoreCalls.h"
#include "hostsim/score/BarNumbering.h"
#include "hostsim/score/ScoreFile.h"
#include "hostsim/score/ScoreQuery.h"

namespace hostsim
{
using namespace calls;

namespace
{
void textProperty (HostMemberTable& t, const char* name, juce::String SimScore::*field, bool writable)
{
    // Left empty for a read-only property; FileName is registered that way and changes through
    // SaveAs instead.
    std::function<void (HostCall&, const Value&)> write;
    if (writable)
        write = [field] (HostCall& c, const Value& v) { scoreOf (c).*field = v.toText(); };
    t.addProperty ("Score", name, A, [field] (HostCall& c) { return Value (scoreOf (c).*field); }, write);
}

void registerScore (HostMemberTable& t)
{
    textProperty (t, "OtherInformation", &SimScore::otherInformation, true);
    textProperty (t, "Title", &SimScore::title, true);
    textProperty (t, "FileName", &SimScore::fileName, false);
    t.addProperty ("Score", "Redraw", A, [] (HostCall& c) { return Value (scoreOf (c).redraw); },
                   [] (HostCall& c, const Value& v) { scoreOf (c).redraw = v.toBool(); }).takesBoolean();
    t.addProperty ("Score", "SystemStaff", A, [] (HostCall& c) { return Value (self (c).staffRef (scoreOf (c).systemStaff.id)); });
    // Counts the staves list alone; the system staff is a separate field of the score and is
    // reached through SystemStaff.
    t.addProperty ("Score", "StaffCount", A, [] (HostCall& c) { return Value (static_cast<int> (scoreOf (c).staves.size())); });
    t.addMethod ("Score", "NthStaff", A, [] (HostCall& c)
    {
        // Numbers below 1 are answered here without asking staffByNumber; one above the last staff
        // is left to its null answer.
        auto* s = intArg (c, 0) >= 1 ? scoreOf (c).staffByNumber (intArg (c, 0)) : nullptr;
        if (s == nullptr)
            c.relyOn ("Score", "NthStaff:outside");
        return s != nullptr ? Value (self (c).staffRef (s->id)) : Value();
    }, "(n): staff n, 1 .. StaffCount").takes (1);
    t.addReading ("Score", "NthStaff", "outside", "null outside 1 .. StaffCount");
    t.addProperty ("Score", "Selection", A, [] (HostCall& c) { return Value (self (c).make (ScoreObject::Kind::selection)); });
}

/** Enters a note at a position counted from the start of the staff, split at bar lines with ties
    (assumed); the first piece's note comes back. A note that would start or end past the staff's
    end is refused whole (assumed): nothing is written and the answer is null. */
Value addNoteFromStaffStart (HostCall& c)
{
    auto& s = scoreOf (c);
    const auto staffId = self (c).id();
    // Positions from the start of the staff can grow far beyond a single bar, so they are held as
    // long long and narrowed to int only once they are relative to a bar.
    long long at = intArg (c, 0), left = intArg (c, 2);
    const int voice = intArg (c, 4, 1);
    const long long staffEnd = s.barStartTicks (s.barCount()) + s.barLength (s.barCount());
    // The whole span is tested before the first write, which is what lets a refused note leave the
    // score untouched. A note ending exactly at staffEnd is still accepted.
    if (at < 0 || left <= 0 || at + left > staffEnd)
        return Value();
    int first = 0;
    // Walks the bars once and writes one piece per bar. With bars 1000 ticks long, a note at 900
    // lasting 300 puts 100 ticks at position 900 of bar 1, tied, then 200 ticks at position 0 of
    // bar 2.
    for (int bar = 1; bar <= s.barCount() && left > 0; ++bar)
    {
        const long long start = s.barStartTicks (bar), end = start + s.barLength (bar);
        // Bars that end at or before the note's position are passed over; a position equal to a
        // bar's end belongs to the next bar.
        if (at >= end)
            continue;
        const int piece = static_cast<int> (std::min (left, end - at));
        auto note = newNote (c, 1, 3, 5, { staffId, bar, static_cast<int> (at - start) });
        // A piece with more to follow must be tied to hold the note together; the last piece keeps
        // the tie the caller asked for.
        note.tied = note.tied || piece < left;
        const int id = NoteEntry::addNote (s, staffId, bar, static_cast<int> (at - start), piece, voice, note);
        if (id == 0)
            break;
        first = first == 0 ? id : first;
        at += piece;
        left -= piece;
    }
    return noteOrNull (c, first);
}

void registerStaff (HostMemberTable& t)
{
    t.addProperty ("Staff", "StaffNum", A, [] (HostCall& c)
    {
        if (self (c).id() == scoreOf (c).systemStaff.id)
            c.relyOn ("Staff", "StaffNum:systemStaff");
        return Value (scoreOf (c).staffNumber (self (c).id()));
    });
    t.addReading ("Staff", "StaffNum", "systemStaff", "0 for the system staff");
    t.addProperty ("Staff", "IsSystemStaff", U, [] (HostCall& c) { return Value (self (c).id() == scoreOf (c).systemStaff.id); }, {},
                   "true on the score's SystemStaff only");
    t.addProperty ("Staff", "BarCount", A, [] (HostCall& c) { return Value (scoreOf (c).barCount()); });
    t.addMethod ("Staff", "NthBar", A, [] (HostCall& c)
    {
        const auto n = intArg (c, 0);
        // The range is tested here because barRef makes a reference without checking it, and one
        // outside the score would be invalid from the start.
        if (n < 1 || n > scoreOf (c).barCount())
        {
            c.relyOn ("Staff", "NthBar:outside");
            return Value();
        }
        return Value (self (c).barRef (self (c).id(), n));
    }, "(n): bar n, 1 .. BarCount").takes (1);
    t.addReading ("Staff", "NthBar", "outside", "null outside 1 .. BarCount");
    auto name = [&t] (const char* member, juce::String SimStaff::*field)
    {
        // Only the field pointer is captured by these lambdas, by value; the table reference is
        // used by the outer lambda alone, during registration.
        t.addProperty ("Staff", member, A, [field] (HostCall& c) { return Value (self (c).staff().*field); },
                       [field] (HostCall& c, const Value& v) { self (c).staff().*field = v.toText(); });
    };
    name ("FullInstrumentName", &SimStaff::fullName);
    name ("ShortInstrumentName", &SimStaff::shortName);
    t.addProperty ("Staff", "NumStavesInSameInstrument", A, [] (HostCall& c)
    {
        auto& staff = self (c).staff();
        int count = 0;
        for (auto& s : scoreOf (c).staves)
            count += s.instrument == staff.instrument ? 1 : 0;
        // With the instrument numbers 1, 1 and 2, the first two staves answer 2 and the third
        // answers 1. The lower limit of 1 serves a staff whose number matches nothing in the
        // staves list.
        return Value (std::max (1, count));
    }, {}, "staves share an instrument when the score file gives them the same \"instrument\" number");
    t.addProperty ("Staff", "InitialClefStyleId", A, [] (HostCall& c) { return Value (self (c).staff().initialClef); });
    t.addProperty ("Staff", "InitialStyleId", A, [] (HostCall& c) { return Value (self (c).staff().instrumentStyleId); });
    t.addMethod ("Staff", "CurrentKeySignature", A, [] (HostCall& c)
    {
        auto& s = scoreOf (c);
        if (self (c).id() != s.systemStaff.id)
            c.relyOn ("Staff", "CurrentKeySignature:anyStaff");
        // The bar's length is passed as the position, so a key change in the middle of the bar
        // already counts.
        return objectOrNull (c, ScoreQuery::keySignatureAt (s, self (c).id(), intArg (c, 0, 1), s.barLength (intArg (c, 0, 1))));
    }, "the key signature in force at the end of the bar").takes (1);
    t.addReading ("Staff", "CurrentKeySignature", "anyStaff", "answers on an instrument's staff too (the evidence calls it on the "
                                                              "system staff): its own key there, else the system's");
    t.addMethod ("Staff", "CurrentTimeSignature", A, [] (HostCall& c)
    { return objectOrNull (c, ScoreQuery::timeSignatureAt (scoreOf (c), intArg (c, 0, 1))); }).takes (1);
    // The first number given to range is the argument's index: pitch is argument 1 and voice
    // argument 4, the same positions addNoteFromStaffStart reads. Keep them in step when the
    // argument list changes.
    t.addMethod ("Staff", "AddNote", U, addNoteFromStaffStart,
                 "(pos, pitch, dur[, tied[, voice[, diatonic]]]) with pos counted from the staff's start; split at bar lines "
                 "with ties; null, writing nothing, for a note that would start or end past the staff's end; without a "
                 "diatonic pitch spelled by the key in force")
        .takes (3, 6)
        .range (1, 0, 127, "pitch")
        .range (4, 1, 4, "voice")
        .edits = true;
}

/** The length of a bar of the meter; 4/4 where none is in force. */
int meterLength (const SimBarObject* timeSignature)
{
    // The multiplication has to come first: 7/8 gives 7 * 4 / 8, or 3.5 quarters, while 4 / 8
    // worked out alone would be 0 in whole numbers. 3/4 and 6/8 both give 3 quarters.
    return timeSignature != nullptr ? timeSignature->numerator * 4 * ticksPerQuarter / timeSignature->denominator : 4 * ticksPerQuarter;
}

// Replaces the meter at a bar and adapts the bars it governs. The answer is a text, empty on
// success and otherwise the reason, so a script must compare it with "" to learn the outcome.
Value addTimeSignature (HostCall& c)
{
    auto& b = self (c);
    auto& s = b.score();
    const int num = intArg (c, 0), den = intArg (c, 1);
    // Allows 1 to 99 beats over a power of two up to 64, so 3/6 is refused. Excluding a zero
    // denominator here also protects the division further down.
    if (num < 1 || num > 99 || den < 1 || den > 64 || ! juce::isPowerOfTwo (den))
        return Value ("cannot use the meter " + juce::String (num) + "/" + juce::String (den));
    // Must be read before the old signature is removed, since the lookup would afterwards find a
    // different meter and regular bars could no longer be told from irregular ones.
    const int oldLength = meterLength (s.object (ScoreQuery::timeSignatureAt (s, b.barNumber())));
    const bool rewrite = boolArg (c, 3);
    auto* objects = s.barObjects (s.systemStaff.id, b.barNumber());
    for (auto it = objects->begin(); it != objects->end(); ++it)
        if (it->type == "TimeSignature")
        {
            s.remove (it->id); // one meter per bar: the new one replaces it
            // The removal changes the list being walked, so the iterator must not be advanced
            // after it.
            break;
        }
    SimBarObject sig;
    sig.type = "TimeSignature";
    sig.numerator = num;
    sig.denominator = den;
    if (s.insert (s.systemStaff.id, b.barNumber(), std::move (sig)) == 0)
        return Value ("the bar is full");
    // Worked out from num and den because sig has been moved from by now.
    const int length = num * 4 * ticksPerQuarter / den;
    // Runs until a bar answers to another signature. Signatures are compared by id, not by meter,
    // so a later one with the same numbers also ends the run.
    for (int bar = b.barNumber(); bar <= s.barCount(); ++bar)
    {
        if (bar > b.barNumber() && ScoreQuery::timeSignatureAt (s, bar) != ScoreQuery::timeSignatureAt (s, b.barNumber()))
            break;
        // Going from 4/4 to 3/4, a bar of 4 quarters shrinks to 3, but an upbeat of 1 quarter
        // keeps its length unless rewriting is asked for.
        if (rewrite || s.barLength (bar) == oldLength)
            s.setBarLength (bar, length);
    }
    return Value ("");
}

void registerBar (HostMemberTable& t)
{
    t.addProperty ("Bar", "BarNumber", A, [] (HostCall& c) { return Value (self (c).barNumber()); });
    t.addProperty ("Bar", "ExternalBarNumberString", A,
                   [] (HostCall& c) { return Value (juce::String (printedBarNumber (scoreOf (c), self (c).barNumber()))); },
                   {}, "printed bar number text; bar-number changes (the file's \"numberFrom\") restart the count");
    t.addProperty ("Bar", "ExternalBarNumber", U,
                   [] (HostCall& c) { return Value (printedBarNumber (scoreOf (c), self (c).barNumber())); },
                   {}, "printed bar number as an integer: the leading number of ExternalBarNumberString");
    // Length is looked up by bar number alone, so a bar has the same length on every staff.
    t.addProperty ("Bar", "Length", A, [] (HostCall& c) { return Value (scoreOf (c).barLength (self (c).barNumber())); });
    // For a bar reference, id is the id of its staff and barNumber is held separately.
    t.addProperty ("Bar", "ParentStaff", A, [] (HostCall& c) { return Value (self (c).staffRef (self (c).id())); });
    t.addProperty ("Bar", "BarObjectCount", A, [] (HostCall& c)
    {
        // barObjects can answer null for a bar, which counts as holding no objects.
        auto* objects = scoreOf (c).barObjects (self (c).id(), self (c).barNumber());
        return Value (objects != nullptr ? static_cast<int> (objects->size()) : 0);
    });
    t.addMethod ("Bar", "NthBarObject", A, [] (HostCall& c)
    {
        auto* objects = scoreOf (c).barObjects (self (c).id(), self (c).barNumber());
        const auto i = intArg (c, 0, -1);
        if (objects == nullptr || i < 0 || i >= static_cast<int> (objects->size()))
            return Value();
        // The index is turned into an object id at once, so the reference stays with its object
        // when others are added or removed before it.
        return Value (self (c).objectRef ((*objects)[static_cast<size_t> (i)].id));
    }, "0-based, in the order of for each").takes (1);
    t.addMethod ("Bar", "AddNote", A, [] (HostCall& c)
    {
        auto& b = self (c);
        // The position goes in twice: to addNote to place the note, and to newNote as part of the
        // place for which the note is made. A voice left out becomes 1.
        return noteOrNull (c, NoteEntry::addNote (b.score(), b.id(), b.barNumber(), intArg (c, 0), intArg (c, 2), intArg (c, 4, 1),
                                                  newNote (c, 1, 3, 5, { b.id(), b.barNumber(), intArg (c, 0) })));
    }, "(pos, pitch, dur[, tied[, voice[, diatonic[, string]]]]); returns the Note, null outside the bar; without a "
       "diatonic pitch spelled by the key in force; the string number is not simulated")
        .takes (3, 7)
        .range (1, 0, 127, "pitch")
        .range (4, 1, 4, "voice")
        .edits = true;
    t.addMethod ("Bar", "AddTuplet", U, [] (HostCall& c)
    {
        auto& b = self (c);
        // As an example, left 3, right 2 and unit 100 ask for three notes in the time of 200
        // ticks.
        return objectOrNull (c, NoteEntry::addTuplet (b.score(), b.id(), b.barNumber(), intArg (c, 0), intArg (c, 1, 1),
                                                      intArg (c, 2), intArg (c, 3), intArg (c, 4)));
    }, "(pos, voice, left, right, unit): left notes of unit ticks in the time of right; null when it leaves the bar")
        .takes (5)
        .range (1, 1, 4, "voice")
        .edits = true;
    t.addMethod ("Bar", "ClearNotesAndModifiers", U, [] (HostCall& c)
    {
        auto& b = self (c);
        // 0, also used when the argument is left out, stands for all four voices; 2 clears voice 2
        // and leaves the others.
        const int voice = intArg (c, 0, 0);
        for (int v = 1; v <= 4; ++v)
            if (voice == 0 || voice == v)
                NoteEntry::clearSpan (b.score(), b.id(), b.barNumber(), v, 0, b.score().barLength (b.barNumber()));
        return Value();
    }, "([voice]): the voice's (or every voice's) notes go; the bar becomes rests").takes (0, 1).range (0, 1, 4, "voice").edits = true;
    // Since success is the empty text, refusesWith supplies a text that a script cannot mistake
    // for it.
    t.addMethod ("Bar", "AddTimeSignature", U, addTimeSignature,
                 "(num, den, allowCautionary, rewriteMusic): \"\" on success, else why not; the bars up to the next "
                 "time signature take the new length, music past a bar's end is cut; without rewriting, an irregular "
                 "bar (one not of the meter in force before, such as an upbeat) keeps its length")
        .takes (4)
        .refusesWith (Value ("cannot add a time signature here"))
        .edits = true;
    t.addMethod ("Bar", "GetKeySignatureAt", U, [] (HostCall& c)
    {
        auto& b = self (c);
        // Looks at the given position in the bar, unlike Staff.CurrentKeySignature, which looks at
        // the bar's end.
        return objectOrNull (c, ScoreQuery::keySignatureAt (b.score(), b.id(), b.barNumber(), intArg (c, 0)));
    }, "(position): the key in force there on the bar's staff (its own key, else the system's)").takes (1);
    t.addMethod ("Bar", "GetClefAt", U, [] (HostCall& c)
    {
        auto& b = self (c);
        return objectOrNull (c, ScoreQuery::clefAt (b.score(), b.id(), b.barNumber(), intArg (c, 0)));
    }, "null before the first clef change; the initial clef is Staff.InitialClefStyleId").takes (1);
}
} // namespace

void ScoreMembers::registerIn (HostMemberTable& t)
{
    registerScore (t);
    registerStaff (t);
    registerBar (t);
}
} // namespace hostsim
