/*
 * Registers the script members of bar objects, note-rests, notes, tuplets, texts, signatures,
 * lines and graphics, and the Bar methods that create some of them. Each accessor resolves its
 * object from the HostCall when it runs, so the table holds functions and no score data. Simple
 * fields are read and written in place, while adding and deleting go through the score or a shared
 * helper, which works with ids. Spelling, key names and line ends are computed on demand from the
 * stored numbers, so a write to one field shows up in what the others report. Many refused inputs
 * give the script null or leave the field as it was.
 */
#include "hostsim/members/BarObjectMembers.h"

#include "hostsim/files/HostPath.h"
#include "hostsim/files/PlainFile.h"
#include "hostsim/language/ScriptError.h"
#include "hostsim/language/SparseArray.h"
#include "hostsim/language/TextDecoding.h"
#include "hostsim/members/ScoreCalls.h"
#include "hostsim/score/InstrumentQuery.h"
#include "hostsim/score/ScoreFile.h"
#include "hostsim/score/ScoreQuery.h"
#include "hostsim/score/TextCodes.h"

#include <tuple>

namespace hostsim
{
using namespace calls;

namespace
{
/** The diatonic step of MIDI pitch 127 (35 is middle C). */
constexpr int maxDiatonicPitch = 74;

// Upper bound shared by SetArticulation's own check and by the ranges declared for both
// articulation methods, so that they stay in step.
constexpr int lastArticulation = 31;

SimBarObject& obj (HostCall& c) { return self (c).object(); }
SimNote& noteOf (HostCall& c) { return self (c).note(); }
// Looks up the instrument at the place of the note's chord rather than at the start of the staff,
// so an instrument change earlier in the score counts. When the query finds nothing, a
// default-constructed SimInstrumentInForce stands in.
SimInstrumentInForce typeAtNote (HostCall& c)
{
    const auto h = self (c).home();
    return InstrumentQuery::typeAt (self (c).score(), h.staffId, h.bar, obj (c).position).value_or (SimInstrumentInForce {});
}

/** (n, on): the passes (1..8) on which something is muted. */
Value setPlayedOnPass (HostCall& c, std::set<int>& mutedPasses)
{
    // The set holds the muted passes, not the played ones, so an empty set means the object plays
    // throughout. Turning a pass on therefore erases its number. A pass outside 1 to 8 changes
    // nothing and raises no error here.
    const int pass = intArg (c, 0, 1);
    if (pass >= 1 && pass <= 8)
    {
        if (boolArg (c, 1, true))
            mutedPasses.erase (pass);
        else
            mutedPasses.insert (pass);
    }
    return Value();
}

/** The bar and position where a line ends, across bar lines. */
std::pair<int, int> lineEnd (HostCall& c)
{
    auto& s = self (c).score();
    const auto h = self (c).home();
    // The end is worked out in ticks from the start of the score, so that it can be compared with
    // the bar starts. A negative position counts as the start of the bar.
    const long long end = s.barStartTicks (h.bar) + std::max (0, obj (c).position) + obj (c).duration;
    int bar = h.bar;
    // A line that ends exactly on a barline belongs to the next bar at position 0. With bars of
    // 1024 ticks, position 768 and duration 256 in bar 1 give bar 2, position 0; duration 512
    // gives bar 2, position 256. The search stops at the last bar, so there the position can equal
    // or exceed the bar's length.
    while (bar < s.barCount() && s.barStartTicks (bar + 1) <= end)
        ++bar;
    return { bar, static_cast<int> (end - s.barStartTicks (bar)) };
}

// Fifteen tonics in order of sharps from -7 to 7, so the index is sharps + 7 and index 7 is the
// key without accidentals (C major, A minor). keyText and sharpsOf both depend on this order and
// on the count of fifteen.
const char* keyNames (bool major) { return major ? "Cb Gb Db Ab Eb Bb F C G D A E B F# C#" : "Ab Eb Bb F C G D A E B F# C# G# D# A#"; }

juce::String keyText (int sharps, bool major)
{
    // The clamp keeps the index within 0 to 14. Three flats give -3 + 7 = 4, which is "Eb" in the
    // major list and "C" in the minor one.
    return juce::StringArray::fromTokens (keyNames (major), " ", {})[std::clamp (sharps, -7, 7) + 7];
}

/** A key change on one staff (or the system staff) replaces the one standing at its place, as the
    host's does. */
int placeKeyChange (SimScore& s, int staffId, int bar, SimBarObject key)
{
    auto* objects = s.barObjects (staffId, bar);
    if (objects == nullptr)
        return 0;
    // Both positions are raised to at least 0 before they are compared, so a key change stored at
    // a negative position and one at 0 count as the same place. The new key keeps the position it
    // was given.
    const auto samePlace = [at = std::max (0, key.position)] (const SimBarObject& o)
    { return o.type == "KeySignature" && std::max (0, o.position) == at; };
    // The old key change is removed before the new one goes in, so the search cannot match the new
    // one. Script references to the old object do not carry over, because the replacement is a
    // separate insertion.
    if (auto old = std::find_if (objects->begin(), objects->end(), samePlace); old != objects->end())
        s.remove (old->id);
    return s.insert (staffId, bar, std::move (key));
}

/** A key change for every staff; when asked the bar before it ends with a double barline unless a
    special barline already stands there (assumed). */
int addSystemKeyChange (SimScore& s, int bar, SimBarObject key, bool doubleBarline)
{
    const auto id = placeKeyChange (s, s.systemStaff.id, bar, std::move (key));
    auto* before = s.barObjects (s.systemStaff.id, bar - 1);
    // The end of the preceding bar is the position equal to its length; a special barline
    // elsewhere in that bar does not count.
    const auto barlineAtEnd = [end = s.barLength (bar - 1)] (const SimBarObject& o) { return o.type == "SpecialBarline" && o.position == end; };
    // The key change is already in place here, so each of these cases only skips the barline. The
    // id returned is that of the key change, also when a barline is added after it.
    if (id == 0 || ! doubleBarline || before == nullptr || std::any_of (before->begin(), before->end(), barlineAtEnd))
        return id;
    SimBarObject line;
    line.type = "SpecialBarline";
    line.barlineType = ScoreFile::doubleBarline;
    line.position = s.barLength (bar - 1);
    s.insert (s.systemStaff.id, bar - 1, std::move (line));
    return id;
}

/** Sharps of a key from its tonic ("Eb", "F#"); nullopt for a name no key has. */
std::optional<int> sharpsOf (const juce::String& tonic, bool major)
{
    // The inverse of keyText, so the mode must be known first: "Eb" is index 4 in the major list,
    // giving -3, but index 1 in the minor list, giving -6. Surrounding spaces are ignored, while
    // case matters, so "eb" is not found.
    const auto index = juce::StringArray::fromTokens (keyNames (major), " ", {}).indexOf (tonic.trim());
    return index < 0 ? std::nullopt : std::optional<int> (index - 7);
}

// Spells the note from its diatonic pitch and uses the sounding pitch only for the accidental.
// Pitch 63 with diatonic pitch 37 has step 2 (E) and natural pitch 35 / 7 * 12 + 4 = 64, so the
// difference is -1 and the name "Eb". A difference beyond a double accidental gives "?" after the
// letter.
juce::String noteName (const SimNote& n)
{
    static const int naturalOf[7] = { 0, 2, 4, 5, 7, 9, 11 };
    // The second modulo brings the negative remainder of a negative diatonic pitch back into 0 to
    // 6, which keeps the table lookups in bounds.
    const int step = ((n.diatonicPitch % 7) + 7) % 7;
    const int natural = (n.diatonicPitch - step) / 7 * 12 + naturalOf[step];
    const int alter = n.pitch - natural;
    static const char* accidentals[] = { "bb", "b", "", "#", "x" };
    return juce::String::charToString ("CDEFGAB"[step]) + (alter >= -2 && alter <= 2 ? accidentals[alter + 2] : "?");
}

// Semitones between the sounding pitch and the natural pitch of the written step, by the same
// arithmetic as noteName. The result is not limited to -2 to 2, and the Accidental setter relies
// on that to correct a note from any starting point.
int accidentalOf (const SimNote& n)
{
    static const int naturalOf[7] = { 0, 2, 4, 5, 7, 9, 11 };
    const int step = ((n.diatonicPitch % 7) + 7) % 7;
    return n.pitch - ((n.diatonicPitch - step) / 7 * 12 + naturalOf[step]);
}

/** Middle-line diatonic pitch of the clef (the companion's clef table). */
int middleLine (const juce::String& clef)
{
    if (clef.startsWith ("clef.bass"))
        return 29;
    if (clef.startsWith ("clef.alto"))
        return 35;
    if (clef.startsWith ("clef.tenor"))
        return 33;
    // Every other style id counts as treble, whose middle line is the B above middle C: 35 + 6 =
    // 41.
    return 41;
}

void registerGeneric (HostMemberTable& t)
{
    t.addProperty ("BarObject", "Type", A, [] (HostCall& c) { return Value (obj (c).type); });
    t.addProperty ("BarObject", "Position", A, [] (HostCall& c) { return Value (obj (c).position); });
    t.addProperty ("BarObject", "Duration", A, [] (HostCall& c) { return Value (obj (c).duration); });
    t.addProperty ("BarObject", "ParentBar", A, [] (HostCall& c)
    {
        auto h = self (c).home();
        return Value (self (c).barRef (h.staffId, h.bar));
    });
    t.addProperty ("BarObject", "VoiceNumber", A, [] (HostCall& c) { return Value (obj (c).voice); });
    intField (t, "BarObject", "Hidden", A, [] (HostCall& c) -> bool& { return obj (c).hidden; }, true);
    intField (t, "BarObject", "Dx", A, [] (HostCall& c) -> int& { return obj (c).dx; }, true);
    intField (t, "BarObject", "Dy", A, [] (HostCall& c) -> int& { return obj (c).dy; }, true);
    intField (t, "BarObject", "MagneticLayout", U, [] (HostCall& c) -> int& { return obj (c).dodge; }, true,
              "magnetic layout of the object: DefaultDodge, SuppressDodge or AlwaysDodge; stored only");
    // The value is copied into the lambda as v, because C++17 does not let a capture list name a
    // structured binding directly.
    for (auto [name, value] : { std::pair { "DefaultDodge", 0 }, std::pair { "SuppressDodge", 1 }, std::pair { "AlwaysDodge", 2 } })
        t.addProperty ({}, name, U, [v = value] (HostCall&) { return Value (v); }, {}, "magnetic layout constant; value assumed");
    t.addMethod ("BarObject", "Delete", A, [] (HostCall& c)
    {
        auto& s = self (c).score();
        s.remove (obj (c).id);
        return Value();
    }, "held references to it turn invalid").takes (0).edits = true;
    t.addMethod ("BarObject", "Select", U, [] (HostCall& c)
    {
        auto& sel = self (c).score().selection;
        // Resetting the selection clears everything in it, the item list included, so the object
        // selected now is the only one left.
        if (sel.passage)
            sel = {};
        // Selecting the same object twice leaves a single entry, and the items keep the order in
        // which they were selected.
        if (std::find (sel.items.begin(), sel.items.end(), obj (c).id) == sel.items.end())
            sel.items.push_back (obj (c).id);
        return Value();
    }, "adds the object to a list selection; a passage selection is dropped first").takes (0);
    // Reads the set that setPlayedOnPass keeps. A number absent from it counts as played, so a
    // pass that the setter ignores does not become muted through it.
    t.addMethod ("BarObject", "PlayedOnNthPass", U, [] (HostCall& c) { return Value (obj (c).mutedPasses.count (intArg (c, 0, 1)) == 0); },
                 "whether a text or line plays on pass n (1..8)").takes (1);
    t.addMethod ("BarObject", "SetPlayedOnNthPass", U, [] (HostCall& c) { return setPlayedOnPass (c, obj (c).mutedPasses); },
                 "(n, on): plays or mutes the object on pass n (1..8)").takes (2).edits = true;
}

void registerNoteRest (HostMemberTable& t)
{
    t.addProperty ("NoteRest", "NoteCount", A, [] (HostCall& c) { return Value (static_cast<int> (obj (c).notes.size())); });
    // Lowest takes the first note and Highest the last, so both depend on the chord's notes being
    // kept in ascending pitch order. The check for an empty list comes first because front and
    // back are undefined on an empty container.
    t.addProperty ("NoteRest", "Lowest", U, [] (HostCall& c)
    { return obj (c).notes.empty() ? Value() : noteOrNull (c, obj (c).notes.front().id); }, {}, "the lowest-sounding note; null for a rest");
    t.addProperty ("NoteRest", "Highest", A, [] (HostCall& c)
    { return obj (c).notes.empty() ? Value() : noteOrNull (c, obj (c).notes.back().id); }, {}, "the highest-sounding note; null for a rest");
    t.addMethod ("NoteRest", "AddNote", U, [] (HostCall& c)
    {
        auto& s = self (c).score();
        const auto id = obj (c).id;
        const auto h = self (c).home();
        // newNote receives the positions of the arguments, not their values: 0 is the pitch, 1 the
        // tie and 2 the diatonic pitch. The place passed along is that of the chord.
        const auto noteId = s.addNoteToChord (id, newNote (c, 0, 1, 2, { h.staffId, h.bar, obj (c).position }));
        // The voice is read through obj again after the chord has changed, and the new note is
        // carried as an id, so no reference is held across calls that may move objects in the
        // score's storage.
        s.refillRests (h.staffId, h.bar, obj (c).voice);
        return noteOrNull (c, noteId);
    }, "(pitch[, tied[, diatonic]]): adds to the chord (a rest becomes a note); notes reorder by pitch; without a "
       "diatonic pitch spelled by the key in force")
        .takes (1, 3)
        .range (0, 0, 127, "pitch")
        .edits = true;
    t.addProperty ("NoteRest", "ParentTupletIfAny", A, [] (HostCall& c) { return objectOrNull (c, obj (c).tupletId); });
    // Entries with nullptr are numbers that have no constant name; of the four beam numbers only 2
    // has one. Static storage keeps the table alive after registration has returned.
    static const NumberedProperty beams ("NoteRest", "Beam", { { nullptr, 1, U }, { "StartBeam", 2, A }, { nullptr, 3, U }, { nullptr, 4, U } });
    beams.registerIn (t, "beam constant", "a bare number read by the stand-in's numbering: 1 no beam, 2 start, 3 continue, 4 single "
                                          "(only StartBeam is seen, by name)");
    numberedField (t, beams, "NoteRest", "Beam", [] (HostCall& c) -> int& { return obj (c).beam; },
                   "stored as given; numbers outside 1 to 4 are left unwritten");
    // No constant for these numbers is seen.
    static const NumberedProperty crossStaff ("NoteRest", "CrossStaff", { { nullptr, 0, U }, { nullptr, 1, U }, { nullptr, 2, U } });
    crossStaff.registerIn (t, "cross-staff constant", "a bare number read by the stand-in's numbering: 0 on its own staff, 1 crossed "
                                                      "to the staff above, 2 to the staff below");
    numberedField (t, crossStaff, "NoteRest", "CrossStaff", [] (HostCall& c) -> int& { return obj (c).crossStaff; },
                   "numbers outside 0 to 2 are left unwritten");
    intField (t, "NoteRest", "GraceNote", A, [] (HostCall& c) -> bool& { return obj (c).grace; }, false);
    // A rest leaves early with 0, which also avoids dividing by a note count of zero. The clef is
    // the staff's initial one unless clefAt leads to a clef change in force at this position.
    t.addProperty ("NoteRest", "StemWeight", U, [] (HostCall& c)
    {
        auto& o = obj (c);
        if (o.notes.empty())
            return Value (0);
        const auto h = self (c).home();
        auto& s = self (c).score();
        auto clef = s.staffById (h.staffId)->initialClef;
        if (auto* change = s.object (ScoreQuery::clefAt (s, h.staffId, h.bar, o.position)))
            clef = change->styleId;
        double sum = 0;
        for (auto& n : o.notes)
            sum += n.diatonicPitch - s.staffById (h.staffId)->diatonicTransposition;
        // The average is taken in floating point so that half steps count. Under a treble clef
        // without transposition, notes 41 and 42 average 41.5, and 41.5 - 41 = 0.5 gives 1; notes
        // 37 and 39 average 38 and give -1. Exactly on the middle line the result is 0.
        const double d = sum / static_cast<double> (o.notes.size()) - middleLine (clef);
        return Value (d > 0 ? 1 : d < 0 ? -1 : 0);
    }, {}, "sign of the average written pitch against the clef's middle line: positive = stems down");
    // The score file holds indices 0 to 31, and readers probe no further (assumed: the host
    // numbers no articulation past 31); one stored beyond would be lost by every save and restore.
    t.addMethod ("NoteRest", "SetArticulation", U, [] (HostCall& c)
    {
        const int index = intArg (c, 0);
        if (index < 0 || index > lastArticulation)
            return Value();
        // Without a usable second argument the default is on. Because the indices form a set,
        // switching one on twice, or switching off one that was never on, has no further effect.
        if (boolArg (c, 1, true))
            obj (c).articulations.insert (index);
        else
            obj (c).articulations.erase (index);
        return Value();
    }, "(index, on): stored per note-rest, rests too; indices 0 to 31").takes (2).range (0, 0, lastArticulation, "articulation").edits = true;
    t.addMethod ("NoteRest", "GetArticulation", U, [] (HostCall& c) { return Value (obj (c).articulations.count (intArg (c, 0)) > 0); },
                 "(index): whether SetArticulation switched the articulation on")
        .takes (1).range (0, 0, lastArticulation, "articulation");
}

void registerNote (HostMemberTable& t)
{
    t.addProperty ("Note", "Pitch", A, [] (HostCall& c) { return Value (noteOf (c).pitch); });
    // Only the spelling moves, since the pitch is left alone, and Name and Accidental follow
    // because they are computed from both numbers. A note of pitch 61 reads C# with diatonic pitch
    // 35 and Db after 36 is written.
    t.addProperty ("Note", "DiatonicPitch", A, [] (HostCall& c) { return Value (noteOf (c).diatonicPitch); },
                   [] (HostCall& c, const Value& v)
                   {
                       c.requireWhole (v, "the value written");
                       // What the host makes of another value is unknown: 'x' read as 0 named the note "C?".
                       if (const auto d = v.asNumber(); d && *d >= 0 && *d <= maxDiatonicPitch)
                           noteOf (c).diatonicPitch = v.toRoundedInt();
                   },
                   "writing respells at the same pitch; a value outside 0 to 74 (the keyboard's diatonic steps) is left unwritten")
        .range (0, 0, maxDiatonicPitch, "diatonic pitch");
    // The transposition is sounding minus written, hence the subtraction: with -2 in force, a
    // sounding 58 is written 60.
    t.addProperty ("Note", "WrittenPitch", A, [] (HostCall& c) { return Value (noteOf (c).pitch - typeAtNote (c).chromaticTransposition); },
                   {}, "sounding minus the chromatic transposition of the instrument type in force at the note");
    t.addProperty ("Note", "WrittenDiatonicPitch", A, [] (HostCall& c)
    { return Value (noteOf (c).diatonicPitch - typeAtNote (c).diatonicTransposition); },
                   {}, "sounding minus the diatonic transposition of the instrument type in force at the note");
    t.addProperty ("Note", "Name", A, [] (HostCall& c) { return Value (noteName (noteOf (c))); });
    t.addProperty ("Note", "Accidental", A, [] (HostCall& c) { return Value (accidentalOf (noteOf (c))); },
                   [] (HostCall& c, const Value& v)
                   {
                       auto& n = noteOf (c);
                       // Adds the difference between the wanted and the present accidental, which
                       // lands on natural pitch plus value whatever the note was before. An F# of
                       // pitch 66 set to 0 becomes 66 + 0 - 1 = 65. Values beyond a double
                       // accidental are clamped first.
                       n.pitch += std::clamp (v.toRoundedInt(), -2, 2) - accidentalOf (n);
                   },
                   "-1 flat, 0 natural, 1 sharp")
        .range (0, -2, 2, "accidental");
    t.addReading ("Note", "Accidental", "write", "writing keeps the diatonic pitch and moves the pitch to the natural one "
                                                 "plus the value (-2..2)");
    intField (t, "Note", "Tied", A, [] (HostCall& c) -> bool& { return noteOf (c).tied; }, true);
    intField (t, "Note", "Hidden", A, [] (HostCall& c) -> bool& { return noteOf (c).hidden; }, true, "a hidden note still plays");
    // NormalAcc is not seen beside the other two.
    static const NumberedProperty accidentalStyles ("Note", "AccidentalStyle", { { "NormalAcc", 0, U }, { "HiddenAcc", 1, A }, { "CautionaryAcc", 2, A } });
    accidentalStyles.registerIn (t, "accidental style constant", "a bare number read by the stand-in's numbering: 0 normal, 1 hidden, "
                                                                 "2 cautionary");
    numberedField (t, accidentalStyles, "Note", "AccidentalStyle", [] (HostCall& c) -> int& { return noteOf (c).accidentalStyle; },
                   "numbers outside the accidental styles are left unwritten");
    // The numbers have gaps, so a value between two listed ones, such as 1 or 5, is not a note
    // style and is left unwritten.
    static const NumberedProperty noteStyles ("Note", "NoteStyle", { { "NormalNoteStyle", 0, A }, { "DiamondNoteStyle", 2, A }, { "HeadlessNoteStyle", 7, A },
                                                                    { "StemlessNoteStyle", 8, A } });
    noteStyles.registerIn (t, "note style constant", "a bare number read by the stand-in's numbering: 0 normal, 2 diamond, 7 headless, "
                                                     "8 stemless");
    numberedField (t, noteStyles, "Note", "NoteStyle", [] (HostCall& c) -> int& { return noteOf (c).noteStyle; },
                   "numbers outside the note styles are left unwritten");
    intField (t, "Note", "ColorRed", A, [] (HostCall& c) -> int& { return noteOf (c).colorRed; }, true).range (0, 0, 255, "colour");
    t.addProperty ("Note", "OriginalVelocity", A, [] (HostCall& c) { return Value (noteOf (c).originalVelocity); },
                   [] (HostCall& c, const Value& v)
                   {
                       c.requireWhole (v, "the value written");
                       noteOf (c).originalVelocity = v.toRoundedInt();
                   },
                   "the note plays at the value written when UseOriginalVelocityForPlayback is on")
        .range (0, 0, 127, "velocity");
    intField (t, "Note", "UseOriginalVelocityForPlayback", A, [] (HostCall& c) -> bool& { return noteOf (c).useOriginalVelocity; }, true);
    intField (t, "Note", "OriginalDuration", A, [] (HostCall& c) -> int& { return noteOf (c).originalDuration; }, true, "the playback duration in ticks, stored as given");
    intField (t, "Note", "UseOriginalDurationForPlayback", A, [] (HostCall& c) -> bool& { return noteOf (c).useOriginalDuration; }, true, "whether playback uses OriginalDuration");
    intField (t, "Note", "OriginalDeltaSr", A, [] (HostCall& c) -> int& { return noteOf (c).originalDeltaSr; }, true, "the playback start offset in ticks, stored as given");
    intField (t, "Note", "UseOriginalDeltaSrForPlayback", A, [] (HostCall& c) -> bool& { return noteOf (c).useOriginalDeltaSr; }, true, "whether playback uses OriginalDeltaSr");
    t.addProperty ("Note", "SlideStyleId", U, [] (HostCall& c) { return Value (noteOf (c).slideStyleId); },
                   [] (HostCall& c, const Value& v) { noteOf (c).slideStyleId = v.toText(); }, "\"\" when the note has no slide");
    // A note does not lead to its chord by itself; the chord's id comes from the home that the
    // call's reference resolves to.
    t.addProperty ("Note", "ParentNoteRest", A, [] (HostCall& c) { return Value (self (c).objectRef (self (c).home().noteRestId)); });
    t.addMethod ("Note", "Delete", U, [] (HostCall& c)
    {
        // Notes and bar objects are removed through the same score call and share one selection
        // list, both by bare id, so an id must not stand for a note and an object at once.
        self (c).score().remove (noteOf (c).id);
        return Value();
    }, "deleting the last note of a chord leaves a rest").takes (0).edits = true;
    t.addMethod ("Note", "Select", U, [] (HostCall& c)
    {
        auto& sel = self (c).score().selection;
        if (sel.passage)
            sel = {};
        if (std::find (sel.items.begin(), sel.items.end(), noteOf (c).id) == sel.items.end())
            sel.items.push_back (noteOf (c).id);
        return Value();
    }, "adds the note to a list selection, as BarObject.Select").takes (0);
    t.addMethod ("Note", "SetPlayedOnNthPass", U, [] (HostCall& c) { return setPlayedOnPass (c, noteOf (c).mutedPasses); },
                 "(n, on): plays or mutes the note on pass n (1..8)").takes (2).edits = true;
}

void registerTuplet (HostMemberTable& t)
{
    t.addProperty ("Tuplet", "Left", U, [] (HostCall& c) { return Value (obj (c).left); }, {}, "the tuplet's first number (3 of 3:2)");
    t.addProperty ("Tuplet", "Right", U, [] (HostCall& c) { return Value (obj (c).right); }, {}, "the tuplet's second number (2 of 3:2)");
    t.addProperty ("Tuplet", "Unit", U, [] (HostCall& c) { return Value (obj (c).unit); }, {}, "the note value the numbers count, in ticks");
    t.addProperty ("Tuplet", "ParentTupletIfAny", U, [] (HostCall& c) { return objectOrNull (c, obj (c).tupletId); }, {}, "the tuplet a nested one sits in; null otherwise");
    t.addMethod ("Tuplet", "AddNote", U, [] (HostCall& c)
    {
        const auto h = self (c).home();
        // The arguments are out of step with NoteRest.AddNote: pitch is argument 1, tie 3 and
        // diatonic pitch 4, while position and duration are read here from 0 and 2. The place
        // given to newNote is the tuplet's own position, not that of the note inside it.
        return noteOrNull (c, NoteEntry::addNoteInTuplet (self (c).score(), obj (c).id, intArg (c, 0), intArg (c, 2),
                                                          newNote (c, 1, 3, 4, { h.staffId, h.bar, obj (c).position })));
    }, "(pos, pitch, dur[, tied[, diatonic]]): pos from the tuplet's start and dur unscaled; without a diatonic pitch "
       "spelled by the key in force")
        .takes (3, 5)
        .range (1, 0, 127, "pitch")
        .edits = true;
}

void registerTextsAndSignatures (HostMemberTable& t)
{
    // Reading strips the codes but writing replaces the whole stored string, so reading Text and
    // writing it back loses the formatting. Codes in the string written are stored as they come
    // and then show up in TextWithFormattingAsString.
    t.addProperty ("Text", "Text", U, [] (HostCall& c) { return Value (TextCodes::plainText (obj (c).text)); },
                   [] (HostCall& c, const Value& v) { obj (c).text = v.toText(); },
                   "the text without font, size and style codes; line breaks \\n\\ \\N\\ stay (assumed)");
    t.addProperty ("Text", "TextWithFormattingAsString", A, [] (HostCall& c) { return Value (obj (c).text); });
    t.addProperty ("Text", "TextWithFormatting", U, [] (HostCall& c)
    {
        // A new array is built on each read, so a script that changes it does not change the text
        // object.
        auto array = std::make_shared<SparseArray>();
        for (auto& piece : TextCodes::pieces (obj (c).text))
            array->push (Value (piece));
        return Value (array);
    }, {}, "split at every code: each code is a piece of its own");
    for (auto* owner : { "Text", "Clef", "Line", "GuitarFrame" })
        t.addProperty (owner, "StyleId", A, [] (HostCall& c) { return Value (obj (c).styleId); });
    t.addProperty ("KeySignature", "Sharps", A, [] (HostCall& c) { return Value (obj (c).sharps); });
    t.addProperty ("KeySignature", "Major", U, [] (HostCall& c) { return Value (obj (c).major); }, {}, "true for a major key, false for a minor one");
    t.addProperty ("KeySignature", "AsText", U, [] (HostCall& c) { return Value (keyText (obj (c).sharps, obj (c).major)); },
                   {}, "the tonic with its accidental (\"Eb\", \"F#\"); the mode is Major");
    t.addProperty ("TimeSignature", "Numerator", A, [] (HostCall& c) { return Value (obj (c).numerator); });
    t.addProperty ("TimeSignature", "Denominator", A, [] (HostCall& c) { return Value (obj (c).denominator); });
    t.addProperty ("Line", "StyleAsText", U, [] (HostCall& c) { return Value (ScoreFile::lineStyleNameFor (obj (c).styleId)); },
                   {}, "the style's name; seen on texts only");
    // EndBarNumber and EndPosition come from the same calculation and have to be read as a pair: a
    // line that ends on a barline gives the next bar with position 0, not its own bar with the
    // full length.
    t.addProperty ("Line", "EndBarNumber", A, [] (HostCall& c) { return Value (lineEnd (c).first); });
    t.addProperty ("Line", "EndPosition", A, [] (HostCall& c) { return Value (lineEnd (c).second); });
    intField (t, "Line", "RhDx", U, [] (HostCall& c) -> int& { return obj (c).rhDx; }, true, "the right-hand handle's offset, stored as given");
    intField (t, "Line", "RhDy", U, [] (HostCall& c) -> int& { return obj (c).rhDy; }, true, "the right-hand handle's offset, stored as given");
}

void registerAdding (HostMemberTable& t)
{
    t.addMethod ("Bar", "AddText", A, [] (HostCall& c)
    {
        SimBarObject o;
        // For a Bar, id is the id of the staff it belongs to, so this comparison tells the system
        // staff from an ordinary one.
        o.type = self (c).id() == self (c).score().systemStaff.id ? "SystemTextItem" : "Text";
        o.position = intArg (c, 0);
        o.text = c.arg (1).toText();
        o.styleId = c.arg (2).toText();
        o.voice = intArg (c, 3, 1);
        // Only a position equal to the bar's length is recorded as relying on the barline reading;
        // the text itself is added in the same way either way.
        if (o.position == self (c).score().barLength (self (c).barNumber()))
            c.relyOn ("Bar", "AddText:onBarline");
        return addToBar (c, std::move (o), true);
    }, "(pos, text, styleId): a SystemTextItem on the system staff, a Text on a staff; codes kept; null when refused")
        .takes (3)
        .refusesWith ({})
        .edits = true;
    t.addReading ("Bar", "AddText", "onBarline", "the bar's length as position: a text on the barline, where playback "
                                                 "commands that end a note at its bar's end stand");
    t.addMethod ("Bar", "AddLine", A, [] (HostCall& c)
    {
        SimBarObject o;
        o.styleId = c.arg (2).toText();
        // The type is derived from the style id, so the style has to be set before this.
        o.type = ScoreFile::lineTypeFor (o.styleId);
        o.position = intArg (c, 0);
        // A negative duration becomes 0, which leaves a line that ends where it starts.
        o.duration = std::max (0, intArg (c, 1));
        // The reliance on the offsets is recorded as soon as a fourth argument is present, even if
        // its value is 0.
        if (c.args.size() > 3)
            c.relyOn ("Bar", "AddLine:offsets");
        o.dx = intArg (c, 3);
        o.dy = intArg (c, 4);
        return addToBar (c, std::move (o));
    }, "(pos, dur, styleId[, dx, dy[, voice[, hidden]]]); the Type follows the style id; voice and hidden are not "
       "simulated; null when refused").takes (3, 7).refusesWith ({}).edits = true;
    t.addReading ("Bar", "AddLine", "offsets", "arguments past the style id: dx and dy move the line's end, then voice and hidden "
                                               "(only a research note shows them; the code seen passes three)");
    t.addMethod ("Bar", "AddGraphic", U, [] (HostCall& c)
    {
        const auto path = c.arg (0).toText();
        // A juce::File needs an absolute path, so a relative one is turned away before a File is
        // built from it. This and the two failures below return null before anything is added to
        // the bar.
        if (! juce::File::isAbsolutePath (path))
            return Value();
        const auto read = PlainFile::read (juce::File (path), static_cast<size_t> (HostPath::maxReadBytes));
        if (! read.ok)
            return Value();
        juce::String error;
        // The decoder's error text stays here; the script sees only null for a file that cannot be
        // decoded.
        const auto content = TextDecoding::decode (read.bytes, error);
        if (! content)
            return Value();
        SimBarObject o;
        o.type = "Graphic";
        o.file = path;
        // The content is copied into the object at import, so a later change to the file on disk
        // does not alter the graphic.
        o.fileContent = *content;
        o.position = intArg (c, 1);
        o.graphicFlag = boolArg (c, 2);
        o.displaceX = c.arg (3).toNumber();
        o.displaceY = c.arg (4).toNumber();
        // With five arguments the scale is 1.0; a sixth is taken as given, 0 included.
        o.scale = c.args.size() >= 6 ? c.arg (5).toNumber() : 1.0;
        return addToBar (c, std::move (o));
    }, "(file, pos, flag, dx, dy, scale): a Graphic holding the file's text as read now and the arguments as given; "
       "returns it, or null when the file cannot be read").takes (5, 6).edits = true;
    t.addProperty ("Graphic", "FileName", U, [] (HostCall& c) { return Value (obj (c).file); }, {},
                   "the file the graphic was imported from, as AddGraphic was given it; kept with the score");
    t.addMethod ("Bar", "AddClef", A, [] (HostCall& c)
    {
        SimBarObject o;
        o.type = "Clef";
        o.position = intArg (c, 0);
        o.styleId = c.arg (1).toText();
        return addToBar (c, std::move (o));
    }, "(pos, styleId)").takes (2).edits = true;
    t.addMethod ("Bar", "AddKeySignature", U, [] (HostCall& c)
    {
        SimBarObject o;
        o.type = "KeySignature";
        o.position = intArg (c, 0);
        // Limited to the range that keyText can name, so AsText agrees with the stored number.
        o.sharps = std::clamp (intArg (c, 1), -7, 7);
        o.major = boolArg (c, 2, true);
        o.hidden = boolArg (c, 4);
        const bool oneStaff = c.args.size() >= 6 && boolArg (c, 5);
        auto& s = self (c).score();
        // The default is a change for every staff, stored once on the system staff, whichever
        // staff the bar was reached through. The double barline belongs to this path only.
        if (! oneStaff)
            return objectOrNull (c, addSystemKeyChange (s, self (c).barNumber(), std::move (o), boolArg (c, 3)));
        // One staff only has no meaning for a bar of the system staff, so the call is refused
        // before anything is replaced.
        if (self (c).id() == s.systemStaff.id)
            return Value();
        return objectOrNull (c, placeKeyChange (s, self (c).id(), self (c).barNumber(), std::move (o)));
    }, "(pos, sharps, major, doubleBarline[, hidden[, oneStaffOnly]]): replaces the key change at that place; four "
       "arguments: every staff, with a double barline before it when asked and the bar before has no special one; "
       "oneStaffOnly: this staff only; null when refused")
        .takes (4, 6)
        .refusesWith ({})
        .range (1, -7, 7, "sharps")
        .edits = true;
    t.addMethod ("Bar", "AddKeySignatureFromText", U, [] (HostCall& c)
    {
        const bool major = boolArg (c, 2, true);
        // The tonic is resolved before the object is built, so an unknown name leaves the key
        // change already standing there in place.
        auto sharps = sharpsOf (c.arg (1).toText(), major);
        if (! sharps)
            return Value();
        SimBarObject o;
        o.type = "KeySignature";
        o.position = intArg (c, 0);
        o.sharps = *sharps;
        o.major = major;
        auto& s = self (c).score();
        // Goes straight to the system staff, so it replaces an earlier key change there but places
        // no barline.
        return objectOrNull (c, placeKeyChange (s, s.systemStaff.id, self (c).barNumber(), std::move (o)));
    }, "(pos, tonic, major, flag): a key change for every staff, replacing the one at that place; null for an unknown "
       "tonic").takes (4).edits = true;
}
} // namespace

void BarObjectMembers::registerIn (HostMemberTable& t)
{
    registerGeneric (t);
    registerNoteRest (t);
    registerNote (t);
    registerTuplet (t);
    registerTextsAndSignatures (t);
    registerAdding (t);
}
} // namespace hostsim
