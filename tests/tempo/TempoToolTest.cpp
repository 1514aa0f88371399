// The tempo tool driven through the lane's mouse operations: drawing, erasing, restoring marks,
// its cursors and the erase shading.
#include "TempoFixture.h"

#include "products/lmv/editor/roll/ToolCursors.h"
#include "tests/ui/Render.h"

namespace
{
using ov::test::describe;
using ov::test::tempoPoint;
using Points = std::vector<juce::String>;
// Passed as an event's modifiers, this turns a press into erasing, whatever mode the tool is in.
// Gestures without it draw.
const auto rightButton = juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier);

// Each test plays mouse events into the scene's lane, then checks three things: the product's
// curve, the messages caught by the sender, and the tool's cursor or the lane's pixels.
struct TempoToolTest : ::testing::Test
{
    TempoToolTest()
    {
        // With chomp off the cursor test starts from the plain pencil. The tray test shows that a
        // fresh state has it on.
        scene.setTempoState (lmv::sid::chompMode, false);
        auto snapping = scene.product.tempoState().getSnapping().getTree();
        // With snapping off, the drawn and erased positions come from the pointer alone.
        snapping.setProperty (lmv::sid::enabled, false, nullptr);
    }

    juce::Image snapshot() { return scene.lane->createComponentSnapshot (scene.lane->getLocalBounds()); }

    // Must stay declared before the scene, which takes it in its initialiser. Members are
    // destroyed in reverse, so the sender also outlives the scene.
    ov::test::RecordingSender sender;
    ov::test::TempoScene scene { sender };
};

TEST_F (TempoToolTest, TheLeverRoundsTheDrawnTempo)
{
    struct Case { const char* lever; float pointer; const char* stored; };
    // T and the unknown letter X round to whole bpm. M rounds to halves: 119.6 doubled is 239.2,
    // so 239 and then 119.5, while 119.8 gives 239.6, 240 and 120. B keeps two decimals.
    const Case cases[] = {
        { "T", 119.6f, "120" }, { "X", 119.6f, "120" }, { "M", 119.6f, "119.5" }, { "M", 119.8f, "120" }, { "B", 119.637f, "119.64" },
    };
    for (const auto& c : cases)
    {
        // Leaves one node to describe in each pass. The sender is not cleared, so the count after
        // the loop covers all the clicks.
        scene.product.curve().clearPoints();
        scene.setTempoState (lmv::sid::togglePosition, c.lever);
        scene.gesture ({ scene.at (2, 0, c.pointer) });
        EXPECT_EQ (describe (scene.product.curve()), (Points { juce::String ("N@2,0=") + c.stored + " J" })) << c.lever << " " << c.pointer;
    }
    EXPECT_EQ (sender.of ("editTempoCurve").size(), std::size (cases)); // one message per click
}

TEST_F (TempoToolTest, AClickOutsideTheBarsStillSendsOneEditWithoutNodes)
{
    scene.gesture ({ { 1500.0f, 100.0f }, { 1550.0f, 120.0f } });
    EXPECT_EQ (scene.product.curve().getCore().getNumChildren(), 0);
    ASSERT_EQ (sender.sent.size(), 1u);
    // The argument is void, not an empty array; code handling this message must accept both forms
    // of edit.
    EXPECT_TRUE (sender.sent[0].args["edit"].isVoid());
}

TEST_F (TempoToolTest, ARightDragErasesBetweenTheExtremesReached)
{
    // One node lies just outside each end of the span and the other four lie on or inside it, so
    // both limits are tested.
    for (const auto& [bar, pos] : { std::pair { 2, 512 }, { 3, 0 }, { 4, 0 }, { 5, 0 }, { 5, 512 }, { 6, 0 } })
        scene.product.curve().putPoint (tempoPoint ("N", bar, pos, 100.0));
    // The drag turns back and is released at 4,0, yet everything from 3,0 to 5,512 goes, both ends
    // included. Using only the press and release points would spare the node at 3,0.
    scene.gesture ({ scene.at (5, 512, 50), scene.at (3, 0, 50), scene.at (4, 0, 50) }, rightButton);
    EXPECT_EQ (describe (scene.product.curve()), (Points { "N@2,512=100 J", "N@6,0=100 J" }));
    ASSERT_EQ (sender.sent.size(), 1u);
    EXPECT_EQ (sender.sent[0].method, "eraseTempoCurve");
    EXPECT_EQ (sender.sent[0].callback != nullptr, true);
}

TEST_F (TempoToolTest, ClickingAMutedMarkRestoresItAtOnceWithEitherButton)
{
    auto mark = tempoPoint ("M", 3, 0, 100.0, "J", "M", "3,0");
    mark.setProperty (lmv::sid::label, "q=100", nullptr);
    scene.product.curve().putPoint (mark);
    ASSERT_EQ (scene.lane->getMarkElems().size(), 1u);
    // Clicking the centre of the label's box makes the press hit the mark and not the bare lane.
    const auto box = scene.lane->getMarkElems()[0]->getBounds();
    EXPECT_EQ (box, juce::Rectangle<float> (320.0f, 200.0f, 100.0f, 20.0f));

    for (auto mods : { juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), rightButton })
    {
        sender.sent.clear();
        // Mutes the mark again for the second button. The tool's write is read back through this
        // same handle, so putPoint has to keep the node itself and not a copy.
        mark.setProperty (lmv::sid::muted, "M", nullptr);
        scene.lane->mouseDown (scene.event (box.getCentre(), mods));
        EXPECT_EQ (mark[lmv::sid::muted].toString(), "P"); // before any reply
        ASSERT_EQ (sender.sent.size(), 1u);
        // The comparison is on the whole text, so the order of the keys and the spacing count too.
        EXPECT_EQ (sender.sent[0].json(), R"({"playLinePoser": {"barId": -1, "pos": -1}, "mark": {"barId": 3, "pos": 0}})");
        scene.lane->mouseUp (scene.event (box.getCentre(), mods));
        EXPECT_EQ (sender.sent.size(), 1u); // no drawing or erasing started
        EXPECT_EQ (scene.product.curve().getCore().getNumChildren(), 1);
    }
}

TEST_F (TempoToolTest, CursorFollowsModeChompAndTheRightButton)
{
    auto& tool = *scene.tool;
    EXPECT_EQ (tool.cursorKind(), lmv::blackPencilCursor);
    scene.setTempoState (lmv::sid::chompMode, true);
    EXPECT_EQ (tool.cursorKind(), lmv::notchedPencilCursor);

    scene.lane->mouseDown (scene.event (scene.at (2, 0, 50), rightButton));
    EXPECT_EQ (tool.cursorKind(), lmv::eraserCursor);
    // The lane has to take over the new cursor at the press itself, without waiting for a mouse
    // move.
    EXPECT_EQ (scene.lane->getMouseCursor(), lmv::makeToolCursor (lmv::eraserCursor));
    scene.lane->mouseUp (scene.event (scene.at (2, 0, 50), rightButton));
    EXPECT_EQ (tool.cursorKind(), lmv::notchedPencilCursor);

    // Chomp is still on here, so this also shows that erase mode takes precedence over it.
    tool.setMode (lmv::TempoTool::erase);
    EXPECT_EQ (tool.cursorKind(), lmv::eraserCursor);
}

TEST_F (TempoToolTest, TheEraseSpanIsShadedWhileErasing)
{
    const juce::Point<int> inside (500, 40), outside (700, 40); // mid-beat, above the curve
    scene.lane->mouseDown (scene.event (scene.at (3, 0, 50), rightButton));
    scene.lane->mouseDrag (scene.event (scene.at (4, 512, 50), rightButton));
    auto during = snapshot();
    EXPECT_TRUE (ov::test::near (during.getPixelAt (outside.x, outside.y), juce::Colour (lmv::TempoLane::backgroundColour)));
    // 0x33 is an alpha of 51 out of 255, so the shade is black at 20 percent over the background.
    EXPECT_TRUE (ov::test::near (during.getPixelAt (inside.x, inside.y),
                                 juce::Colour (lmv::TempoLane::backgroundColour).overlaidWith (juce::Colour (0x33000000))))
        << std::hex << ov::test::argbAt (during, inside.x, inside.y);

    scene.lane->mouseUp (scene.event (scene.at (4, 512, 50), rightButton));
    EXPECT_TRUE (ov::test::near (snapshot().getPixelAt (inside.x, inside.y), juce::Colour (lmv::TempoLane::backgroundColour)));
    // The curve has no points, and an erase that removes nothing sends no message, unlike a
    // drawing gesture without nodes.
    EXPECT_TRUE (sender.sent.empty()); // nothing was erased
}

TEST_F (TempoToolTest, ThePlayLineIsAskedFor500MsAfterACommitAndNeverAfterTheProduct)
{
    scene.gesture ({ scene.at (2, 0, 100) });
    // Read after the gesture has returned, so the delay began slightly earlier. That is why the
    // check below allows 495 ms instead of 500.
    const auto sentAt = juce::Time::getMillisecondCounter();
    EXPECT_TRUE (scene.product.playLineRequests.empty());
    ASSERT_TRUE (ov::test::runUntil ([this] { return ! scene.product.playLineRequests.empty(); }));
    EXPECT_GE (scene.product.playLineRequests[0] - sentAt, 495u);

    // Lives outside the block because the callback holds a reference to it and a late call would
    // come after the block ends.
    int lateRequests = 0;
    {
        ov::test::RecordingSender otherSender;
        auto doomed = std::make_unique<ov::test::TempoScene> (otherSender);
        doomed->product.onPlayLineRequest = [&lateRequests] { ++lateRequests; };
        doomed->product.curve().putPoint (tempoPoint ("N", 2, 0, 100.0));
        // One erase and one drawing, so a request from either kind of commit would still be
        // waiting when the scene is destroyed.
        doomed->gesture ({ doomed->at (2, 0, 80) }, rightButton);
        doomed->gesture ({ doomed->at (3, 0, 80) });
        ASSERT_EQ (otherSender.sent.size(), 2u);
    }
    // Keeps messages running well past the 500 ms delay, so a request that survived its product
    // would show up in the count.
    ov::test::pumpFor (700);
    EXPECT_EQ (lateRequests, 0);
}
} // namespace
