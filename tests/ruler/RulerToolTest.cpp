// The ruler's gestures: scrubbing to beats, zooming around the pressed tick, the play-from button
// and where a press lands.
#include "RulerFixture.h"

#include "products/lmv/editor/roll/ToolCursors.h"
#include "products/lmv/state/ScoreIds.h"

namespace
{
using lmv::ruler::RulerHit;
using lmv::ruler::RulerTool;
using ov::test::zoom;

// Gives the ruler x of a tick counted from the start of the score, right while the ruler is
// scrolled to 0. The zoom is 0.15625 px a tick, so a 4/4 bar of 1024 ticks is 160 px wide.
float xOf (int globalTicks) { return (float) globalTicks * zoom; }

// Records the ruler's messages and applies none, so a test can drag on while the zoom it started
// from stays put.
struct ZoomRequests : lmv::ruler::RulerMsgListener
{
    void handleMessage (const lmv::ruler::RulerMsg& m) override { received.push_back (m); }
    std::vector<lmv::ruler::RulerMsg> received;
};

using RulerTools = ov::test::RulerFixture;

TEST_F (RulerTools, ALowerStripClickScrubsToTheBeatOfItsBar)
{
    // barStart is the bar's first tick in the score and pos the tick inside it; their sum is where
    // the click goes. A 4/4 beat is 256 ticks, so 600 becomes 512. A 6/8 bar snaps to 128, so 300
    // becomes 256 and 640, already 5 * 128, stays.
    struct Case { const char* name; int barStart, pos; bool ctrl; lmv::Poser expected; };
    const Case cases[] = {
        { "third beat of a 4/4 bar", 0, 600, false, { 1, 512 } },
        { "6/8 snaps to eighths", 2048, 300, false, { 3, 256 } },
        { "6/8 on an eighth stays", 2048, 640, false, { 3, 640 } },
        { "Ctrl gives the raw tick", 0, 600, true, { 1, 600 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Emptied for each case, or the count of one setPlayLinePos below would include the
        // earlier clicks.
        product.recorder.sent.clear();
        click ({ xOf (c.barStart + c.pos), 30.0f }, c.ctrl ? juce::ModifierKeys::ctrlModifier : 0);
        // One click moves both the play line and the play-from position, but a single
        // setPlayLinePos goes out.
        EXPECT_EQ (product.transport.getPlayLinePoser(), c.expected);
        EXPECT_EQ (product.transport.getPlayFromPoser(), c.expected);
        ASSERT_EQ (product.recorder.of ("setPlayLinePos").size(), 1u);
        EXPECT_EQ (product.recorder.of ("setPlayLinePos")[0].dataStr(), c.expected.toString());
        EXPECT_EQ (ruler->getTool().getMode(), RulerTool::Idle);
    }
}

TEST_F (RulerTools, PositionsOutsideTheBarsNeitherScrubNorPreview)
{
    scrollTo (-400.0f); // the first bar starts 62.5 px into the ruler
    // The score is fifteen 4/4 bars and one 6/8 bar of 768 ticks. The 400 ticks of negative scroll
    // push its end right too, to 16528 * 0.15625 = 2582.5 px.
    const auto end = xOf (400 + 15 * 1024 + 768);
    // One x lies before the first bar (10 is left of 62.5), the other 5 px after the last.
    for (const auto x : { 10.0f, end + 5.0f })
    {
        SCOPED_TRACE (x);
        click ({ x, 30.0f });
        ruler->getTool().hover (eventAt ({ x, 30.0f }));
        EXPECT_FALSE (ruler->getPlayFromButton().isPreviewing());
    }
    EXPECT_TRUE (product.recorder.of ("setPlayLinePos").empty());
}

TEST_F (RulerTools, ADragInTheUpperStripAsksForZoomAroundThePressedTick)
{
    ZoomRequests listener;
    ruler->addListener (&listener);
    scrollTo (1000.0f);
    const juce::Point<float> at { 100.0f, 10.0f };
    press (at);
    EXPECT_EQ (ruler->getTool().getMode(), RulerTool::Zoom);
    // The third argument is where the press began. The zoom follows the vertical distance from it,
    // and the 3 px sideways must change neither the reported x nor the tick.
    ruler->mouseDrag (eventAt (at.translated (3.0f, 40.0f), {}, at));
    ruler->mouseDrag (eventAt (at.translated (0.0f, -100.0f), {}, at));
    ruler->mouseUp (eventAt (at.translated (0.0f, -100.0f), {}, at));

    // Two drags give two requests; the press and the release add none.
    ASSERT_EQ (listener.received.size(), 2u);
    // A pixel of vertical drag is worth 0.005: 40 down gives 0.15625 + 0.2, and 100 up gives
    // 0.15625 - 0.5.
    EXPECT_FLOAT_EQ (listener.received[0].zoomX, 0.35625f);
    EXPECT_FLOAT_EQ (listener.received[1].zoomX, -0.34375f); // the key editor clamps it
    for (const auto& m : listener.received)
    {
        // The anchor is the tick under the press: 100 / 0.15625 + 1000 = 1640. It is the same in
        // both requests, so the receiver can keep that tick at x.
        EXPECT_FLOAT_EQ (m.tick, 100.0f / zoom + 1000.0f);
        EXPECT_FLOAT_EQ (m.x, 100.0f);
        EXPECT_EQ (m.type, 0);
    }
    EXPECT_EQ (ruler->getTool().getMode(), RulerTool::Idle);
    EXPECT_TRUE (product.recorder.sent.empty());
}

TEST_F (RulerTools, WhereAPressLands)
{
    // Bar 2 starts at tick 1024, so the label begins at 160 px; the cases below put its right edge
    // at 260, which no longer belongs to it.
    addHitPoint (0, 2, 0, "Intro");
    product.transport.setPlayFromPoser ({ 1, 0 });
    struct Case { float x, y; RulerHit::Kind kind; };
    // For a press, y = 20 is already the lower strip, whereas hovering and the cursor still count
    // it as the upper one.
    const Case cases[] = {
        { 5.0f, 10.0f, RulerHit::UpperStrip },
        { 5.0f, 19.9f, RulerHit::UpperStrip },
        { 50.0f, 20.0f, RulerHit::LowerStrip },
        { 0.0f, 21.0f, RulerHit::PlayFromButton },  // left and top edges belong to the button
        { 17.9f, 38.9f, RulerHit::PlayFromButton },
        { 18.0f, 30.0f, RulerHit::LowerStrip },      // its right edge does not
        { 160.0f, 28.0f, RulerHit::HitPointLabel },
        { 259.0f, 39.0f, RulerHit::HitPointLabel },
        { 260.0f, 30.0f, RulerHit::LowerStrip },
    };
    for (const auto& c : cases)
    {
        const auto hit = ruler->hitTestAt (c.x, c.y);
        EXPECT_EQ (hit.kind, c.kind) << c.x << "," << c.y;
        // The label pointer is set for a label hit and null for the other kinds, so check the kind
        // before using it.
        EXPECT_EQ (hit.label != nullptr, c.kind == RulerHit::HitPointLabel) << c.x << "," << c.y;
    }
}

TEST_F (RulerTools, ThePlayFromButtonPlaysFromItsPositionOrStops)
{
    product.transport.setPlayFromPoser ({ 2, 256 });
    // Put away from the play-from position on purpose: a button that started from the play line
    // would send bar 5 instead of bar 2, 256.
    product.transport.setPlayLinePoser ({ 5, 0 });
    const auto button = ruler->getPlayFromButton().getBounds();
    EXPECT_FLOAT_EQ (button.getX(), xOf (1024 + 256));

    click (button.getCentre());
    ASSERT_EQ (product.recorder.of ("transport").size(), 1u);
    const auto play = product.recorder.of ("transport")[0].args;
    EXPECT_EQ (play["transportAction"].toString(), "PlayFrom");
    EXPECT_EQ (lmv::Poser ((int) play["barId"], (int) play["pos"]), lmv::Poser (2, 256)) << "not from the play line";
    EXPECT_EQ (ruler->getTool().getMode(), RulerTool::Idle);

    // The play click alone is not relied on to change the state; the transport is told that
    // playback runs, which turns the button into a stop button.
    product.transport.markPlaying();
    EXPECT_TRUE (ruler->getPlayFromButton().isPlaying());
    product.recorder.sent.clear();
    click (button.getCentre());
    ASSERT_EQ (product.recorder.of ("transport").size(), 1u);
    EXPECT_EQ (product.recorder.of ("transport")[0].args["transportAction"].toString(), "Stop");
    EXPECT_FALSE (ruler->getPlayFromButton().isPlaying());
    ov::test::pumpFor (600); // the stop's two re-sends run before the test ends
}

TEST_F (RulerTools, HoverPreviewsTheBeatUnlessItIsThePlayFromPositionOrAModifierIsHeld)
{
    product.transport.setPlayFromPoser ({ 1, 512 });
    auto& button = ruler->getPlayFromButton();
    struct Case { const char* name; float x, y; int mods; bool previewing; };
    const Case cases[] = {
        { "a beat in the lower strip", xOf (300), 30.0f, 0, true },
        { "y = 20 counts as upper", xOf (300), 20.0f, 0, false },
        { "Shift held", xOf (300), 30.0f, juce::ModifierKeys::shiftModifier, false },
        { "Ctrl held", xOf (300), 30.0f, juce::ModifierKeys::ctrlModifier, false },
    };
    for (const auto& c : cases)
    {
        // At x = 300 ticks the beat is 256, not the play-from beat 512, so strip and modifiers
        // alone decide these cases.
        ruler->getTool().hover (eventAt ({ c.x, c.y }, c.mods));
        EXPECT_EQ (button.isPreviewing(), c.previewing) << c.name;
    }

    // On the play-from beat itself no green outline covers the button's dark right edge.
    const auto rightEdge = juce::roundToInt (xOf (512) + 18.0f) - 1;
    ruler->getTool().hover (eventAt ({ xOf (600), 30.0f }));
    // Still previewing, although tick 600 snaps to the play-from beat 512. The flag does not tell
    // the two situations apart, so the test looks at a pixel for the outline.
    EXPECT_TRUE (button.isPreviewing());
    EXPECT_NE (ruler->createComponentSnapshot (ruler->getLocalBounds()).getPixelAt (rightEdge, 30), juce::Colour (0xff95c11f));
    ruler->getTool().hover (eventAt ({ xOf (300), 30.0f }));
    // Tick 256 is at 40 px; x = 48 on row 21 lies on the top edge of the previewed button, where
    // the outline must show.
    const auto outlineTop = juce::roundToInt (xOf (256) + 8.0f);
    EXPECT_EQ (ruler->createComponentSnapshot (ruler->getLocalBounds()).getPixelAt (outlineTop, 21), juce::Colour (0xff95c11f));
}

TEST (RulerCursor, PencilOnlyBelowTheUpperStripWithShift)
{
    EXPECT_EQ (RulerTool::cursorKindAt (30.0f, true), lmv::zigzagPencilCursor);
    EXPECT_EQ (RulerTool::cursorKindAt (30.0f, false), lmv::normalCursor);
    // The upper strip includes y = 20, so Shift changes nothing there.
    EXPECT_EQ (RulerTool::cursorKindAt (20.0f, true), lmv::normalCursor);
}
} // namespace
