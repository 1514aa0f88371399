/*
 * Checks how editor settings are turned into texts and back: tool, height mode, track type, tuplet
 * ratio and snap step. A text that cannot be read gives a default instead of an error, so what is
 * written afterwards may differ from what was read. For the snap step the length in ticks is
 * checked as well, including its limits at both ends.
 */
#include <gtest/gtest.h>

#include "products/lmv/model/TrackTypeText.h"
#include "products/lmv/state/EditorValueTexts.h"
#include "products/lmv/state/QuantizeValue.h"

using namespace lmv;

TEST (ValueTexts, EditToolBothWays)
{
    struct Case { const char* text; int tool; const char* written; };
    // Only the exact spelling counts: another case or a leading blank gives tool 0, which is then
    // written as "Pointer".
    const Case cases[] = {
        { "Pointer", 0, "Pointer" },   { "Phantom", 1, "Phantom" }, { "Scissors", 2, "Scissors" },
        { "pointer", 0, "Pointer" },   { "SCISSORS", 0, "Pointer" }, { "", 0, "Pointer" },
        { " Phantom", 0, "Pointer" },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (editToolFromString (c.text), c.tool) << c.text;
        EXPECT_EQ (editToolToString (c.tool), juce::String (c.written)) << c.text;
    }
    // A number on either side of the range 0 to 2 is written as the default tool, so the text is
    // one that can be read back.
    for (int outside : { -1, 3, 99 })
        EXPECT_EQ (editToolToString (outside), "Pointer") << outside;
}

TEST (ValueTexts, HeightModeBothWays)
{
    struct Case { const char* text; int mode; };
    // AutoFit is the default, so nothing but the exact text "Fixed" selects the fixed mode.
    for (const auto& c : { Case { "Fixed", heightModeFixed }, Case { "AutoFit", heightModeAutoFit },
                           Case { "fixed", heightModeAutoFit }, Case { "", heightModeAutoFit }, Case { "Auto", heightModeAutoFit } })
        EXPECT_EQ (heightModeFromString (c.text), c.mode) << c.text;

    struct Written { int mode; const char* text; };
    // The modes stand here as plain numbers, so renumbering the constants makes this fail even
    // though the loop above would still pass.
    for (const auto& w : { Written { 0, "AutoFit" }, Written { 1, "Fixed" }, Written { 2, "AutoFit" }, Written { -1, "AutoFit" } })
        EXPECT_EQ (heightModeToString (w.mode), juce::String (w.text)) << w.mode;
}

TEST (ValueTexts, TrackTypeBothWays)
{
    struct Case { const char* text; int type; };
    // Notation is the default in both directions: only "Audio" gives 1, and only 1 gives "Audio".
    for (const auto& c : { Case { "Audio", 1 }, Case { "Notation", 0 }, Case { "audio", 0 }, Case { "", 0 }, Case { "Video", 0 } })
        EXPECT_EQ (trackTypeFromString (c.text), c.type) << c.text;

    struct Written { int type; const char* text; };
    for (const auto& w : { Written { 0, "Notation" }, Written { 1, "Audio" }, Written { 2, "Notation" }, Written { -1, "Notation" } })
        EXPECT_EQ (trackTypeToString (w.type), juce::String (w.text)) << w.type;
}

TEST (ValueTexts, TupletParseAndName)
{
    struct Case { const char* text; int n, m; const char* name; };
    // Both parts must be present and above zero, otherwise the ratio becomes 1:1, named "None". A
    // third part is ignored, so "3:2:1" reads as 3:2. Ratios are not reduced: "3:3" stays as it is
    // and, having no name of its own, is shown as its numbers.
    const Case cases[] = {
        { "3:2", 3, 2, "Triplet" },  { "5:4", 5, 4, "Quintuplet" }, { "6:4", 6, 4, "Sextuplet" },
        { "7:4", 7, 4, "Septuplet" }, { "9:8", 9, 8, "Nonuplet" },  { "1:1", 1, 1, "None" },
        { "5:3", 5, 3, "5:3" },      { "3:3", 3, 3, "3:3" },        { "0:2", 1, 1, "None" },
        { "3:-2", 1, 1, "None" },    { "3", 1, 1, "None" },         { "", 1, 1, "None" },
        { "x:y", 1, 1, "None" },     { "3:2:1", 3, 2, "Triplet" },
    };
    for (const auto& c : cases)
    {
        const auto t = TupletRatio::fromString (c.text);
        EXPECT_EQ (t.n, c.n) << c.text;
        EXPECT_EQ (t.m, c.m) << c.text;
        EXPECT_EQ (t.getName(), juce::String (c.name)) << c.text;
    }
    EXPECT_EQ ((TupletRatio { 7, 4 }).toString(), "7:4");
}

TEST (ValueTexts, SnapValueParseWriteAndTicks)
{
    struct Case { const char* text; int noteValue, n, m; const char* written; int ticks; };
    // A whole note has 1024 ticks; the step is 1024 divided by the note value, times m, divided by
    // n, with the fraction dropped. "Eighth@3:2" gives 128 * 2 / 3 = 85, and "Quarter@5:4" gives
    // 256 * 4 / 5 = 204. The name and the ratio fall back separately: "@3:2" becomes a sixteenth
    // but keeps its triplet, and "Quarter@3" keeps the quarter but loses the ratio. A ratio of
    // equal parts, as in "Quarter@2:2", is not written back.
    const Case cases[] = {
        { "Whole", 1, 1, 1, "Whole", 1024 },
        { "Half", 2, 1, 1, "Half", 512 },
        { "Quarter", 4, 1, 1, "Quarter", 256 },
        { "Eighth", 8, 1, 1, "Eighth", 128 },
        { "Sixteenth", 16, 1, 1, "Sixteenth", 64 },
        { "ThirtySecond", 32, 1, 1, "ThirtySecond", 32 },
        { "SixtyFourth", 64, 1, 1, "SixtyFourth", 16 },
        { "Eighth@3:2", 8, 3, 2, "Eighth@3:2", 85 },
        { "Quarter@5:4", 4, 5, 4, "Quarter@5:4", 204 },
        { "Quarter@2:2", 4, 2, 2, "Quarter", 256 },
        { "Quarter@0:2", 4, 1, 1, "Quarter", 256 },
        { "Quarter@3", 4, 1, 1, "Quarter", 256 },
        { "Thirty", 16, 1, 1, "Sixteenth", 64 },
        { "eighth", 16, 1, 1, "Sixteenth", 64 },
        { "", 16, 1, 1, "Sixteenth", 64 },
        { "@3:2", 16, 3, 2, "Sixteenth@3:2", 42 },
        // Outside numbers: the step stays within the int range and never drops below one tick.
        { "Whole@1:3000000", 1, 1, 3000000, "Whole@1:3000000", 2147483647 },
        { "SixtyFourth@100:1", 64, 100, 1, "SixtyFourth@100:1", 1 },
        { "Whole@2147483647:1", 1, 2147483647, 1, "Whole@2147483647:1", 1 },
    };
    for (const auto& c : cases)
    {
        const auto q = QuantizeValue::fromString (c.text);
        EXPECT_EQ (q.noteValue, c.noteValue) << c.text;
        EXPECT_EQ (q.tuplet.n, c.n) << c.text;
        EXPECT_EQ (q.tuplet.m, c.m) << c.text;
        EXPECT_EQ (q.toString(), juce::String (c.written)) << c.text;
        // The last cases reach the limits: 1024 * 3000000 is 3072000000, more than an int holds,
        // so the largest int is returned. 16 / 100 would drop to 0 and is raised to 1.
        EXPECT_EQ (q.toTicks(), c.ticks) << c.text;
    }
}

TEST (ValueTexts, SnapValueOutsideTableIsWrittenAsSixteenth)
{
    // Twelve is not among the note values with a name, so the text falls back to the one that
    // unreadable texts are read as.
    EXPECT_EQ ((QuantizeValue { 12, { 1, 1 } }).toString(), "Sixteenth");
    EXPECT_EQ ((QuantizeValue { 0, { 3, 2 } }).toTicks(), 1) << "a step of 0 would never advance the grid";
}
