// The destination knob: the drag-to-position arithmetic headless, then labels, the source dot,
// the written key or interval and the auto-play rule through the panel's window.
#include "VrnPanelFixture.h"

using ov::test::VrnPanelFixture;
using ov::test::towards;
using vrnt::VrnKnob;

// Needs no knob or window. Offsets have y pointing down, as on screen, and the angle runs
// clockwise from the top in fifteen steps of 24°.
TEST (VrnKnobArithmetic, AnOffsetFromTheCentreGivesThePositionItPointsAt)
{
    const struct
    {
        int dx, dy;
        // Empty when the offset is too near the centre to give a direction. The limit itself
        // counts as too near: 10 px gives nothing, 11 px gives a position. For the wrap, (-3, -50)
        // lies at about 356.6°, and 356.6 / 24 = 14.86 rounds to 15, which becomes 0.
        std::optional<int> index;
    } cases[] {
        { 0, -50, 0 },    // top: C
        { 50, 0, 4 },     // 3 o'clock: 90° / 24° rounds to 4
        { 0, 50, 8 },     // bottom: 180° / 24° = 7.5 rounds away from zero
        { -50, 0, 11 },   // 9 o'clock: 270° / 24° = 11.25
        { -3, -50, 0 },   // just left of the top wraps to 0, not 15
        { 6, 8, std::nullopt },  // exactly 10 px out
        { 0, 0, std::nullopt },
        { 0, -11, 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (VrnKnob::positionForOffset (c.dx, c.dy), c.index) << c.dx << ", " << c.dy;
}

class VrnKnobPanel : public VrnPanelFixture
{
protected:
    // Asks the knob afresh on each call, so the result follows the mode set at that moment.
    juce::StringArray labels()
    {
        juce::StringArray all;
        for (int i = 0; i < knob().getNumPositions(); ++i)
            all.add (knob().getPositionLabel (i));
        return all;
    }

    // Collects every match rather than the first, so a second dot would fail the comparison.
    std::vector<int> sourcePositions()
    {
        std::vector<int> found;
        for (int i = 0; i < knob().getNumPositions(); ++i)
            if (knob().isSourcePosition (i))
                found.push_back (i);
        return found;
    }
};

TEST_F (VrnKnobPanel, DraggingInKeyModeWritesTheKeyOfThePositionInTheChosenMode)
{
    openPanel();
    dragKnob ({ towards (0) });
    EXPECT_EQ (text ("selectedKey"), "C_Major");
    dragKnob ({ { 60, 0 } });
    EXPECT_EQ (text ("selectedKey"), "E_Major");
    EXPECT_EQ (knob().getCurrentPosition(), 4);

    click (body().getMinorButton());
    EXPECT_EQ (text ("knobKeyType"), "Minor");
    dragKnob ({ { 60, 0 } });
    EXPECT_EQ (text ("selectedKey"), "E_Minor");
    EXPECT_EQ (labels().joinIntoString (" "), "Cm Gm Dm Am Em Bm F#m C#m Cbm Gbm Dbm Abm Ebm Bbm Fm");

    // Within 10 px of the centre nothing is written.
    dragKnob ({ { 5, -5 } });
    // (5, -5) is about 7.1 px out. Its direction, 45° / 24° = 1.9, would otherwise give position 2
    // and store D_Minor.
    EXPECT_EQ (text ("selectedKey"), "E_Minor");
}

// Positions 1 to 7 go up, and from 8 on the number is the index less 15: 9 is -6 and 14 is -1.
// With no lastPressedInterval stored, the third and sixth come out major, the fourth and unison
// perfect.
TEST_F (VrnKnobPanel, DraggingInIntervalModeWritesTheIntervalCarryingTheLastPressedQuality)
{
    state.setProperty ("transposingMode", "Interval", nullptr);
    openPanel();
    EXPECT_EQ (labels().joinIntoString (" "), ". 1 2 3 4 5 6 7 -7 -6 -5 -4 -3 -2 -1");
    const std::pair<int, const char*> plain[] { { 3, "Maj3" }, { 4, "Per4" }, { 9, "-Maj6" }, { 14, "-Per1" } };
    for (auto [index, expected] : plain)
    {
        dragKnob ({ towards (index) });
        EXPECT_EQ (text ("selectedInterval"), expected) << index;
        EXPECT_EQ (knob().getCurrentPosition(), index);
    }
    dragKnob ({ towards (0) });
    // The top position stands for no interval, so the property is removed instead of being set to
    // an empty text.
    EXPECT_FALSE (state.hasProperty ("selectedInterval"));
    EXPECT_EQ (knob().getCurrentPosition(), 0);

    // A quality is carried only where the interval can have it: after Min2 a sixth becomes Min6,
    // but a fifth has no minor form and becomes Per5.
    const std::tuple<const char*, int, const char*> carried[] {
        { "Min2", 5, "Per5" }, { "Min2", 6, "Min6" },
        // The host reads a diminished sixth as minor, so the knob stores what it will do.
        { "Dim4", 6, "Min6" }, { "Dim4", 12, "-Min3" }, { "Dim4", 10, "-Dim5" },
    };
    for (auto [last, index, expected] : carried)
    {
        // Set before every drag, so no row depends on what an earlier one left behind.
        state.setProperty ("lastPressedInterval", last, nullptr);
        dragKnob ({ towards (index) });
        EXPECT_EQ (text ("selectedInterval"), expected) << last << " at " << index;
    }
}

TEST_F (VrnKnobPanel, TheSourceDotFollowsTheSourceKeyAndLeavesInIntervalMode)
{
    openPanel();
    EXPECT_TRUE (sourcePositions().empty());
    for (const auto* key : { "Eb_Major", "Eb_Minor" })
    {
        state.setProperty ("sourceKey", key, nullptr);
        // Both modes give position 12, so the dot goes by the key's name and not by its mode.
        EXPECT_EQ (sourcePositions(), std::vector<int> { 12 }) << key;
    }
    click (body().getByIntervalButton());
    EXPECT_TRUE (sourcePositions().empty());
}

TEST_F (VrnKnobPanel, TheKnobFollowsTheStateAndKeepsItsPlaceForAKeyNotOnIt)
{
    openPanel();
    state.setProperty ("selectedKey", "Ab_Major", nullptr);
    EXPECT_EQ (knob().getCurrentPosition(), 11);
    state.setProperty ("selectedKey", "G#_Major", nullptr);
    EXPECT_EQ (knob().getCurrentPosition(), 11);
    // The needle turns about the knob's centre, however often it has turned before.
    state.setProperty ("selectedKey", "G_Major", nullptr);
    EXPECT_EQ (knob().getPointer().getBoundsInParent().getCentre(), knob().getLocalBounds().getCentre());
    state.setProperty ("transposingMode", "Interval", nullptr);
    EXPECT_EQ (knob().getCurrentPosition(), 0);
    state.setProperty ("selectedInterval", "-Aug4", nullptr);
    // -Aug4 sits at 15 - 4 = 11, whatever its quality. The knob stood at 0 just before, so this is
    // not the 11 left from Ab.
    EXPECT_EQ (knob().getCurrentPosition(), 11);
}

TEST_F (VrnKnobPanel, AutoPlayTransposesOncePerChangeOfPositionNeverOnTheFirstDrag)
{
    state.setProperty ("autoPlay", true, nullptr);
    openPanel();
    dragKnob ({ towards (2) });
    EXPECT_EQ (product.transposes, 0);
    // The press lands 1 px from the centre and the release repeats the last offset, so neither
    // moves the knob. From position 2, only the steps to 3 and to 5 are changes, which makes two
    // transposes.
    dragKnob ({ towards (2), towards (2), towards (3), towards (3), towards (5) });
    EXPECT_EQ (product.transposes, 2);
    EXPECT_EQ (text ("selectedKey"), "B_Major");

    state.setProperty ("autoPlay", false, nullptr);
    // The position does change here, from 5 to 7, so the unchanged count is due to autoPlay being
    // off.
    dragKnob ({ towards (7) });
    EXPECT_EQ (product.transposes, 2);
}
