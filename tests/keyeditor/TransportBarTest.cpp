// The main toolbar's transport bar: what each readout shows of the TRANSPORT tree and the score's
// tempo curve, and what the play button asks of the product.
#include "RecordingLumivar.h"
#include "TestSupport.h"

#include "../gadgets/Mouse.h"

#include "products/lmv/editor/shell/MainToolbar.h"
#include "products/lmv/state/ScoreIds.h"

namespace
{
class TransportBarTest : public ::testing::Test
{
protected:
    TransportBarTest() { product.loadSuiteScore(); }

    void setTime (const juce::var& ms) { product.transport.getTree().setProperty (lmv::sid::timeMillis, ms, nullptr); }

    ov::test::ScopedTempHome home;
    ov::test::RecordingLumivar product { home.path().getChildFile ("prefs.xml") };
    juce::ValueTree keyEditorState { lmv::sid::KEY_EDITOR_STATE };
};

TEST (TransportTime, FormatsMinutesSecondsAndHundredths)
{
    // Fractions are cut off, not rounded: 83450 ms is 1 minute, 23 seconds and 450 ms, shown as 45
    // hundredths, while 59999 stays below the full minute and 9 ms shows as zero. Minutes may take
    // a third digit, and a negative time gives the dash.
    const std::pair<int, const char*> cases[] = {
        { 83450, "01:23:45" }, { 0, "00:00:00" }, { 6000000, "100:00:00" }, { 59999, "00:59:99" }, { 9, "00:00:00" }, { -1, "-" },
    };
    for (const auto& [ms, text] : cases)
        EXPECT_EQ (lmv::formatTransportTime (ms), text) << ms;
}

TEST_F (TransportBarTest, TimeDisplayFollowsTimeMillisAndShowsADashWithoutIt)
{
    lmv::TimeDisplay display (product.transport);
    EXPECT_EQ (display.getText(), "-");
    setTime (83450);
    EXPECT_EQ (display.getText(), "01:23:45");
    product.transport.getTree().removeProperty (lmv::sid::timeMillis, nullptr);
    EXPECT_EQ (display.getText(), "-");
}

TEST_F (TransportBarTest, PoserDisplayShowsBarBeatAndTicksOfThePlayLine)
{
    auto tree = product.transport.getTree();
    tree.setProperty (lmv::sid::playLineMeter, "3/4", nullptr);
    product.transport.setPlayLinePoser ({ 7, 700 });
    lmv::PoserDisplay display (product.transport); // computes at once
    // In 3/4 a beat has 256 ticks, so 700 is two whole beats (512) and 188 ticks: the third beat,
    // as beats count from 1 and ticks from 0.
    EXPECT_EQ (std::make_tuple (display.getBar(), display.getBeat(), display.getTicks()), std::make_tuple (7, 3, 188));

    product.transport.setPlayLinePoser ({ 2, 1023 });
    tree.setProperty (lmv::sid::playLineMeter, "4/4", nullptr);
    // 1023 is 3 * 256 + 255, the last tick of the fourth beat.
    EXPECT_EQ (std::make_tuple (display.getBar(), display.getBeat(), display.getTicks()), std::make_tuple (2, 4, 255));

    // A meter without ticks per beat.
    tree.setProperty (lmv::sid::playLineMeter, "4/0", nullptr);
    // With 0 below the line the position cannot be split into beats, so beat and ticks read 0
    // while the bar still shows.
    EXPECT_EQ (std::make_tuple (display.getBar(), display.getBeat(), display.getTicks()), std::make_tuple (2, 0, 0));
}

TEST_F (TransportBarTest, PlayButtonSendsPlayOrStopAndItsColourFollowsPlayStatusOnly)
{
    lmv::PlayButton button (product.transport, product);
    button.setBounds (0, 0, 40, 26);
    const auto body = [&button] { return ov::test::pixelOf (button, 3, 20); };
    EXPECT_EQ (body(), juce::Colour (0xff7ec4e0));

    button.mouseDown (ov::test::mouseAt (button, { 10, 10 }));
    product.transport.markPlaying();
    EXPECT_TRUE (button.isShownPlaying());
    EXPECT_EQ (body(), juce::Colour (0xff009640));
    // The first press was recorded and started nothing, so the test has marked the transport as
    // playing itself; this second press therefore sends stop (4) where the first sent play (3).
    button.mouseDown (ov::test::mouseAt (button, { 10, 10 }));
    product.transport.markStopped();
    EXPECT_EQ (product.transportActions, (std::vector<int> { 3, 4 }));
    EXPECT_FALSE (button.isShownPlaying());
    EXPECT_EQ (body(), juce::Colour (0xff7ec4e0));
}

TEST_F (TransportBarTest, TempoDisplayFollowsThePlayLineAndTheCurve)
{
    auto curve = product.score.getTempoCurve();
    // Without points the curve has its start level alone, shown to one decimal: 92.26 becomes
    // 92.3.
    curve.clearPoints();
    curve.setStartLevel (92.26);
    product.transport.setPlayLinePoser ({ 2, 0 });
    lmv::TempoDisplay display (product.transport, product.score);
    EXPECT_EQ (display.getText(), "92.3");

    // A point before the play line counts once it is added; the play line's time moving re-reads it.
    juce::ValueTree point (lmv::sid::CURVEPOINT);
    point.setProperty (lmv::sid::barId, 1, nullptr).setProperty (lmv::sid::pos, 0, nullptr).setProperty (lmv::sid::val, 120.0, nullptr);
    curve.putPoint (point);
    EXPECT_EQ (display.getText(), "120.0");
    // The value is changed inside the curve's tree, past the curve's own methods, and the display
    // must still notice.
    curve.getCore().getChild (0).setProperty (lmv::sid::val, 66.0, nullptr);
    EXPECT_EQ (display.getText(), "66.0");
    curve.clearPoints();
    EXPECT_EQ (display.getText(), "92.3");
}

TEST_F (TransportBarTest, ToolbarLaysOutTheEditToolsThenTheFourReadouts)
{
    lmv::MainToolbar toolbar (keyEditorState, product.transport, product);
    toolbar.setBounds (100, 0, 800, 30);
    auto& bar = toolbar.getTransportBar();
    EXPECT_EQ (toolbar.getEditToolbar().getBounds(), juce::Rectangle<int> (0, 0, 204, 30));
    // The edit tools take 204, a gap of 2 follows, and the transport bar gets the rest: 800 - 206
    // = 594. The toolbar's own x of 100 plays no part, since child bounds count from the parent.
    EXPECT_EQ (bar.getBounds(), juce::Rectangle<int> (206, 0, 594, 30));
    const juce::Component* readouts[] = { &bar.getPlayButton(), &bar.getPoserDisplay(), &bar.getTimeDisplay(), &bar.getTempoDisplay() };
    // Each readout starts 2 after the one before it ends: 0 + 40 + 2 = 42, then 42 + 110 + 2 =
    // 154, then 266. The height of 26 is 30 less 2 above and below.
    const int xs[] = { 0, 42, 154, 266 }, widths[] = { 40, 110, 110, 60 };
    for (size_t i = 0; i < std::size (readouts); ++i)
        EXPECT_EQ (readouts[i]->getBounds(), juce::Rectangle<int> (xs[i], 2, widths[i], 26)) << i;

    setTime (83450);
    product.transport.getTree().setProperty (lmv::sid::playLineMeter, "3/4", nullptr);
    product.transport.setPlayLinePoser ({ 7, 700 });
    ov::test::writeSnapshot (toolbar.createComponentSnapshot (toolbar.getLocalBounds(), true, 3.0f), "main-toolbar.png");
}
} // namespace
