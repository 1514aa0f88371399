// Drawing and erasing controller nodes with the mouse, and the one request each gesture sends.
#include "LaneFixture.h"

#include "products/lmv/curves/automation/AuCon.h"
#include "products/lmv/editor/lanes/SnapSettings.h"

namespace
{
using ov::test::LaneFixture;
using ov::test::mouseAt;
using Mods = juce::ModifierKeys;
using ov::test::volTab;

// Four bars of 160 px (1024 ticks at the default zoom); a VOL lane 100 px high for staff 1.
struct AuToolTest : LaneFixture, ::testing::Test
{
    // The ctrl source is shared by all users of SnapSettings. Fixing it to false keeps the real
    // keyboard out, so ctrl counts only when a test's mouse event carries it.
    AuToolTest()
    {
        lmv::SnapSettings::setCtrlHeldSource ([] { return false; });
        container.setSize (640, 100);
        container.showControl (volTab);
    }
    // An empty function takes the test's source out again, so later tests do not inherit it.
    ~AuToolTest() override { lmv::SnapSettings::setCtrlHeldSource ({}); }

    lmv::au::AuLane& lane() { return *container.getLane (volTab); }
    lmv::au::AuLaneTool& tool() { return *container.getTool (volTab); }

    // Presses at the first point, drags through the others and releases at the last. One point
    // makes a click without a drag; the list must not be empty.
    void stroke (std::initializer_list<juce::Point<float>> points, int mods = Mods::leftButtonModifier)
    {
        auto it = points.begin();
        lane().mouseDown (mouseAt (lane(), it->x, it->y, mods));
        for (++it; it != points.end(); ++it)
            lane().mouseDrag (mouseAt (lane(), it->x, it->y, mods));
        const auto last = *(points.end() - 1);
        // The release carries no mouse button but keeps shift and ctrl, so the modifiers do not
        // change in mid-gesture.
        lane().mouseUp (mouseAt (lane(), last.x, last.y, mods & ~(Mods::leftButtonModifier | Mods::rightButtonModifier)));
    }

    // Gives each node as bar,position=value/type in curve order, so one comparison covers
    // position, value, type and leftovers.
    juce::StringArray nodes()
    {
        juce::StringArray texts;
        for (const auto& n : lane().getCurve().getTree())
            texts.add (lmv::Poser::fromTree (n).toString() + "=" + n["val"].toString() + "/" + n["nodeType"].toString());
        return texts;
    }

    lmv::au::AuCon container { staffWithId (1), lumivar, context.laneContext };
};

TEST_F (AuToolTest, FastStrokeReplacesWhatLayBetweenItsNodes)
{
    auto curve = lane().getCurve();
    // The first four nodes lie between the two stroke points and must go, although no mouse event
    // comes near them. The node at bar 3, 768 lies behind the stroke and stays.
    for (const auto& [bar, pos] : { std::pair { 1, 512 }, { 2, 0 }, { 2, 512 }, { 3, 0 }, { 3, 768 } })
        curve.setNode (bar, pos, 10, 1);
    // x 10 is tick 64; x 400 is tick 2560, bar 3 at 512. y 50 is 63, y 20 is 107.
    stroke ({ { 10, 50 }, { 400, 20 } });
    EXPECT_EQ (nodes(), juce::StringArray ({ "1,64=63/2", "3,512=107/2", "3,768=10/1" }));

    const auto edits = lumivar.product.of ("editCurve");
    ASSERT_EQ (edits.size(), 1u);
    // After the two leading fields come the neighbour before the stroke (none, so empty), the
    // first and last drawn nodes, the neighbour after it, and then the drawn nodes grouped by bar,
    // with # between bars. The type is sent one lower than it is stored: 2 goes out as 1, and 1 as
    // 0.
    EXPECT_EQ (edits[0].dataStr, "7;1;;1,64,63,1;3,512,107,1;3,768,10,0;1:64,63,1#3:512,107,1");
    EXPECT_FALSE (tool().hasPendingEdit());
    EXPECT_EQ (lane().getSelectedNode()->getPoser(), lmv::Poser (3, 512));
}

TEST_F (AuToolTest, ModifiersChooseTypeAndSnapping)
{
    struct Case
    {
        const char* name;
        int mods;
        const char* node;
    };
    // x 31 is tick 198: the sixteenth grid puts it at 192.
    const Case cases[] = {
        { "plain: ramp on the grid", Mods::leftButtonModifier, "1,192=63/2" },
        { "shift: jump on the tick", Mods::leftButtonModifier | Mods::shiftModifier, "1,198=63/1" },
        { "ctrl: ramp on the tick", Mods::leftButtonModifier | Mods::ctrlModifier, "1,198=63/2" },
        { "shift wins over ctrl", Mods::leftButtonModifier | Mods::shiftModifier | Mods::ctrlModifier, "1,198=63/1" },
    };
    for (const auto& c : cases)
    {
        // Nodes at 192 and 198 would otherwise pile up from case to case.
        staffWithId (1).clearCurves();
        stroke ({ { 31, 50 } }, c.mods);
        EXPECT_EQ (nodes(), juce::StringArray (c.node)) << c.name;
    }
}

TEST_F (AuToolTest, StrokeStopsAtTheScoreEndAndOutsideTheScore)
{
    // The last position is tick 3584, or x 560, so the part of the stroke beyond it collapses into
    // one node at bar 4, 512.
    score.setLastPoser ({ 4, 512 });
    // x 500 is bar 4 at 128; x 630 and 900 lie past the last position.
    stroke ({ { 500, 50 }, { 630, 50 }, { 900, 50 } });
    EXPECT_EQ (nodes(), juce::StringArray ({ "4,128=63/2", "4,512=63/2" }));
    // Nothing lies before or after the stroke, so both neighbour fields are empty; nodes of the
    // same bar are joined by | and the bar is named once.
    EXPECT_EQ (lumivar.product.of ("editCurve").at (0).dataStr, "7;1;;4,128,63,1;4,512,63,1;;4:128,63,1|512,63,1");
}

TEST_F (AuToolTest, ReleaseWithoutGestureSendsNothing)
{
    // No button flag is set, so this press starts no gesture.
    lane().mouseDown (mouseAt (lane(), 10, 50, 0));
    lane().mouseUp (mouseAt (lane(), 10, 50, 0));
    stroke ({ { -50, 50 } }); // before the score: the edit is sent without nodes
    // One request for both gestures together: the first sent none, the second an edit without
    // nodes.
    ASSERT_EQ (sent().size(), 1u);
    EXPECT_EQ (sent()[0].dataStr, "7;1;");
}

TEST_F (AuToolTest, RightSweepErasesAndSendsOneEraseRequest)
{
    struct Case
    {
        const char* name;
        std::initializer_list<int> ticks; // global ticks of nodes, value 30 each
        float fromX, toX;
        const char* dataStr;
        int left;
    };
    // x 100 to 300 covers ticks 640 to 1920 and takes the nodes at 1024 and 1536, so the request
    // names the survivors at bars 1 and 3. When the curve's first node is swept too, it is still
    // named on the left, but with 0 in place of 1. A sweep that meets no node still sends a
    // request, with no range in it.
    const Case cases[] = {
        { "between survivors", { 0, 1024, 1536, 2048 }, 100, 300, "7;1;1,0,30:1:3,0,30:1", 2 },
        { "from the first node", { 0, 512, 2048 }, 0, 100, "7;1;1,0,30:0:3,0,30:1", 1 },
        { "nothing swept", { 0 }, 300, 400, "7;1;", 1 },
    };
    for (const auto& c : cases)
    {
        staffWithId (1).clearCurves();
        // Emptied for each case, so that the size of 1 below counts this sweep alone.
        lumivar.product.sent.clear();
        for (int t : c.ticks)
            lane().getCurve().setNode (t / 1024 + 1, t % 1024, 30, 2);
        // Selects the first node so that its tag is up before the sweep. The tag must be hidden
        // afterwards even where that node survives.
        lane().selectNode (*lane().getCurve().findFirstAtOrAfter ({ 1, 0 }));
        stroke ({ { c.fromX, 50 }, { c.toX, 50 } }, Mods::rightButtonModifier);
        EXPECT_EQ (nodes().size(), c.left) << c.name;
        ASSERT_EQ (sent().size(), 1u) << c.name;
        EXPECT_EQ (sent()[0].method, "eraseCurve");
        EXPECT_EQ (sent()[0].dataStr, c.dataStr) << c.name;
        EXPECT_FALSE (lane().getTag().isShown());
        EXPECT_EQ (tool().cursorKind(), 4); // back to drawing
    }
}

TEST_F (AuToolTest, HoverLightsTheTagAndSetsTheHandCursor)
{
    lane().getCurve().setNode (2, 0, 64, 2);
    // The node is at x 160 and its value near y 50, so y 90 is far below the tag: being close in x
    // is enough to show it, but not to hover it.
    lane().mouseMove (mouseAt (lane(), 160, 90, 0));
    EXPECT_TRUE (lane().getTag().isShown());
    EXPECT_FALSE (lane().getTag().isHovered());
    EXPECT_EQ (tool().cursorKind(), 4);
    // Read after the first move, because that move is what selects the node and puts the tag in
    // place.
    const auto tag = lane().getTag().getBounds();
    lane().mouseMove (mouseAt (lane(), tag.getCentreX(), tag.getCentreY(), 0));
    EXPECT_TRUE (lane().getTag().isHovered());
    EXPECT_EQ (tool().cursorKind(), 8);
}
} // namespace
