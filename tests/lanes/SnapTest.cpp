/*
 * Checks how a stored note value and tuplet become a snap step in ticks, and how the toolbar's two
 * combos read and write that setting. The SnapSteps tests build bare settings nodes and compare
 * steps, snapped positions and lengths. The SnapWidget tests call the combos' onChange handlers
 * directly, then look at the settings node that toolbar and fixture share, or write to the node
 * and look at the combos.
 */
#include "ScoreFixture.h"

#include "products/lmv/editor/lanes/SnapSettings.h"
#include "products/lmv/editor/lanes/SnapToolbar.h"
#include "products/lmv/state/QuantizeValue.h"

#include <gtest/gtest.h>

namespace
{
using lmv::sid::enabled;
using lmv::sid::quantizeValue;

// Passing a void var as the switch leaves the property out altogether, which is a different case
// from storing false.
juce::ValueTree snapNode (juce::var on, juce::String quantize)
{
    juce::ValueTree node (lmv::sid::SNAP_SETTINGS);
    if (! on.isVoid())
        node.setProperty (enabled, on, nullptr);
    node.setProperty (quantizeValue, quantize, nullptr);
    return node;
}

/** Holds Ctrl for the life of the object. */
struct CtrlHeld
{
    CtrlHeld() { lmv::SnapSettings::setCtrlHeldSource ([] { return true; }); }
    // The source is shared by all settings objects, so it is emptied here to keep a held Ctrl from
    // leaking into later tests.
    ~CtrlHeld() { lmv::SnapSettings::setCtrlHeldSource ({}); }
};

TEST (SnapSteps, EveryNoteValueAndNamedTupletBothWays)
{
    struct Row { const char* name; int divisor; int steps[6]; };
    // A step is 1024 / divisor, scaled by the ratio's second number over its first, with the
    // fraction dropped: "Quarter@3:2" is 256 * 2 / 3 = 170.67, so 170. 6:4 gives the same steps as
    // 3:2, yet its text must survive the round trip unreduced.
    const Row rows[] = {
        { "Whole", 1, { 1024, 682, 819, 682, 585, 910 } },
        { "Half", 2, { 512, 341, 409, 341, 292, 455 } },
        { "Quarter", 4, { 256, 170, 204, 170, 146, 227 } },
        { "Eighth", 8, { 128, 85, 102, 85, 73, 113 } },
        { "Sixteenth", 16, { 64, 42, 51, 42, 36, 56 } },
        { "ThirtySecond", 32, { 32, 21, 25, 21, 18, 28 } },
        { "SixtyFourth", 64, { 16, 10, 12, 10, 9, 14 } },
    };
    const char* ratios[] = { "1:1", "3:2", "5:4", "6:4", "7:4", "9:8" };
    for (const auto& row : rows)
    {
        for (int i = 0; i < 6; ++i)
        {
            const juce::String text = i == 0 ? juce::String (row.name) : juce::String (row.name) + "@" + ratios[i];
            const lmv::QuantizeValue value { row.divisor, lmv::TupletRatio::fromString (ratios[i]) };
            EXPECT_EQ (value.toString(), text);
            EXPECT_EQ (lmv::QuantizeValue::fromString (text), value) << text;
            EXPECT_EQ (lmv::SnapSettings (snapNode (true, text)).stepTicks(), row.steps[i]) << text;
        }
    }
}

TEST (SnapSteps, FallbacksAndSwitches)
{
    struct Case { juce::var on; const char* text; int step; };
    // A bad ratio loses only the tuplet and keeps the note value, while an unknown or empty name
    // falls back to a sixteenth, 64 ticks. Step 0 means snapping is off.
    const Case cases[] = {
        { false, "Quarter", 0 },
        { {}, "Quarter", 256 },          // a node without "enabled" snaps
        { true, "Quarter@2:2", 256 },
        { true, "Quarter@0:2", 256 },
        { true, "Quarter@3", 256 },
        { true, "Quarter@a:b", 256 },
        { true, "Eighth", 128 },
        { true, "Foo", 64 },
        { true, "", 64 },
        { true, "quarter", 64 },         // names are case-sensitive
    };
    for (const auto& c : cases)
        EXPECT_EQ (lmv::SnapSettings (snapNode (c.on, c.text)).stepTicks(), c.step) << c.text;
    EXPECT_EQ (lmv::QuantizeValue::fromString ("Quarter@2:2").toString(), "Quarter");
}

TEST (SnapSteps, SnappingPositionsAndLengths)
{
    const lmv::SnapSettings on (snapNode (true, "Sixteenth"));
    const lmv::SnapSettings off (snapNode (false, "Sixteenth"));
    struct Case { int in, down, length; };
    // With a step of 64, positions round towards zero, so -130 gives -128 and not -192. Lengths
    // round down too but never below one step, so 1, 0 and -130 all give 64.
    const Case cases[] = { { 130, 128, 128 }, { 1, 0, 64 }, { 0, 0, 64 }, { 64, 64, 64 }, { -130, -128, 64 } };
    for (const auto& c : cases)
    {
        EXPECT_EQ (on.snapDown (c.in), c.down) << c.in;
        EXPECT_EQ (on.snapLength (c.in), c.length) << c.in;
        EXPECT_EQ (off.snapDown (c.in), c.in);
        EXPECT_EQ (off.snapLength (c.in), c.in);
    }
    // Created after the loop, because from here to the end of the test snapping is suspended and
    // even a length of 1 comes back unchanged.
    const CtrlHeld ctrl;
    EXPECT_EQ (on.snapDown (130), 130);
    EXPECT_EQ (on.snapLength (1), 1);
}

struct SnapWidget : ::testing::Test
{
    // The toolbar is built on this fixture's state and the references below point into the
    // toolbar, so the declaration order matters.
    ov::test::ScoreFixture f;
    lmv::SnapToolbar toolbar { f.context.keyEditorState };
    lmv::ComboResolution& resolution = toolbar.getWidget().getResolutionCombo();
    lmv::ComboTuplet& tuplet = toolbar.getWidget().getTupletCombo();
};

TEST_F (SnapWidget, NoteValueKeepsTheTupletAndOffKeepsTheGrid)
{
    f.snap().setProperty (quantizeValue, "Eighth@3:2", nullptr);
    f.snap().setProperty (enabled, true, nullptr);
    resolution.onChange ("off");
    EXPECT_FALSE ((bool) f.snap()[enabled]);
    EXPECT_EQ (f.snap()[quantizeValue].toString(), "Eighth@3:2");
    EXPECT_EQ (resolution.getSelectedId(), "off");

    // The id is the undivided length in ticks: 1024 / 4 = 256 selects a quarter. Picking a note
    // value also switches snapping back on.
    resolution.onChange ("256");
    EXPECT_TRUE ((bool) f.snap()[enabled]);
    EXPECT_EQ (f.snap()[quantizeValue].toString(), "Quarter@3:2");
    EXPECT_EQ (resolution.getSelectedId(), "256");
    EXPECT_EQ (tuplet.getSelectedId(), "3:2");
}

TEST_F (SnapWidget, TupletWhileOffLeavesSnappingOff)
{
    resolution.onChange ("off");
    tuplet.onChange ("3:2");
    EXPECT_FALSE ((bool) f.snap()[enabled]);
    // No grid was set beforehand, so the sixteenth comes from the state the fixture starts with.
    EXPECT_EQ (f.snap()[quantizeValue].toString(), "Sixteenth@3:2");
    EXPECT_EQ (resolution.getSelectedId(), "off");
    tuplet.onChange ("garbage");
    EXPECT_EQ (f.snap()[quantizeValue].toString(), "Sixteenth");
    EXPECT_EQ (tuplet.getSelectedId(), "1:1");
}

TEST_F (SnapWidget, ShowsChangesMadeElsewhere)
{
    // Fatal on failure, since the next line dereferences the item.
    ASSERT_NE (tuplet.findItem ("9:8"), nullptr);
    EXPECT_EQ (tuplet.findItem ("9:8")->label, "Nonuplet");
    f.snap().setProperty (enabled, true, nullptr);
    f.snap().setProperty (quantizeValue, "SixtyFourth", nullptr);
    // No item has the id of a sixty-fourth, yet the grid snaps by it.
    EXPECT_EQ (resolution.getSelectedId(), "16");
    EXPECT_EQ (resolution.findItem ("16"), nullptr);
    EXPECT_EQ (lmv::SnapSettings (f.snap()).stepTicks(), 16);
    // An id that matches no note value falls back to a sixteenth.
    resolution.onChange ("9999");
    EXPECT_EQ (f.snap()[quantizeValue].toString(), "Sixteenth");
}
} // namespace
