/*
 * Lets scripts put chord symbols and lyrics into a bar and read them back. AddGuitarFrame and
 * AddLyric each fill a SimBarObject from the arguments and hand it to addSpanToBar, which checks
 * the place and inserts it. The GuitarFrame and LyricItem properties then read the fields of the
 * stored object, and VisibleComponents can also be written.
 */
#include "hostsim/members/ChordAndLyricMembers.h"

#include "hostsim/language/ScriptError.h"
#include "hostsim/language/SparseArray.h"
#include "hostsim/members/ScoreCalls.h"
#include "hostsim/score/ChordNames.h"

namespace hostsim
{
using namespace calls;

namespace
{
// The reference leads to the stored object's own chord, so the VisibleComponents setter changes
// the score through it.
SimChordSymbol& chordOf (HostCall& c) { return self (c).object().chord; }

/** Files a chord symbol or lyric in the staff bar it is called on: null on the system staff, or
    when the span [pos, pos + dur) does not lie inside the bar (pos -1 is kept, as for texts). */
Value addSpanToBar (HostCall& c, SimBarObject o)
{
    auto& bar = self (c);
    auto& s = bar.score();
    // A position of -1 is measured as if it were 0. In a bar 1024 long, position 768 with duration
    // 256 just fits and 257 is refused; position 1024 is refused even with duration 0, by the last
    // test. The sum is made in long long because two large ints could overflow.
    if (bar.id() == s.systemStaff.id || o.position < -1 || o.duration < 0
        || std::max (0, o.position) + static_cast<long long> (o.duration) > s.barLength (bar.barNumber())
        || o.position >= s.barLength (bar.barNumber()))
        return {};
    return objectOrNull (c, s.insert (bar.id(), bar.barNumber(), std::move (o)));
}

Value textArray (const juce::StringArray& texts)
{
    // Builds a new array for each call, so a script that changes the result does not change the
    // chord's own list.
    auto array = std::make_shared<SparseArray>();
    for (auto& t : texts)
        array->push (Value (t));
    return Value (array);
}

Value numberArray (const std::vector<int>& numbers)
{
    auto array = std::make_shared<SparseArray>();
    for (auto n : numbers)
        array->push (Value (n));
    return Value (array);
}

void registerChordSymbols (HostMemberTable& t)
{
    const juce::String rootNote = "MIDI number in the octave above middle C (60..71)";
    const juce::String diatonicNote = "diatonic number spelling the chromatic one (35 = C4)";
    t.addProperty ("GuitarFrame", "ChordNameAsPlainText", A, [] (HostCall& c) { return Value (chordOf (c).name); });
    t.addProperty ("GuitarFrame", "ChromaticRoot", U, [] (HostCall& c) { return Value (chordOf (c).chromaticRoot); }, {}, rootNote);
    t.addProperty ("GuitarFrame", "DiatonicRoot", U, [] (HostCall& c) { return Value (chordOf (c).diatonicRoot); }, {}, diatonicNote);
    t.addProperty ("GuitarFrame", "ChromaticBass", U, [] (HostCall& c) { return Value (chordOf (c).chromaticBass); }, {},
                   rootNote + "; the root when the name has no slash bass");
    t.addProperty ("GuitarFrame", "DiatonicBass", U, [] (HostCall& c) { return Value (chordOf (c).diatonicBass); }, {}, diatonicNote);
    t.addMethod ("GuitarFrame", "CopyOutSuffixes", U, [] (HostCall& c) { return textArray (chordOf (c).suffixes); },
                 "the suffix words as texts, in the host's order (\"m\", \"7\" for m7)").takes (0);
    t.addMethod ("GuitarFrame", "GetChromaticPitchesOfChordInClosePosition", U,
                 [] (HostCall& c) { return numberArray (chordOf (c).pitches); },
                 "(flag): MIDI numbers in close position from the root upward; the flag changes nothing; a slash "
                 "chord gives only the chord above its root, without the bass").takes (1);
    t.addProperty ("GuitarFrame", "VisibleComponents", U, [] (HostCall& c) { return Value (chordOf (c).visibleComponents); },
                   [] (HostCall& c, const Value& v)
                   {
                       // A value without a number, a fraction, a negative number and one above
                       // frameAndText all fail here, before the chord is changed. The test relies
                       // on frameAndText being the highest of the four constants registered below.
                       const auto n = v.asNumber();
                       if (! n || *n != std::floor (*n) || *n < 0 || *n > static_cast<double> (SimChordSymbol::frameAndText))
                           throw ScriptError ("VisibleComponents takes TextOnly, FrameOnly, FrameAndText or InstrumentDependent, not '"
                                              + v.toText().substring (0, 40) + "'");
                       chordOf (c).visibleComponents = static_cast<int> (*n);
                   }, "name, diagram or both; a new chord symbol is InstrumentDependent");
    // The values come from SimChordSymbol itself, so what a script reads from a constant is what
    // the setter above compares and stores.
    for (auto [name, value] : { std::pair { "InstrumentDependent", SimChordSymbol::instrumentDependent },
                                std::pair { "TextOnly", SimChordSymbol::textOnly }, std::pair { "FrameOnly", SimChordSymbol::frameOnly },
                                std::pair { "FrameAndText", SimChordSymbol::frameAndText } })
        t.addProperty ({}, name, U, [v = value] (HostCall&) { return Value (v); }, {}, "VisibleComponents constant; value assumed");
    t.addMethod ("Bar", "AddGuitarFrame", U, [] (HostCall& c)
    {
        // The name is parsed before anything is built, so an unknown one returns null and leaves
        // the bar as it was.
        auto chord = ChordNames::parse (c.arg (1).toText());
        if (! chord)
            return Value();
        SimBarObject o;
        o.type = "GuitarFrame";
        o.position = intArg (c, 0);
        o.styleId = ChordNames::styleId;
        // The parsed chord is moved, not copied, since the optional is not used again.
        o.chord = std::move (*chord);
        return addSpanToBar (c, std::move (o));
    }, "(pos, name): a chord symbol of a name of the stand-in's chord-name table (hostsim/README.md); null for any "
       "other name, on the system staff or outside the bar").takes (2).edits = true;
}

void registerLyrics (HostMemberTable& t)
{
    t.addMethod ("Bar", "AddLyric", A, [] (HostCall& c)
    {
        SimBarObject o;
        o.type = "LyricItem";
        o.position = intArg (c, 0);
        o.duration = intArg (c, 1);
        o.text = c.arg (2).toText();
        // A missing syllable type counts as true and is stored as 1, the end of a word.
        o.lyric.syllableType = boolArg (c, 3, true) ? 1 : 0;
        // The note count and voice may be left out and are then 1. Values out of range are pulled
        // to the nearest limit: 0 notes become 1, 5000 become 1000, and voice 9 becomes 4.
        o.lyric.numNotes = std::clamp (intArg (c, 4, 1), 1, 1000);
        o.voice = std::clamp (intArg (c, 5, 1), 1, 4);
        // The span is checked only now, so a lyric that does not fit in its bar is dropped here
        // and the script gets null.
        return addSpanToBar (c, std::move (o));
    }, "(pos, dur, text, syllableType, numNotes, voice): syllable type 1 ends a word, 0 is inside one; null only on the "
       "system staff, for a position outside the bar or a span that overruns it")
        .takes (4, 6)
        .range (3, 0, 1, "syllable type")
        .range (5, 1, 4, "voice")
        .edits = true;
    t.addProperty ("LyricItem", "Text", A, [] (HostCall& c) { return Value (self (c).object().text); });
    t.addProperty ("LyricItem", "SyllableType", A, [] (HostCall& c) { return Value (self (c).object().lyric.syllableType); });
    t.addProperty ("LyricItem", "NumNotes", U, [] (HostCall& c) { return Value (self (c).object().lyric.numNotes); }, {},
                   "the notes the syllable spans, as AddLyric gave them");
}
} // namespace

void ChordAndLyricMembers::registerIn (HostMemberTable& t)
{
    // The two groups of rows do not depend on each other; both rely on addSpanToBar for the
    // placement rules.
    registerChordSymbols (t);
    registerLyrics (t);
}
} // namespace hostsim
