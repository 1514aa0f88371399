/*
 * Pins how a command's JSON arguments become bar numbers, ticks, staff lists, pitches and readable
 * texts, and the exact error text when they cannot. Most tests walk a table of cases: a checker
 * gets an argument object and a score context, fills output parameters and an error string, and
 * returns whether it accepted. An empty expected error means acceptance, and the outputs are
 * compared only then. The list length tests at the end go through whole commands' own validation,
 * or use a far larger score.
 */
#include "NvkFixtures.h"

#include "products/nvk/commands/AcceptedCommands.h"
#include "products/nvk/commands/ArgumentCheckers.h"
#include "products/nvk/commands/ScoreContext.h"
#include "products/nvk/commands/ScoreTexts.h"

#include <gtest/gtest.h>

using namespace nvk;
using nvk::test::json;

namespace
{
// With no printed list given, a printed bar number means the internal bar of the same number, so
// in this score printed 10 is bar 10 and printed 11 does not exist.
juce::var tenBars (juce::StringArray printed = {})
{
    return test::context ({ test::staff (1, 1, "Flute"), test::staff (2, 2, "Piano"), test::staff (3, 2, "Piano") }, 10,
                          printed);
}
} // namespace

// EXPECT_FALSE on a reader means that no value came back. Booleans, numeric text and void are
// refused instead of converted, because juce::var would otherwise turn true into 1 and "2" into 2
// without complaint.
TEST (ArgumentCheckers, ReadsIntegersAndNumbers)
{
    // JSON 2.0 is parsed as a double. A double without a fraction still counts as an integer,
    // while 2.5 below is refused rather than rounded.
    EXPECT_EQ (readInt (json ("[2.0]")[0]), 2);
    EXPECT_FALSE (readInt (true)) << "a true where a bar or staff belongs named bar or staff 1";
    EXPECT_FALSE (readInt (2.5));
    EXPECT_FALSE (readInt ("2"));
    EXPECT_FALSE (readInt (juce::var()));
    // A whole number, but beyond the 32-bit int limit of 2147483647, so it has to be refused
    // before any cast.
    EXPECT_FALSE (readInt (1e12));
    EXPECT_EQ (readNumber (3), 3.0);
    EXPECT_FALSE (readNumber (true));
}

TEST (ArgumentCheckers, PrintedBarConversion)
{
    // Internal bars 1 to 5 print as 1, 2, 3, 1, 2. Printed 2 therefore means bar 2 or bar 5 and is
    // refused with both candidates named, while printed 3 occurs once and resolves.
    auto repeated = test::context ({}, 5, { "1", "2", "3", "1", "2" });
    struct Case { juce::var context; int printed; int bar; const char* error; };
    // The context with only a barCount shows that a missing printed list makes the two numberings
    // equal. In the last case "12a" is not taken for 12, so the match is the second bar.
    const Case cases[] = {
        { repeated, 2, 0, "printed bar 2 appears 2 times (internal bars 2, 5); ask the user which one, or use barNumbering \"internal\"" },
        { repeated, 3, 3, "" },
        { repeated, 7, 0, "printed bar 7 does not exist in the score (see printedBarRuns)" },
        { json ("{'barCount': 10}"), 7, 7, "" },
        { test::context ({}, 3, { "12a", "12", "13" }), 12, 2, "" },
    };
    for (auto& c : cases)
    {
        int bar = 0;
        juce::String error;
        auto ok = printedToInternalBar (c.context, c.printed, bar, error);
        EXPECT_EQ (error, c.error) << c.printed;
        EXPECT_EQ (ok, error.isEmpty());
        // The bar of a refused case is only a filler 0 in the table, so it is not compared.
        if (ok)
        {
            EXPECT_EQ (bar, c.bar);
        }
    }
}

TEST (ArgumentCheckers, BarRanges)
{
    auto ctx = tenBars();
    struct Case { const char* args; bool allowMissing; int from; int to; const char* error; };
    // Reversed ends are swapped, so 8 to 5 gives 5 to 8, and a null toBar makes a range of one
    // bar. A fromBar of 0 or of text counts as not given, but -2 is taken as a number and fails
    // the range check. When allowMissing is true, an accepted missing range comes back as 0, 0. A
    // lone toBar is still checked against the score first: 12 is reported as out of range, and
    // only a bar that exists, such as 4, gets the message about the absent fromBar.
    const Case cases[] = {
        { "{'barNumbering': 'internal', 'fromBar': 8, 'toBar': 5}", false, 5, 8, "" },
        { "{'barNumbering': 'internal', 'fromBar': 9, 'toBar': 12}", false, 0, 0, "internal bars 9-12 are out of range (the score has 10 bars)" },
        { "{'fromBar': 4, 'toBar': null}", false, 4, 4, "" },
        { "{'fromBar': null}", false, 0, 0, "missing fromBar" },
        { "{'fromBar': 0}", true, 0, 0, "" },
        { "{'fromBar': 'three'}", true, 0, 0, "" },
        { "{'fromBar': -2, 'barNumbering': 'internal'}", false, 0, 0, "internal bars -2--2 are out of range (the score has 10 bars)" },
        // A toBar without fromBar is never dropped in silence (the command would act on the selection or the whole score).
        { "{'barNumbering': 'internal', 'fromBar': null, 'toBar': 12}", true, 0, 0, "internal bar 12 is out of range (the score has 10 bars)" },
        { "{'fromBar': null, 'toBar': 11}", true, 0, 0, "printed bar 11 does not exist in the score (see printedBarRuns)" },
        { "{'barNumbering': 'internal', 'toBar': 3}", false, 0, 0, "missing fromBar" },
        { "{'toBar': 4}", true, 0, 0,
          "toBar was given without fromBar; send fromBar too, or leave both null for the selected bars (the whole score when nothing is selected)" },
        { "{'fromBar': null, 'toBar': null}", true, 0, 0, "" },
    };
    for (auto& c : cases)
    {
        // Starting at -1 tells a 0 written by the checker apart from an output it never touched.
        int from = -1, to = -1;
        juce::String error;
        auto ok = resolveBarRange (json (c.args), ctx, c.allowMissing, from, to, error);
        EXPECT_EQ (error, c.error) << c.args;
        EXPECT_EQ (ok, error.isEmpty()) << c.args;
        if (ok)
        {
            EXPECT_EQ (from, c.from) << c.args;
            EXPECT_EQ (to, c.to) << c.args;
        }
    }
}

// Covers the caller's side of a missing range: the 0, 0 that resolveBarRange allows is replaced
// here by real bars, the selected ones or, without a selection, bar 1 to the last bar.
TEST (ArgumentCheckers, MissingRangeMeansSelectionOrWholeScore)
{
    auto ctx = tenBars();
    int from = 0, to = 0;
    juce::String error;
    ASSERT_TRUE (resolveBarRangeOrSelection (json ("{'fromBar': null}"), ctx, from, to, error));
    EXPECT_EQ (from, 1);
    EXPECT_EQ (to, 10);

    // The var shares its DynamicObject by reference, so this changes ctx itself. The outputs still
    // hold 1 and 10 from the call before, so reading 3 and 6 proves that the selection replaced
    // them.
    ctx.getDynamicObject()->setProperty ("selection", json ("{'isPassage': true, 'firstBar': 3, 'lastBar': 6, 'staffNums': [2, 3]}"));
    ASSERT_TRUE (resolveBarRangeOrSelection (json ("{}"), ctx, from, to, error));
    EXPECT_EQ (from, 3);
    EXPECT_EQ (to, 6);
}

// The argument's key is passed in and appears in the error, so one checker serves differently
// named bar arguments.
TEST (ArgumentCheckers, RequireBar)
{
    auto ctx = tenBars();
    int bar = 0;
    juce::String error;
    EXPECT_FALSE (requireBar (json ("{}"), "atBar", ctx, bar, error));
    EXPECT_EQ (error, "missing atBar");
    // Cleared so that the next comparison sees only what the next call wrote.
    error = {};
    EXPECT_FALSE (requireBar (json ("{'atBar': 11, 'barNumbering': 'internal'}"), "atBar", ctx, bar, error));
    EXPECT_EQ (error, "internal bar 11 is out of range (the score has 10 bars)");
    error = {};
    EXPECT_TRUE (requireBar (json ("{'atBar': 10}"), "atBar", ctx, bar, error));
    EXPECT_EQ (bar, 10);
}

// A quarter note is 256 ticks here, so these bars of four quarters hold 1024, and valid positions
// run from tick 0 to 1023.
TEST (ArgumentCheckers, PositionsBecomeTicks)
{
    auto ctx = tenBars();
    struct Case { const char* args; int ticks; const char* error; };
    // 3.5 quarters are 3.5 x 256 = 896 ticks, and a missing or null position means the start of
    // the bar. The limit applies after rounding: 3.998 gives 1023.49, rounds to 1023 and fits,
    // while 3.9999 gives 1023.97, rounds to 1024 and is already the next bar's first tick. Halves
    // go to the even neighbour, so 0.5 becomes 0 and 1.5 becomes 2.
    const Case cases[] = {
        { "{'at': 3.5}", 896, "" },
        { "{'at': 0.0039}", 1, "" },
        { "{'at': null}", 0, "" },
        { "{}", 0, "" },
        { "{'at': 0.001953125}", 0, "" },   // exactly half a tick: to the even tick
        { "{'at': 0.005859375}", 2, "" },   // one and a half ticks
        { "{'at': 3.998}", 1023, "" },
        { "{'at': 4}", 0, "at 4 is beyond the end of the bar (4 quarter notes long)" },
        { "{'at': 3.9999}", 0, "at 4 is beyond the end of the bar (4 quarter notes long)" },
        { "{'at': 1e300}", 0, "" },
        { "{'at': -1}", 0, "at must be a number of quarter notes from the start of the bar" },
        { "{'at': '2'}", 0, "at must be a number of quarter notes from the start of the bar" },
    };
    for (auto& c : cases)
    {
        int ticks = -1;
        juce::String error;
        auto ok = checkPositionInBar (json (c.args), "at", ctx, 2, ticks, error);
        // The message starts with the number as text, whose form for 1e300 is not pinned here, so
        // only its ending is compared. The value times 256 fits no integer type, so the limit must
        // hold before a conversion to ticks.
        if (juce::String (c.args).contains ("1e300"))
        {
            EXPECT_FALSE (ok);
            EXPECT_TRUE (error.endsWith (" is beyond the end of the bar (4 quarter notes long)")) << error;
            continue;
        }
        EXPECT_EQ (error, c.error) << c.args;
        EXPECT_EQ (ok, error.isEmpty()) << c.args;
        if (ok)
        {
            EXPECT_EQ (ticks, c.ticks) << c.args;
        }
    }
}

TEST (ArgumentCheckers, Spans)
{
    auto ctx = tenBars();
    struct Case { const char* args; juce::int64 length; const char* error; };
    // The first span runs from tick 256 of bar 2 to tick 256 of bar 3: 1024 - 256 + 256 = 1024.
    // Without a toPosition the span reaches the end of toBar, and a toPosition of 9 is cut back to
    // that end. Bar 3 to bar 2 gives a length of exactly 0, since the end of bar 2 is the start of
    // bar 3, so an empty span is refused too. Unlike bar ranges, reversed ends are not swapped.
    const Case cases[] = {
        { "{'fromBar': 2, 'fromPosition': 1, 'toBar': 3, 'toPosition': 1}", 1024, "" },
        { "{'fromBar': 2, 'toBar': 2}", 1024, "" },
        { "{'fromBar': 2, 'toBar': 2, 'toPosition': 9}", 1024, "" },
        { "{'fromBar': 3, 'toBar': 2}", 0, "the end must come after the start" },
        { "{'fromBar': 2, 'fromPosition': 2, 'toBar': 2, 'toPosition': 1}", 0, "the end must come after the start" },
        { "{'fromBar': 2}", 0, "missing toBar" },
    };
    for (auto& c : cases)
    {
        int fromBar = 0, fromTicks = 0, toBar = 0;
        juce::int64 length = 0;
        juce::String error;
        auto ok = resolveSpan (json (c.args), ctx, fromBar, fromTicks, toBar, length, error);
        EXPECT_EQ (error, c.error) << c.args;
        EXPECT_EQ (ok, error.isEmpty());
        if (ok)
        {
            EXPECT_EQ (length, c.length) << c.args;
        }
    }
    // Bars of unequal length are summed one by one: 512 ticks are left in bar 1 after tick 256,
    // and bar 2 adds 1024, which makes 1536.
    EXPECT_EQ (ticksBetween (json ("{'barLengths': [768, 1024]}"), 1, 256, 3, 0), 768 - 256 + 1024);
}

TEST (ArgumentCheckers, Pitches)
{
    struct Case { const char* text; bool ok; int midi; int diatonic; };
    // The diatonic number is 7 x (octave + 1) plus the letter's step from C, so C4 is 35 and G9 is
    // 7 x 10 + 4 = 74. It follows the written letter and octave and ignores the alteration: B#3
    // sounds as MIDI 60 like C4 but keeps 34. The refusals include results outside MIDI 0 to 127
    // (G#9 would be 128, C-2 would be -12), a capital B used as a flat, and an octave too large
    // for an int.
    const Case cases[] = {
        { "C4", true, 60, 35 }, { "Cb4", true, 59, 35 }, { "B#3", true, 60, 34 }, { " Ebb-1 ", true, 2, 2 },
        { "G9", true, 127, 74 }, { "F#5", true, 78, 45 }, { "Bx3", true, 61, 34 },
        { "C", false, 0, 0 }, { "H4", false, 0, 0 }, { "C#x#4", false, 0, 0 }, { "G#9", false, 0, 0 },
        { "C-2", false, 0, 0 }, { "CB4", false, 0, 0 }, { "C4.5", false, 0, 0 }, { "C99999999999", false, 0, 0 },
    };
    for (auto& c : cases)
    {
        int midi = -99, diatonic = -99;
        EXPECT_EQ (parsePitch (c.text, midi, diatonic), c.ok) << c.text;
        if (c.ok)
        {
            EXPECT_EQ (midi, c.midi) << c.text;
            EXPECT_EQ (diatonic, c.diatonic) << c.text;
        }
    }
    // The diatonic number picks the letter and the MIDI number the alteration: 61 is one above C4
    // (35) but one below D4 (36). When the two lie too far apart, as with 61 and 0, the spelling
    // falls back to sharps. The octave belongs to the letter, so MIDI 59 written on C is Cb4, not
    // Cb3.
    EXPECT_EQ (pitchName (61, 35), "C#4");
    EXPECT_EQ (pitchName (61, 36), "Db4");
    EXPECT_EQ (pitchName (61, 0), "C#4");
    EXPECT_EQ (pitchName (60, 40), "C4");   // too far from A4: sharp spelling
    EXPECT_EQ (pitchName (59, 35), "Cb4");
}

TEST (ArgumentCheckers, StaffLists)
{
    auto ctx = tenBars();
    struct Case { const char* args; const char* staves; const char* error; };
    // Repeats are dropped and the order of first mention is kept, so [3, 3, 1] gives 3,1. The
    // length is compared with the score's three staves before repeats are removed, which is why
    // [1, 2, 3, 1] fails although each of its staves exists. Text is not converted to a number,
    // and a value that is no array is treated like an empty list.
    const Case cases[] = {
        { "{'staffNums': [3, 3, 1]}", "3,1", "" },
        { "{'staffNums': [2.0]}", "2", "" },
        { "{'staffNums': ['2']}", "", "staff 2 does not exist" },
        { "{'staffNums': [9]}", "", "staff 9 does not exist" },
        { "{'staffNums': [null]}", "", "staff null does not exist" },
        { "{'staffNums': [1, 2, 3, 1]}", "", "staffNums lists 4 entries, more than it can mean: the score has 3 staves; list each staff once" },
        { "{'staffNums': []}", "", "no staves given and nothing is selected; list staffNums explicitly (every staffNum in staffList for the whole score)" },
        { "{'staffNums': 5}", "", "no staves given and nothing is selected; list staffNums explicitly (every staffNum in staffList for the whole score)" },
    };
    for (auto& c : cases)
    {
        juce::Array<int> list;
        juce::String error;
        auto ok = resolveStaffNums (json (c.args), ctx, list, error);
        EXPECT_EQ (error, c.error) << c.args;
        EXPECT_EQ (ok, error.isEmpty());
        juce::StringArray texts;
        for (auto n : list)
            texts.add (juce::String (n));
        if (ok)
        {
            EXPECT_EQ (texts.joinIntoString (","), c.staves) << c.args;
        }
    }

    // With a selection in the context, a missing staffNums takes the selected staves, under the
    // same rule for repeats and order.
    ctx.getDynamicObject()->setProperty ("selection", json ("{'isPassage': true, 'firstBar': 1, 'lastBar': 1, 'staffNums': [3, 2, 3]}"));
    juce::Array<int> list;
    juce::String error;
    ASSERT_TRUE (resolveStaffNums (json ("{}"), ctx, list, error));
    EXPECT_EQ (list, (juce::Array<int> { 3, 2 }));

    int staffNum = 0;
    // A fractional staff number is refused instead of being cut down to staff 2, and the error
    // shows it as it was sent.
    EXPECT_FALSE (readStaffNum (json ("{'staffNum': 2.5}"), "staffNum", ctx, staffNum, error));
    EXPECT_EQ (error, "staff 2.5 does not exist");

    // The order of the entries does not matter and an empty list counts as a run, but a repeated
    // number or a gap breaks it.
    EXPECT_TRUE (isConsecutiveRun (json ("[3, 1, 2]")));
    EXPECT_TRUE (isConsecutiveRun (json ("[]")));
    EXPECT_FALSE (isConsecutiveRun (json ("[1, 1, 2]")));
    EXPECT_FALSE (isConsecutiveRun (json ("[1, 3]")));
}

TEST (ArgumentCheckers, DescriptionTexts)
{
    // Six bars print as 0 to 5, so each internal bar differs from its printed number by one and a
    // text that used the wrong numbering would show. Staves 2 and 3 form one piano, and staff 4 is
    // an ossia below it.
    auto ctx = test::context ({ test::staff (1, 1, "Flute"), test::staff (2, 2, "Piano"), test::staff (3, 2, "Piano"),
                                test::staff (4, 2, "Piano", true, 0, 0) },
                              6, { "0", "1", "2", "3", "4", "5" });
    // Runs before the text functions, which are handed the same ctx.
    labelContext (ctx);
    // An instrument whose staves are all listed is named once, while part of it needs "(upper)" or
    // "(lower)". In [3, 1, 2, 4] the piano comes first because staff 3 does, even with the flute
    // between its two staves. The last argument is the text for an empty list.
    EXPECT_EQ (staffListText (ctx, json ("[2, 3]"), "the selection"), "Piano");
    EXPECT_EQ (staffListText (ctx, json ("[3]"), "the selection"), "Piano (lower)");
    EXPECT_EQ (staffListText (ctx, json ("[3, 1, 2, 4]"), "x"), "Piano, Flute, Ossia below Piano");
    EXPECT_EQ (staffListText (ctx, json ("[]"), "the selection"), "the selection");
    EXPECT_EQ (staffRangeText (ctx, 2, 3), "Piano");
    EXPECT_EQ (staffRangeText (ctx, 1, 2), "Flute to Piano (upper)");
    EXPECT_EQ (staffLabel (ctx, 9), "staff 9");
    // Texts show printed numbers, so internal bars 2 to 4 read as 1-3. Bar 7 is past the six bars
    // and keeps its own number. barLabel gives both numberings, the internal one after an i.
    EXPECT_EQ (barRangeText (ctx, 2, 4), "bars 1-3");
    EXPECT_EQ (barRangeText (ctx, 7, 7), "bar 7");
    EXPECT_EQ (barLabel (ctx, 6), "5/i6");
    // Beats count from 1 and positions from 0: 384 / 256 = 1.5, which reads as beat 2.5. Texts
    // keep at most three decimals without trailing zeros, so one tick (0.0039) reads as 1.004 and
    // 1.0004 shrinks to 1.
    EXPECT_EQ (beatText (384), "beat 2.5");
    EXPECT_EQ (beatText (1), "beat 1.004");
    EXPECT_EQ (numberText (2.0), "2");
    EXPECT_EQ (numberText (1.0004), "1");
    EXPECT_EQ (cleanText ("  a\\b\\ "), "ab");
    // A full name made only of spaces counts as empty, and so does the empty short name, which
    // leaves the staff number.
    EXPECT_EQ (instrumentNameOf (json ("{'staffNum': 4, 'fullInstrumentName': ' ', 'shortInstrumentName': ''}")), "Staff 4");
}

namespace
{
/** A JSON array of `count` copies of one entry. */
juce::String repeated (const juce::String& entry, int count)
{
    juce::StringArray entries;
    for (int i = 0; i < count; ++i)
        entries.add (entry);
    return "[" + entries.joinIntoString (", ") + "]";
}

/** The command's own validation, as a batch runs it: its error, or empty when accepted. */
juce::String validationError (const juce::String& name, const juce::String& args, const juce::var& context)
{
    // Uses the real command table, so these cases also depend on each command calling the
    // checkers. ASSERT_NE cannot be used in a function that returns a value, hence the explicit
    // return after the expectation.
    const auto* spec = findCommandSpec (name);
    EXPECT_NE (spec, nullptr) << name;
    if (spec == nullptr)
        return "no such command";
    // Nothing has been accepted yet, as for the first command of a batch. out lives on the stack:
    // a validator may fill it but must not wrap it in a juce::var, whose last reference would
    // delete it.
    AcceptedCommands accepted (context);
    juce::DynamicObject out;
    juce::String error;
    spec->validate (json (args), context, accepted, out, error);
    return error;
}
} // namespace

TEST (ArgumentCheckers, ListArgumentsAreBoundedByWhatTheyCanMean)
{
    const auto ctx = tenBars();
    const auto note = [] (const juce::String& pitches) { return "{'bar': 1, 'position': 0, 'duration': 1, 'pitches': " + pitches + "}"; };
    const auto tuplet = "{'bar': 1, 'position': 0, 'unit': 0.5, 'left': 3, 'right': 2, 'notes': [" + note ("['C4']") + "]}";
    struct Case
    {
        const char* name;
        juce::String command, args;
        const char* error;
    };
    // Several limits are tried from both sides: 128 and 129 pitches, 1024 and 1025 positions. They
    // count entries, not distinct values, so 128 copies of C4 still pass. For positions the
    // longest single bar counts, not the sum: bars 1 and 2 together still allow 1024. The
    // setHidden text stops at "there are", which leaves the number of its kinds open.
    const Case cases[] = {
        { "every staff once", "selectObjects", "{'staffNums': [3, 1, 2], 'kinds': ['notes']}", "" },
        { "a staff more than the score has", "selectObjects", "{'staffNums': [3, 1, 2, 2], 'kinds': ['notes']}",
          "staffNums lists 4 entries, more than it can mean: the score has 3 staves; list each staff once" },
        { "a chord of every pitch", "writeNotes", "{'staffNum': 1, 'notes': [" + note (repeated ("'C4'", 128)) + "]}", "" },
        { "a chord of more pitches than there are", "writeNotes", "{'staffNum': 1, 'notes': [" + note (repeated ("'C4'", 129)) + "]}",
          "note 1: pitches lists 129 entries, more than it can mean: a chord holds each of the 128 MIDI pitches at most once" },
        { "more tuplets than a command writes notes", "writeNotes", "{'staffNum': 1, 'tuplets': " + repeated (tuplet, 1001) + "}",
          "tuplets lists 1001 entries, more than it can mean: a command writes at most 1000 notes" },
        { "more kinds than there are", "deleteObjects", "{'staffNums': [1], 'objectKinds': " + repeated ("'text'", 7) + "}",
          "objectKinds lists 7 entries, more than it can mean: there are 6 kinds; list each once" },
        { "more kinds to hide than there are", "setHidden", "{'staffNums': [1], 'objectKinds': " + repeated ("'dynamics'", 100) + "}",
          "objectKinds lists 100 entries, more than it can mean: there are" },
        { "a position for every tick of the bar", "setArticulations",
          "{'articulation': 'staccato', 'staffNums': [1], 'fromBar': 1, 'positions': " + repeated ("0", 1024) + "}", "" },
        { "more positions than the bar has ticks", "setArticulations",
          "{'articulation': 'staccato', 'staffNums': [1], 'fromBar': 1, 'toBar': 2, 'positions': " + repeated ("0", 1025) + "}",
          "positions lists 1025 entries, more than it can mean: the longest bar of the range has 1024 ticks" },
    };
    for (const auto& c : cases)
    {
        const auto error = validationError (c.command, c.args, ctx);
        // Every string starts with the empty string, so an expected acceptance needs an exact
        // comparison.
        if (juce::String (c.error).isEmpty())
            EXPECT_EQ (error, "") << c.name;
        else
            EXPECT_TRUE (error.startsWith (c.error)) << c.name << ": " << error;
    }
}

TEST (ArgumentCheckers, AStaffListAsLongAsAReplyMayCarryIsRefusedAtOnce)
{
    // A 1000-staff score and the longest list a model reply can carry: refused by its length,
    // and a full list of distinct staves is checked with one look-up each.
    juce::Array<juce::var> staves;
    for (int i = 1; i <= 1000; ++i)
        staves.add (test::staff (i, i, "Staff " + juce::String (i)));
    const auto big = test::context (staves, 10);
    juce::Array<juce::var> tooMany, everyStaff;
    // The numbers cycle through 1 to 1000 and all name existing staves, so only the length can
    // cause the refusal.
    for (int i = 0; i < 838'860; ++i)
        tooMany.add (1 + i % 1000);
    for (int i = 1000; i >= 1; --i)
        everyStaff.add (i);
    for (const auto& [list, error] : { std::pair { tooMany, juce::String ("staffNums lists 838860 entries, more than it can mean: the score has 1000 staves") },
                                       std::pair { everyStaff, juce::String() } })
    {
        auto args = json ("{}");
        args.getDynamicObject()->setProperty ("staffNums", list);
        juce::Array<int> nums;
        juce::String message;
        EXPECT_EQ (checkStaffExists (args, big, nums, message), error.isEmpty());
        EXPECT_TRUE (message.startsWith (error)) << message;
        // A refused list leaves nums empty, with no partly filled result.
        EXPECT_EQ (nums.size(), error.isEmpty() ? 1000 : 0);
    }
}
