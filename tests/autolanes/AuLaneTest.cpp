// The automation lane: value scales, the tag, hover selection, its container and its painting.
#include "LaneFixture.h"
#include "TestSupport.h"

#include "products/lmv/curves/automation/AuCon.h"
#include "products/lmv/curves/automation/AutomationLane.h"
#include "products/lmv/curves/automation/NodePanel.h"
#include "products/lmv/state/ScoreIds.h"

namespace
{
using ov::test::LaneFixture;
using ov::test::volTab;
using ov::test::panTab;
using ov::test::bendTab;

// Four bars of 160 px (1024 ticks at the default zoom), a lane 100 px high.
struct AuLaneTest : LaneFixture, ::testing::Test
{
    // Creates the container on first use and makes the given tab's lane the visible one. The
    // reference is good until the container is reset; a test that needs a fresh lane resets it and
    // calls this again.
    lmv::au::AuLane& lane (int tab)
    {
        if (container == nullptr)
        {
            container = std::make_unique<lmv::au::AuCon> (staffWithId (1), lumivar, context.laneContext);
            container->setSize (640, 100);
        }
        container->showControl (tab);
        return *container->getLane (tab);
    }

    std::unique_ptr<lmv::au::AuCon> container;
};

TEST_F (AuLaneTest, ValuesMapToHeightOnBothScales)
{
    lumivar.score.getSoundSet().setName ("NotePerformer");
    struct Case
    {
        int tab, value;
        float y;
        int backFromY;
    };
    // Values use the height from y 94 up to y 6, that is 88 px: 64 of 127 lies at 94 - 88 * 64 /
    // 127 = 49.65. Going to whole pixels and back is not exact: y 50 is the middle between two
    // values, and 64 comes back as 63. Pitch bend is centred on 512, which lands exactly on y 50.
    const Case cases[] = {
        { volTab, 127, 6.0f, 127 }, { volTab, 0, 94.0f, 0 }, { volTab, 64, 49.65f, 63 },
        { bendTab, 1023, 6.0f, 1023 }, { bendTab, 0, 94.0f, 0 }, { bendTab, 512, 50.0f, 512 },
    };
    for (const auto& c : cases)
    {
        auto& l = lane (c.tab);
        EXPECT_NEAR (l.valueToY (c.value), c.y, 0.01f) << c.tab << "/" << c.value;
        EXPECT_EQ (l.yToValue ((int) std::lround (c.y)), c.backFromY) << c.tab << "/" << c.value;
    }
    // Half a step rounds to even, and the pitch-bend scale lands on 0.05-semitone steps.
    EXPECT_EQ (lane (volTab).yToValue (50), 63);
    // A y above the lane gives the highest value rather than one beyond it.
    EXPECT_EQ (lane (volTab).yToValue (-20), 127);
    // y 30 is 20 px above the centre, and 44 px make +2.00 semitones: 0.909, brought to 0.90. That
    // is 0.45 of the upper half, 512 + 0.45 * 511, or 742.
    EXPECT_EQ (lane (bendTab).yToValue (30), 742); // +0.90, not the raw +0.91
}

TEST_F (AuLaneTest, HighResolutionNeedsPitchBendAndTheNamedSoundSet)
{
    EXPECT_FALSE (lane (bendTab).isHighResPitchBend());
    EXPECT_EQ (lane (bendTab).maxValue(), 127);
    // The name changes after the lane was built, so the lane must read it on demand and not keep
    // an answer from its construction.
    lumivar.score.getSoundSet().setName ("NotePerformer");
    EXPECT_TRUE (lane (bendTab).isHighResPitchBend());
    EXPECT_FALSE (lane (volTab).isHighResPitchBend());
    EXPECT_TRUE (lane (panTab).isCentredController());
    EXPECT_FALSE (lane (volTab).isCentredController());
}

TEST_F (AuLaneTest, TagShowsTheValueAndStaysInsideTheLane)
{
    lumivar.score.getSoundSet().setName ("NotePerformer");
    struct Case
    {
        int tab, bar, pos, value;
        const char* text;
        juce::Rectangle<float> bounds;
    };
    // The tag is centred on the node's x and its top is 22 px above the value's y: 40 lies at y
    // 66.28, so the top is 44. At 127 that would be -16, so the tag goes 10 px below y 6 instead.
    // Bar 4 at 1020 is x 639.4, and the tag is held at 640 - 24 = 616.
    const Case cases[] = {
        { volTab, 2, 512, 40, "40", { 228, 44, 24, 16 } },    // above the value's height
        { volTab, 2, 512, 127, "127", { 228, 16, 24, 16 } },  // at the top: drawn below
        { volTab, 1, 0, 40, "40", { 0, 44, 24, 16 } },         // left edge: pushed in
        { volTab, 4, 1020, 0, "0", { 616, 72, 24, 16 } },      // bottom right corner
        { panTab, 2, 0, 80, "+16", { 148, 17, 24, 16 } },      // centred: relative to 64
        { panTab, 2, 0, 64, "0", { 148, 28, 24, 16 } },
        { bendTab, 2, 0, 1023, "+2.00", { 142, 16, 36, 16 } }, // semitones, wider tag
        { bendTab, 2, 0, 384, "-0.50", { 142, 39, 36, 16 } },
    };
    for (const auto& c : cases)
    {
        auto& l = lane (c.tab);
        // setNode returns the node it stored, and selecting it is what moves the tag and sets its
        // text.
        l.selectNode (l.getCurve().setNode (c.bar, c.pos, c.value, 2));
        EXPECT_EQ (l.getTag().getText(), c.text) << c.text;
        EXPECT_EQ (l.getTag().getBounds(), c.bounds) << c.text << " " << l.getTag().getBounds().toString();
    }
}

TEST_F (AuLaneTest, TheNodePanelOpensWhollyOnTheScreenFromALaneAtItsTop)
{
    if (! ov::test::hasDisplay())
        GTEST_SKIP() << "windows need a display";
    // The panel opens above the tag; with the editor at the screen's top there is no room above.
    const auto screen = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;
    auto& l = lane (volTab);
    container->addToDesktop (0);
    container->setTopLeftPosition (screen.getTopLeft());
    // The highest value puts the node at the very top of the lane, which leaves the least room
    // above it.
    l.selectNode (l.getCurve().setNode (2, 512, 127, 2));
    l.showNodePanel();
    ASSERT_NE (l.getNodePanel(), nullptr);
    const auto shown = l.getNodePanel()->getScreenBounds();
    EXPECT_TRUE (screen.contains (shown)) << "the panel at " << shown.toString() << " on a screen of " << screen.toString();
    // The panel must be moved to fit, not cut down in height.
    EXPECT_EQ (shown.getHeight(), l.getNodePanel()->panelHeight) << "kept whole";
    l.closeNodePanel();
    // Runs what closing the panel may have posted while the lane and its container still exist.
    ov::test::runPostedMessages();
}

TEST_F (AuLaneTest, TagFollowsEditsOfTheSelectedNode)
{
    auto& l = lane (volTab);
    // The tree is a handle to the stored node, so the write below reaches the model without going
    // through the lane.
    auto node = l.getCurve().setNode (1, 0, 10, 2).getTree();
    l.selectNode (lmv::Node (node));
    node.setProperty (lmv::sid::val, 99, nullptr);
    EXPECT_EQ (l.getTag().getText(), "99");
}

TEST_F (AuLaneTest, HoverPicksTheNearestNodeAndTheLaterOnATie)
{
    // The mouse at x 80 is tick 512 of bar 1; the tag reaches 77 ticks either side.
    struct Case
    {
        std::initializer_list<int> positions;
        int selected; // -1: nothing selected
    };
    // The reach of 77 ticks is half the 24-px tag: 12 px * 6.4 = 76.8. From tick 512, 462 and 562
    // are both 50 away, 440 is 72 away and 420 is 92 away.
    const Case cases[] = {
        { { 462, 562 }, 562 },  // equal distance: the later one
        { { 500, 570 }, 500 },
        { { 440 }, 440 },       // 72 ticks before
        { { 420, 700 }, -1 },   // both beyond the tag's reach
    };
    for (const auto& c : cases)
    {
        // A new container starts without a selection; otherwise the node picked in the previous
        // case could still be selected.
        container.reset();
        staffWithId (1).clearCurves();
        auto& fresh = lane (volTab);
        for (int pos : c.positions)
            fresh.getCurve().setNode (1, pos, 50, 2);
        fresh.selectNodeNear (80.0f);
        if (c.selected < 0)
            EXPECT_FALSE (fresh.hasSelection());
        else
            EXPECT_EQ (fresh.getSelectedNode()->getPoser(), lmv::Poser (1, c.selected));
    }
    lane (volTab).selectNodeNear (5000.0f); // past the score: nothing changes
    EXPECT_FALSE (lane (volTab).hasSelection());
}

TEST_F (AuLaneTest, ContainerKeepsTheFirstLaneOfARepeatedTabIndex)
{
    auto tabs = lmv::AuTabSvc::makeDefaults();
    // Repeats tab index 3 with controller 11. The lane under that index keeps controller 7, while
    // the colour expected for it is that of this added entry.
    tabs.push_back (lmv::makeAuTabConfig (3, 11, "DUP", "Violet", true));
    // The tabs have to be replaced before the container is constructed, since its lanes are made
    // from them.
    lumivar.tabs.clear();
    for (const auto& t : tabs)
        lumivar.tabs.add (t, 12);
    lmv::au::AuCon con (staffWithId (1), lumivar, context.laneContext);
    EXPECT_EQ (con.getLanes().size(), 6u);
    EXPECT_EQ (con.getLane (3)->getController(), 7);
    EXPECT_EQ (con.getLane (3)->getCurveColour(), juce::Colour (lmv::findColourPreset ("Violet")->darkColour));

    con.showControl (4);
    for (const auto& [index, l] : con.getLanes())
        EXPECT_EQ (l->isVisible(), index == 4);
}

TEST_F (AuLaneTest, ContainerPassesOnlyTheNodePanelMessage)
{
    struct Listener : gui::MessageListener
    {
        void handleMessage (gui::Message& m) override { texts.add (m.getText()); }
        juce::StringArray texts;
    } listener;
    // Declared after the listener, so it is destroyed first and never holds a listener that is
    // already gone.
    lmv::AutomationLane automation (staffWithId (1), lumivar, context.laneContext);
    automation.getContainer().addListener (&listener);
    gui::Message open ("OPEN_NODE_PANEL"), other ("SOMETHING_ELSE");
    automation.getContainer().handleMessage (open);
    // The same route as the message before it, but this text must stop at the container.
    automation.getContainer().handleMessage (other);
    EXPECT_EQ (listener.texts, juce::StringArray ("OPEN_NODE_PANEL"));
}
} // namespace
