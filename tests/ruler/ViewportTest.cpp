// The editor's horizontal camera: scroll clamping, the scroll bar, and the play and hit-point
// lines it draws over the lanes.
#include "RulerFixture.h"

#include "products/lmv/editor/shell/EditorViewportController.h"
#include "products/lmv/state/ScoreIds.h"

namespace
{
using lmv::viewport::EditorViewportController;
// Pixels are compared with these exactly, so a change of colour or opacity in the drawing must be
// repeated here.
const juce::Colour playLine (0xff17c714), hitPointLine (0xff000000);

/** A score of equal 4/4 bars adding up to the given length, and the controller over it. */
struct Viewport : ::testing::Test
{
    // Bars get ids from 1 and 1024 ticks, the last one what is left: 10000 gives nine full bars
    // and one of 784. A length of 0 makes no bars. Bars already in the score are not removed, so a
    // second call needs an emptied list.
    void makeScore (int totalTicks)
    {
        for (int id = 1; totalTicks > 0; ++id, totalTicks -= 1024)
        {
            product.score.getOrCreateBar (id);
            product.score.setBarLength (id, std::min (totalTicks, 1024));
        }
        controller = std::make_unique<EditorViewportController> (product.transport, context, product);
        // The expected scroll values rest on this width: 1000 of the 1020 px count as the view,
        // which is 6400 ticks at zoom 0.15625.
        controller->setSize (1020, 300);
    }

    float scroll() const { return (float) camera[lmv::sid::scrollX]; }
    // Draws the whole controller afresh on each call, so it shows the state of that moment. Alpha
    // 0 means that nothing was drawn at the point.
    juce::Colour pixel (int x, int y) { return controller->createComponentSnapshot (controller->getLocalBounds()).getPixelAt (x, y); }

    ov::test::RulerLumivar product;
    juce::ValueTree camera { lmv::sid::CAMERA_STATE };
    // Built from product and camera, so it has to be declared after them; the controller comes
    // last and is destroyed first.
    lmv::LaneContext context { product.score, camera, juce::ValueTree (lmv::sid::SNAP_SETTINGS) };
    std::unique_ptr<EditorViewportController> controller;
};

TEST_F (Viewport, ScrollStaysInsideTheScore)
{
    struct Case { const char* name; int length; float zoom, requested, expected; };
    // The furthest scroll is the score's length less the visible ticks, and never below 0: 10000 -
    // 6400 = 3600, or 10000 - 3200 = 6800 at double zoom. A score of 5000 fits whole and stays at
    // 0.
    const Case cases[] = {
        { "shorter than the view", 5000, 0.15625f, 2000.0f, 0.0f },
        { "clamped to the last full view", 10000, 0.15625f, 9000.0f, 3600.0f },
        { "inside", 10000, 0.15625f, 1000.0f, 1000.0f },
        { "negative", 10000, 0.15625f, -50.0f, 0.0f },
        { "zoomed in shows less", 10000, 0.3125f, 9000.0f, 6800.0f },
        { "no bars", 0, 0.15625f, 500.0f, 0.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Bars and camera properties from the previous case would otherwise carry over into this
        // one.
        product.score.getBarList().removeAllChildren (nullptr);
        camera.removeAllProperties (nullptr);
        makeScore (c.length);
        // Zoom comes before scroll because the scroll limit depends on it.
        controller->setZoomX (c.zoom);
        controller->setScrollX (c.requested, true);
        EXPECT_FLOAT_EQ (scroll(), c.expected);
        // The camera and the scroll bar must agree after clamping, not just the camera.
        EXPECT_DOUBLE_EQ (controller->getScrollBar().getCurrentRangeStart(), c.expected);
    }
}

TEST_F (Viewport, ZoomingOutClampsTheScrollBack)
{
    makeScore (10000);
    controller->setZoomX (0.3125f);
    controller->setScrollX (6800.0f, true);
    EXPECT_FLOAT_EQ (scroll(), 6800.0f);
    // Zooming out doubles the visible ticks from 3200 to 6400, so the limit falls to 3600 and the
    // old 6800 has to be pulled back without a call to setScrollX.
    controller->setZoomX (0.15625f);
    EXPECT_FLOAT_EQ (scroll(), 3600.0f);
}

TEST_F (Viewport, TheScrollBarShowsTheVisibleTicksAndStepsAQuarterOfThem)
{
    makeScore (10000);
    int changes = 0;
    controller->onViewChanged = [&changes] { ++changes; };
    controller->setScrollX (1000.0f, true);
    auto& bar = controller->getScrollBar();
    EXPECT_DOUBLE_EQ (bar.getMaximumRangeLimit(), 10000.0);
    EXPECT_DOUBLE_EQ (bar.getCurrentRangeSize(), 6400.0);
    EXPECT_EQ (changes, 1);

    // A step of the bar moves the view by a quarter of what it shows, and goes through the clamp.
    bar.moveScrollbarInSteps (1, juce::sendNotificationSync);
    // A quarter of 6400 is 1600, so 1000 becomes 2600. Three more steps would reach 7400, which
    // the clamp cuts to 3600.
    EXPECT_FLOAT_EQ (scroll(), 2600.0f);
    bar.moveScrollbarInSteps (3, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (scroll(), 3600.0f);
    // One call for each of the three moves: clamping the last one does not report a second change.
    EXPECT_EQ (changes, 3);
    EXPECT_EQ (controller->getRuler().getBounds(), juce::Rectangle<int> (0, 0, 1020, 40));
    EXPECT_EQ (bar.getBounds(), juce::Rectangle<int> (0, 280, 940, 20));
}

TEST_F (Viewport, HitPointLinesAreDrawnInsideTheViewOnly)
{
    makeScore (10000);
    // At zoom 0.15625 a 1024-tick bar is 160 px: bar 1 at 0, bar 7 at 960, bar 8 at 1120.
    struct Case { const char* name; int bar, pos; float scrollTicks; int x; bool drawn; };
    // With 64 ticks of scroll, bar 1 lies at -10 px. With -6522 it lies at 1019.06 px, in the last
    // column of the 1020.
    const Case cases[] = {
        { "at x = 0", 2, 0, 1024.0f, 0, true },
        { "left of the view", 1, 0, 64.0f, 0, false },
        { "last pixel of the view", 1, 0, -6522.0f, 1019, true },
        { "inside", 2, 512, 0.0f, 240, true },
        { "bar not in the score", 99, 0, 0.0f, 0, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        product.score.getHitPointList().clear();
        juce::ValueTree hp (lmv::sid::HITPOINT);
        hp.setProperty (lmv::sid::barId, c.bar, nullptr).setProperty (lmv::sid::pos, c.pos, nullptr);
        product.score.getHitPointList().add (hp);
        // Written straight to the camera, past the clamp of setScrollX, which would turn the
        // negative scroll into 0.
        camera.setProperty (lmv::sid::scrollX, c.scrollTicks, nullptr);
        EXPECT_EQ (pixel (c.x, 150) == hitPointLine, c.drawn);
    }
}

TEST_F (Viewport, ADelayedPlayLineWaitsAtTheStartWhileTheDelayedPositionIsBehind)
{
    makeScore (10000);
    product.transport.setPlayLinePoser ({ 3, 0 }); // 320 px
    // Called after the play line is at bar 3, since the position at this moment becomes the start
    // that a delayed line waits at.
    product.transport.markPlaying();                // started from bar 3
    product.transport.getTree().setProperty (lmv::sid::playLineDelayMillis, 1000, nullptr);

    struct Case { const char* name; lmv::Poser line; int greenAt, faintAt; };
    // Bar 2 is at 160 px, bar 3 at 320 and bar 4 at 480. While the delayed position is before bar
    // 3, the green line stays at 320 and a faint one shows at 160; -1 means that no faint line is
    // looked for.
    const Case cases[] = {
        { "delayed line behind the start", { 2, 0 }, 320, 160 },
        { "caught up", { 4, 0 }, 480, -1 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        product.transport.setPlayLinePoser (c.line);
        EXPECT_EQ (pixel (c.greenAt + 1, 150), playLine);
        if (c.faintAt >= 0)
        {
            EXPECT_NE (pixel (c.faintAt + 1, 150).getAlpha(), 0);
        }
        // The place where the other case has its green line must be empty, so a line left behind
        // or drawn twice fails.
        EXPECT_EQ (pixel (c.line == lmv::Poser (2, 0) ? 481 : 321, 150).getAlpha(), 0);
    }

    // The delay of 1000 ms is still set in the tree, so it is the stopped state that lets the line
    // go straight to bar 2.
    product.transport.markStopped();
    product.transport.setPlayLinePoser ({ 2, 0 });
    EXPECT_EQ (pixel (161, 150), playLine) << "stopped: no delay applies";
    EXPECT_EQ (pixel (321, 150).getAlpha(), 0);
}
} // namespace
