// The node panel: typed values, the type switch, and its life as a window of its own that
// watches the desktop's mouse.
#include "LaneFixture.h"
#include "TestSupport.h"
#include "WidgetTestHelpers.h"

#include "products/lmv/curves/automation/AuCon.h"
#include "products/lmv/curves/automation/NodePanel.h"
#include "products/lmv/state/ScoreIds.h"

namespace
{
using lmv::au::nodePanel::NodePanel;
using ov::test::LaneFixture;

// ValueTree is a handle to shared data, so the node a test keeps and the one a panel wraps are the
// same; what the panel writes can be read back here directly.
juce::ValueTree makeNode (int val, int type)
{
    juce::ValueTree node (lmv::sid::NODE);
    node.setProperty (lmv::sid::barId, 1, nullptr).setProperty (lmv::sid::pos, 0, nullptr);
    node.setProperty (lmv::sid::val, val, nullptr).setProperty (lmv::sid::nodeType, type, nullptr);
    return node;
}

/** Types a text as a whole and lets the editor's change message arrive. */
void type (NodePanel& panel, const juce::String& text)
{
    // The second argument asks the editor to report the change. JUCE posts that report as a
    // message, so without the pump below the node would still hold its old value when the test
    // reads it.
    panel.getEditor().setText (text, true);
    ov::test::pumpFor (30);
}

TEST (NodePanel, TypedValuesAreClampedOrWaitForTheirDigits)
{
    struct Case
    {
        bool highRes;
        const char* typed;
        int val;
        // The text left in the editor. In plain mode an out-of-range number is rewritten to its
        // limit, while in high resolution the text stays as typed: "-7" gives -7 * 256 + 512 =
        // -1280, stored as 0, yet still reads "-7".
        const char* shown;
    };
    const Case cases[] = {
        { false, "200", 127, "127" },
        { false, "-5", 0, "0" },
        { false, "42", 42, "42" },
        { false, "", 100, "" },        // empty: left alone
        { true, "-", 600, "-" },       // a lone sign
        { true, "1.", 600, "1." },     // a number still being typed
        { true, "1.5", 896, "1.5" },   // 1.5 * 256 + 512
        { true, "-7", 0, "-7" },       // clamped to two semitones down
    };
    for (const auto& c : cases)
    {
        // A new node and panel for each case. The starting values 600 and 100 differ from the
        // numeric results, so a text that must wait for more digits is seen to leave the node
        // untouched.
        auto node = makeNode (c.highRes ? 600 : 100, 2);
        NodePanel panel (lmv::Node (node), c.highRes ? 1023 : 127, c.highRes);
        type (panel, c.typed);
        EXPECT_EQ ((int) node[lmv::sid::val], c.val) << c.typed;
        EXPECT_EQ (panel.getEditor().getText(), c.shown) << c.typed;
    }
}

TEST (NodePanel, ReturnNormalisesSemitonesThenCommits)
{
    auto node = makeNode (512, 2);
    NodePanel panel (lmv::Node (node), 1023, true);
    // High-resolution values are shown as semitones around 512: (512 - 512) / 256 = 0, written
    // without sign or decimals.
    EXPECT_EQ (panel.getEditor().getText(), "0");
    int commits = 0;
    panel.onCommit = [&commits] { ++commits; };
    type (panel, "3");
    // JUCE posts the return key notice as a message too, so the commit is counted after the next
    // pump.
    panel.getEditor().keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    ov::test::pumpFor (30);
    // "3" means 3 * 256 + 512 = 1280, which is clamped to 1023. Return then rewrites the text from
    // the stored value: (1023 - 512) / 256 = 1.996, shown as "+2.00".
    EXPECT_EQ (panel.getEditor().getText(), "+2.00");
    EXPECT_EQ ((int) node[lmv::sid::val], 1023);
    EXPECT_EQ (commits, 1);
}

TEST (NodePanel, SwitchWritesTheNodeTypeAndLightsOneButton)
{
    auto node = makeNode (10, 0);
    NodePanel panel (lmv::Node (node), 127, false);
    auto& sw = panel.getTypeSwitch();
    EXPECT_TRUE (sw.getRampButton().isDimmed());
    EXPECT_TRUE (sw.getJumpButton().isDimmed()); // a plain node has neither until one is clicked

    // Calls the handler directly, so the result is there on return and no pump is needed. Jump
    // writes type 1 and ramp type 2; each click also dims the other button.
    sw.getJumpButton().onClick();
    EXPECT_EQ ((int) node[lmv::sid::nodeType], 1);
    EXPECT_FALSE (sw.getJumpButton().isDimmed());
    EXPECT_TRUE (sw.getRampButton().isDimmed());
    sw.getRampButton().onClick();
    EXPECT_EQ ((int) node[lmv::sid::nodeType], 2);
    EXPECT_TRUE (sw.getJumpButton().isDimmed());
}

// A VOL lane in a window of its own; node (2, 0) = 40 between neighbours at (1, 0) and (3, 0).
struct PanelOnDesktop : LaneFixture, ::testing::Test
{
    // After a skip GoogleTest leaves out the test body but still runs TearDown(), which then
    // resets two null pointers.
    void SetUp() override
    {
        if (! ov::test::hasDisplay())
            GTEST_SKIP() << "needs a display";
        // Starting at y 300 leaves room on the screen above the window, where the 100 px panel
        // opens with its 16 px gap.
        window = std::make_unique<ov::test::TestWindow> (juce::Rectangle<int> (100, 300, 640, 100));
        container = std::make_unique<lmv::au::AuCon> (staffWithId (1), lumivar, context.laneContext);
        container->setBounds (0, 0, 640, 100);
        container->showControl (3);
        window->addAndMakeVisible (*container);
        auto& curve = lane().getCurve();
        curve.setNode (1, 0, 10, 2);
        // The tree of the edited node is kept so that tests can read what the panel writes into
        // it.
        node = curve.setNode (2, 0, 40, 2).getTree();
        curve.setNode (3, 0, 90, 1);
        lane().selectNode (lmv::Node (node));
    }

    void TearDown() override
    {
        // The window does not own the container it shows, so both are released here.
        container.reset();
        window.reset();
        ov::test::pumpFor (20); // the deferred deletion of a closed panel
    }

    // Dereferences the lane without a check, so the container must exist and hold lane 3.
    lmv::au::AuLane& lane() { return *container->getLane (3); }

    // Sends just the press, straight to the lane, at the centre of the tag; no release follows.
    void pressTag()
    {
        const auto tag = lane().getTag().getBounds();
        lane().mouseDown (ov::test::mouseAt (lane(), tag.getCentreX(), tag.getCentreY()));
    }

    std::unique_ptr<ov::test::TestWindow> window;
    std::unique_ptr<lmv::au::AuCon> container;
    juce::ValueTree node;
};

TEST_F (PanelOnDesktop, OpensAboveTheTagAsItsOwnWindow)
{
    pressTag();
    auto* panel = lane().getNodePanel();
    ASSERT_NE (panel, nullptr);
    EXPECT_TRUE (panel->isOnDesktop());
    EXPECT_TRUE (lane().getTag().isPressed());
    const auto tag = lane().getTag().getBounds().toNearestInt();
    // The panel is 100 by 100 px. Half its width is taken off the tag's centre to centre it, and
    // the gap of 16 plus the height of 100 is taken off the tag's top, so its bottom edge ends 16
    // px above the tag.
    EXPECT_EQ (panel->getScreenBounds(),
               juce::Rectangle<int> (lane().getScreenX() + tag.getCentreX() - 50, lane().getScreenY() + tag.getY() - 16 - 100, 100, 100));
    EXPECT_TRUE (juce::Desktop::getInstance().getNumComponents() >= 2);
}

TEST_F (PanelOnDesktop, PressAndReleaseOutsideSendOneEditAfterTheWatchStarts)
{
    pressTag();
    auto* panel = lane().getNodePanel();
    ASSERT_NE (panel, nullptr);
    // Turns null when the panel is deleted, which the raw pointer could not show.
    juce::Component::SafePointer<NodePanel> watched (panel);

    // The press that opened the panel, or any other within 500 ms, is not a click outside it.
    ov::test::clickOnScreen (*window, window->getScreenBounds().getBottomRight() - juce::Point<int> (20, 20));
    EXPECT_TRUE (lane().isNodePanelVisible());
    EXPECT_TRUE (sent().empty());

    // Waits for the panel's own flag, not for a fixed time; if it never comes, the assertion ends
    // the test before the second click.
    ASSERT_TRUE (ov::test::runUntil ([panel] { return panel->isWatchingMouse(); }));
    type (*panel, "77");
    ov::test::clickOnScreen (*window, window->getScreenBounds().getBottomRight() - juce::Point<int> (20, 20));

    // The press and the release both land outside the panel, yet they make one edit between them.
    ASSERT_EQ (sent().size(), 1u);
    EXPECT_EQ (sent()[0].method, "editCurve");
    // The edited node stands twice between its neighbours and once more at the end. The last
    // number of a node is its type less one: type 2 is sent as 1, and the type 1 of node (3, 0) as
    // 0.
    EXPECT_EQ (sent()[0].dataStr, "7;1;1,0,10,1;2,0,77,1;2,0,77,1;3,0,90,0;2:0,77,1");
    EXPECT_EQ (lane().getNodePanel(), nullptr);
    EXPECT_FALSE (lane().getTag().isPressed());
    EXPECT_TRUE (ov::test::runUntil ([&watched] { return watched == nullptr; })); // deleted after its handler
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    EXPECT_TRUE (focused == nullptr || ! focused->isShowing() || focused->getTopLevelComponent() == window.get());
}

TEST_F (PanelOnDesktop, ReturnCommitsAndTheSwitchRedrawsAtOnce)
{
    pressTag();
    auto* panel = lane().getNodePanel();
    ASSERT_NE (panel, nullptr);
    panel->getTypeSwitch().getJumpButton().onClick();
    EXPECT_EQ ((int) node[lmv::sid::nodeType], 1); // the lane paints from the same tree
    panel->getEditor().keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    ov::test::pumpFor (30);
    ASSERT_EQ (sent().size(), 1u);
    // The value was not typed, so 40 stays; the click on jump made the type 1, which is sent as 0.
    EXPECT_EQ (sent()[0].dataStr, "7;1;1,0,10,1;2,0,40,0;2,0,40,0;3,0,90,0;2:0,40,0");
    EXPECT_EQ (lane().getNodePanel(), nullptr);
}

TEST_F (PanelOnDesktop, InputWaitsWhileThePanelShowsAndASecondOpeningReplacesIt)
{
    pressTag();
    // Kept just to compare addresses; it must not be dereferenced once the panel is hidden.
    auto* first = lane().getNodePanel();
    lane().mouseDown (ov::test::mouseAt (lane(), 300, 50)); // ignored: no stroke starts
    lane().mouseUp (ov::test::mouseAt (lane(), 300, 50, 0));
    EXPECT_EQ (lane().getCurve().getTree().getNumChildren(), 3);

    lane().hideNodePanel();
    pressTag();
    EXPECT_NE (lane().getNodePanel(), nullptr);
    // No message loop runs between hiding and pressing again, so a deletion deferred to it is
    // still pending and the new panel cannot land on the old address. Hiding also sends no edit.
    EXPECT_NE (lane().getNodePanel(), first);
    EXPECT_TRUE (sent().empty());
}
} // namespace
