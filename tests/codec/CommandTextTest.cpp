/*
 * Checks the conversions between controller, pitch-bend and note numbers and the text or pixel
 * positions that stand for them. Most tests run a table of cases through one function, and many
 * name the failing input. High-resolution pitch bend runs from 0 to 1023 around 512, while plain
 * controller values run from 0 to 127. The tests share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "products/lmv/model/CommandNotePairing.h"
#include "products/lmv/model/CommandText.h"
#include "products/lmv/model/ControllerLaneValues.h"
#include "ui/MidiNames.h"

using namespace lmv;

TEST (CommandText, Grammar)
{
    // Without a comma the text still parses, but code and value are both 0. The minus gives
    // nodeType 2 only when the tilde opens the text, so "x~-C7,5" gives 1. The low eight bits of
    // 99999999999 are 255, which reads as -1 when signed.
    struct Case { const char* text; bool parses; bool note; int code, value, nodeType; };
    const Case cases[] = {
        { "~C7,100", true, false, 7, 100, 1 },
        { "~-C7,100", true, false, 7, 100, 2 },
        { "~C7", true, false, 0, 0, 1 },
        { "~C 11 , 64 ", true, false, 11, 64, 1 },
        { "x~C7,5", true, false, 7, 5, 1 },
        { "~N60,100", true, true, 60, 100, 1 },
        { "~N60,0", true, true, 60, 0, 1 },
        { "~B0,99", true, false, -2, 99, 1 },
        { "~C300,5", true, false, 44, 5, 1 }, // controller codes are 8-bit with sign, like wing codes
        { "~C255,5", true, false, -1, 5, 1 },
        { "~C99999999999,5", true, false, -1, 5, 1 },
        { "~CB,5", true, false, -2, 5, 1 }, // "B" between the letter and the comma names pitch bend
        { "~CB7,5", true, false, 0, 5, 1 },
        { "x~-C7,5", true, false, 7, 5, 1 },
        { "hello", false, false, 0, 0, 0 },
        { "", false, false, 0, 0, 0 },
    };
    for (const auto& c : cases)
    {
        const auto command = CommandText::parse (c.text, false);
        ASSERT_EQ (command.has_value(), c.parses) << c.text;
        // Refused texts end here, before the empty optional could be read.
        if (! command)
            continue;
        EXPECT_EQ (command->kind == CommandText::Kind::note, c.note) << c.text;
        EXPECT_EQ (command->code, c.code) << c.text;
        EXPECT_EQ (command->value, c.value) << c.text;
        // The nodeType column is not compared for note commands.
        if (! c.note)
        {
            EXPECT_EQ (command->nodeType, c.nodeType) << c.text;
        }
    }
}

TEST (CommandText, PitchBendScales)
{
    // In high resolution the two numbers are the low and high seven bits of a wheel centred on
    // 8192, and two wheel steps make one unit. "~B200,64" keeps 200 - 128 = 72 of its low part,
    // hence 512 + 36. Text without a usable pair gives the centre, 512.
    struct Case { const char* text; bool highResolution; int value; };
    const Case cases[] = {
        { "~B0,127", false, 127 }, { "~B0,200", false, 127 }, { "~B0,-5", false, 0 }, { "~B0", false, 0 },
        { "~C1", false, 64 }, { "~B0,64", true, 512 }, { "~B127,127", true, 1023 }, { "~B0,0", true, 0 },
        { "~B5", true, 512 }, { "~C1", true, 512 }, { "~B200,64", true, 512 + 36 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (parsePitchBendCommand (c.text, c.highResolution), c.value) << c.text << " " << c.highResolution;

    // The host writes high-resolution values by the inverse rule; every value survives the trip.
    for (int value = 0; value <= 1023; ++value)
    {
        // Value 0 gives wheel 7168 and 1023 gives 9214, so the limits are not reached in this
        // loop.
        const int wheel = juce::jlimit (0, 16383, 8192 + 2 * (value - 512));
        // The low part is written first: value 513 gives wheel 8194, written as "~B2,64".
        const auto text = "~B" + juce::String (wheel - 128 * (wheel / 128)) + "," + juce::String (wheel / 128);
        ASSERT_EQ (parsePitchBendCommand (text, true), value) << text;
    }
}

TEST (CommandText, NotePairing)
{
    using E = NoteEvent;
    // A second start of a sounding pitch adds no pair, nor does an end without a start or a start
    // without an end. Pairs come in the order they end, so 64 precedes 60, and a velocity of -1
    // ends a note just as 0 does.
    struct Case { std::vector<E> events; std::vector<int> pitches; };
    const Case cases[] = {
        { { { 1, 0, 60, 90 }, { 1, 10, 60, 80 }, { 1, 20, 60, 0 }, { 1, 30, 60, 0 } }, { 60 } },
        { { { 1, 0, 61, 0 }, { 1, 0, 62, 90 } }, {} },
        { { { 1, 0, 60, 90 }, { 1, 5, 64, 90 }, { 1, 6, 64, 0 }, { 1, 9, 60, -1 } }, { 64, 60 } },
    };
    for (const auto& c : cases)
    {
        std::vector<int> pitches;
        for (const auto& p : pairCommandNotes (c.events))
            pitches.push_back (p.pitch);
        EXPECT_EQ (pitches, c.pitches);
    }
    // The pair keeps the position and velocity of the first start, and its end may lie in a later
    // bar.
    const auto pairs = pairCommandNotes ({ { 1, 0, 60, 90 }, { 1, 10, 60, 80 }, { 2, 20, 60, 0 } });
    ASSERT_EQ (pairs.size(), 1u);
    EXPECT_EQ (pairs[0].onPos, 0);
    EXPECT_EQ (pairs[0].vel, 90);
    EXPECT_EQ (pairs[0].offBar, 2);
    EXPECT_EQ (pairs[0].offPos, 20);
}

TEST (CommandText, LaneValues)
{
    // High-resolution text counts 256 units to 1.00 from 512, so 576 shows (576 - 512) / 256 =
    // +0.25. Otherwise it is the signed distance from 64.
    struct Text { int value; bool highResolution; const char* text; };
    for (const auto& t : { Text { 576, true, "+0.25" }, Text { 512, true, "0" }, Text { 384, true, "-0.50" },
                           Text { 100, false, "+36" }, Text { 64, false, "0" }, Text { 0, false, "-64" } })
        EXPECT_EQ (formatControllerValue (t.value, t.highResolution), t.text);

    // With height 148 and margin 10 the lane spans y 10 to 138, top being the highest value; a y
    // beyond it is clamped.
    EXPECT_EQ (yToControllerValue (10, 148, 10, false), 127);
    EXPECT_EQ (yToControllerValue (138, 148, 10, false), 0);
    EXPECT_EQ (yToControllerValue (500, 148, 10, false), 0);
    EXPECT_EQ (controllerValueToY (127, 148, 10, false), 10);
    EXPECT_EQ (controllerValueToY (0, 148, 10, true), 138);
    // Here 256 pixels carry 127 steps, about two pixels each, so rounding to a pixel loses no
    // value.
    for (int v = 0; v <= 127; ++v)
        EXPECT_EQ (yToControllerValue (controllerValueToY (v, 266, 5, false), 266, 5, false), v);

    // One semitone is 256 units above 512; five would pass the top and stop at 1023.
    EXPECT_EQ (pitchBendToValue (1.0f), 768);
    EXPECT_EQ (pitchBendToValue (5.0f), 1023);
    EXPECT_EQ (snapPitchBendValue (520), 512 + 13); // 0.03125 semitone snaps to 0.05
    EXPECT_EQ (snapPitchBendValue (0), 0);
}

TEST (MidiNames, ControllersAndNotes)
{
    const auto table = ui::controllerNameTable();
    // Beside the pitch-bend entry at -2, this leaves 128 codes.
    EXPECT_EQ (table.size(), 129u);
    EXPECT_EQ (table.at (74), "74 (Bightness)");
    EXPECT_EQ (table.at (71), "71 (Timber/Harmonic)");
    EXPECT_EQ (table.at (3), "3");
    EXPECT_EQ (table.at (-2), "B (Pitch Bend)");

    EXPECT_EQ (ui::controllerCodeToString (-2), "B");
    EXPECT_EQ (ui::controllerCodeToString (64), "64");
    // Only a capital B names pitch bend. Digits are read up to the first letter, and the result
    // wraps to a signed byte: 300 - 256 = 44.
    struct Parse { const char* text; int code; };
    for (const auto& p : { Parse { "B", -2 }, Parse { "b", 0 }, Parse { " 12abc", 12 }, Parse { "-3", -3 },
                           Parse { "255", -1 }, Parse { "300", 44 }, Parse { "", 0 } })
        EXPECT_EQ ((int) ui::parseControllerCode (p.text), p.code) << p.text;

    struct Note { int note; const char* name; };
    // The octave is note / 12 - 1, so 60 gives 4 and 0 gives -1.
    for (const auto& n : { Note { 60, "C4" }, Note { 0, "C-1" }, Note { 127, "G9" }, Note { 61, "C#4" }, Note { 59, "B3" } })
        EXPECT_EQ (ui::midiNoteName ((std::int8_t) n.note), n.name);
}
