// What the automation and velocity lanes draw, probed pixel by pixel, and a snapshot of a pan
// lane and a velocity lane under a piano roll for people to look at.
#include "LaneFixture.h"
#include "TestSupport.h"
#include "tests/ui/Render.h"

#include "products/lmv/curves/automation/AutomationLane.h"
#include "products/lmv/curves/velocity/VelocityLane.h"
#include "products/lmv/editor/lanes/RoundEven.h"
#include "products/lmv/editor/roll/RollPort.h"
#include "products/lmv/model/TrackStyleSvc.h"
#include "products/lmv/state/ScoreIds.h"

namespace
{
using ov::test::LaneFixture;
namespace sid = lmv::sid;
using ov::test::volTab;
using ov::test::panTab;

juce::ValueTree wingNode (int val, int type, int dist)
{
    juce::ValueTree node (sid::NODE);
    node.setProperty (sid::val, val, nullptr).setProperty (sid::nodeType, type, nullptr).setProperty (sid::dist, dist, nullptr);
    return node;
}

/** The lane alone on a transparent image, so anything it draws shows as alpha. */
juce::Image render (juce::Component& c) { return c.createComponentSnapshot (c.getLocalBounds(), true, 1.0f); }

// Four bars of 160 px, lanes 640 x 100; grid lines fall on multiples of 40 px, so probes avoid them.
struct LanePaint : LaneFixture, ::testing::Test
{
    lmv::au::AuLane& lane (int tab)
    {
        automation = std::make_unique<lmv::AutomationLane> (staffWithId (1), lumivar, context.laneContext);
        automation->setSize (640, 100);
        automation->getContainer().showControl (tab);
        return *automation->getContainer().getLane (tab);
    }

    std::unique_ptr<lmv::AutomationLane> automation;
};

TEST_F (LanePaint, FillRunsToTheBaselineOfTheController)
{
    struct Case
    {
        int tab;
        int probeY;
        bool filled;
    };
    // Two nodes at 127: the fill spans from the top down to the middle (pan) or the bottom (volume).
    const Case cases[] = { { panTab, 30, true }, { panTab, 75, false }, { volTab, 30, true }, { volTab, 75, true } };
    for (const auto& c : cases)
    {
        staffWithId (1).clearCurves();
        auto& l = lane (c.tab);
        l.getCurve().setNode (1, 0, 127, 2);
        l.getCurve().setNode (2, 0, 127, 2);
        EXPECT_EQ (render (l).getPixelAt (100, c.probeY).getAlpha() > 0, c.filled) << c.tab << " y " << c.probeY;
    }
}

TEST_F (LanePaint, CentreValueGetsTheLargeFaintMarker)
{
    struct Case
    {
        int value;
        bool faint;
    };
    for (const auto& c : { Case { 64, true }, Case { 70, false } })
    {
        staffWithId (1).clearCurves();
        auto& l = lane (panTab);
        l.getCurve().setNode (1, 512, c.value, 1); // x 80
        // 4 px below the centre: inside the 12 px marker, outside the 6 px one and the fill.
        EXPECT_EQ (render (l).getPixelAt (82, 54).getAlpha() > 0, c.faint) << c.value;
    }
}

TEST_F (LanePaint, WingsCarryTheCurveAcrossTheLane)
{
    // A left wing at 127 and no node: a dashed line at the top to the right edge, filled below.
    auto staff = staffWithId (1);
    staff.setLeftWingNode (7, wingNode (127, 1, 512));
    auto& withWing = lane (volTab);
    const auto image = render (withWing);
    EXPECT_GT (image.getPixelAt (300, 50).getAlpha(), 0);
    EXPECT_GT (image.getPixelAt (620, 50).getAlpha(), 0);

    // Neither wing nor node: grid and frame only.
    staff.removeLeftWingNode (7);
    EXPECT_EQ (render (lane (volTab)).getPixelAt (300, 50).getAlpha(), 0);

    // A plain node gets no marker and no edge leads into it.
    auto& plain = lane (volTab);
    plain.getCurve().setNode (1, 0, 20, 2);
    plain.getCurve().setNode (2, 512, 120, 0); // x 240, y 10
    plain.getCurve().setNode (3, 512, 20, 2);  // x 400
    const auto plainImage = render (plain);
    EXPECT_EQ (plainImage.getPixelAt (237, 10).getAlpha(), 0); // where its marker would be
    EXPECT_EQ (plainImage.getPixelAt (100, 51).getAlpha(), 0); // on a line from the first node
    EXPECT_GT (plainImage.getPixelAt (300, 36).getAlpha(), 0); // the ramp leaves from its point
}

TEST_F (LanePaint, CurveLeftOfTheViewStillReachesIntoIt)
{
    struct Case
    {
        const char* name;
        std::initializer_list<std::pair<int, int>> nodes; // bar and value, ramps at pos 0
        int probeX, probeY;
        bool filled;
    };
    // The view starts at bar 3 (x 0); values 127 and 0 are y 6 and 94.
    const Case cases[] = {
        { "all nodes before the view: their last level runs on", { { 1, 10 }, { 2, 127 } }, 300, 30, true },
        { "a ramp entering the view", { { 1, 127 }, { 2, 0 }, { 4, 127 } }, 100, 70, true },
        { "a ramp entering the view, above it", { { 1, 127 }, { 2, 0 }, { 4, 127 } }, 60, 30, false },
    };
    for (const auto& c : cases)
    {
        staffWithId (1).clearCurves();
        camera().setProperty (sid::scrollX, 2048, nullptr);
        auto& l = lane (volTab);
        l.setSize (320, 100);
        for (const auto& [bar, value] : c.nodes)
            l.getCurve().setNode (bar, 0, value, 2);
        EXPECT_EQ (render (l).getPixelAt (c.probeX, c.probeY).getAlpha() > 0, c.filled) << c.name;
    }
}

TEST_F (LanePaint, StalksShowKindChordAndMissingOverride)
{
    lmv::VelocityLane velocity (staffWithId (1), lumivar, context.laneContext);
    velocity.setSize (640, 100);
    auto scoreNote = [this] (int bar, int pos, int pitch, bool own) {
        juce::ValueTree n = addNote (bar, pos, pitch, 256, 1).getTree();
        n.setProperty (sid::useSoundVel, own, nullptr).setProperty (sid::soundVel, 100, nullptr);
        return n;
    };
    scoreNote (1, 512, 60, true);                                              // x 80
    juce::ValueTree (addNote (2, 0, 60, 256, 2).getTree()).setProperty (sid::vel, 100, nullptr); // x 160, phantom
    scoreNote (2, 512, 60, true), scoreNote (2, 512, 64, true);                // x 240, a chord
    scoreNote (3, 512, 60, false);                                             // x 400, no override
    const auto image = render (velocity);
    EXPECT_EQ (image.getPixelAt (85, 90), juce::Colour (0xffff007f));
    EXPECT_EQ (image.getPixelAt (165, 90), juce::Colour (0xff39d939));
    const auto chord = image.getPixelAt (245, 90);
    EXPECT_LT (chord.getRed(), 255);
    EXPECT_GT (chord.getRed(), chord.getGreen());
    // The grey dashed hint at velocity 50 on the dark lane, and nothing above it.
    EXPECT_GT (image.getPixelAt (405, 62).getRed(), 0x40);
    EXPECT_EQ (image.getPixelAt (405, 30).getRed(), 0);
}

TEST_F (LanePaint, SnapshotOfPanAndVelocityLanesUnderTheRoll)
{
    for (int bar = 1; bar <= 4; ++bar)
        for (int beat = 0; beat < 4; ++beat)
        {
            juce::ValueTree n = addNote (bar, beat * 256, 60 + (bar * 3 + beat * 2) % 12, 256, 1).getTree();
            n.setProperty (sid::useSoundVel, true, nullptr).setProperty (sid::soundVel, 40 + (bar * 17 + beat * 23) % 80, nullptr);
        }
    auto pan = staffWithId (1).getCurve (10);
    pan.setNode (1, 0, 64, 2);
    pan.setNode (2, 0, 110, 2);
    pan.setNode (2, 512, 20, 1);
    pan.setNode (3, 512, 64, 2);
    pan.setNode (4, 256, 90, 1);

    lmv::SelectionSvc selection { score };
    lmv::TrackStyleSvc styles;
    juce::Component rows;
    rows.setSize (640, 400);
    lmv::roll::RollPort roll (staffWithId (1), selection, context.laneContext, nullptr, styles);
    lmv::AutomationLane automation (staffWithId (1), lumivar, context.laneContext);
    lmv::VelocityLane velocity (staffWithId (1), lumivar, context.laneContext);
    roll.setBounds (0, 0, 640, 200);
    automation.setBounds (0, 200, 640, 100);
    velocity.setBounds (0, 300, 640, 100);
    automation.getContainer().showControl (panTab);
    automation.getContainer().getLane (panTab)->selectNode (*pan.findNodeAt ({ 2, 0 }));
    roll.centreOnNotes();
    ov::test::pumpFor (50);
    for (auto* c : { (juce::Component*) &roll, (juce::Component*) &automation, (juce::Component*) &velocity })
        rows.addAndMakeVisible (c);
    const auto image = rows.createComponentSnapshot (rows.getLocalBounds(), true, 2.0f);
    const auto file = ov::test::writeSnapshot (image, "autolanes_pan_and_velocity_under_roll");
    EXPECT_TRUE (file.existsAsFile());

    // What the picture must show, at twice the size and seen over white as the lanes are
    // translucent: notes in the roll, the pan curve's fill between the curve and the centre
    // line, and velocity stalks on the dark lane.
    enum Look { noteRed, paleFill, light, stalk, darkLane };
    const auto looks = [] (juce::Colour pixel, Look look)
    {
        const auto c = juce::Colours::white.overlaidWith (pixel);
        const int r = c.getRed(), g = c.getGreen(), b = c.getBlue();
        switch (look)
        {
            case noteRed:  return r > 100 && g < 60 && b < 60;
            case paleFill: return b > 200 && b > r + 20 && r > 150;
            case light:    return r > 190 && g > 190 && b > 190 && std::abs (r - b) < 12;
            case stalk:    return r > 200 && g < 60 && b > 80;
            case darkLane: return std::abs (r - g) < 12 && std::abs (g - b) < 12 && r > 70 && r < 130;
        }
        return false;
    };
    const struct { int x, y; Look look; const char* what; } probes[] = {
        { 280, 56, noteRed, "the A4 of bar 2" },
        { 400, 470, paleFill, "pan above the centre, bar 3" },
        { 400, 420, light, "above the pan curve" },
        { 560, 525, paleFill, "pan below the centre, bar 4" },
        { 560, 580, light, "below the pan curve" },
        { 90, 780, stalk, "a velocity stalk" },
        { 50, 780, darkLane, "between stalks" },
        { 730, 630, stalk, "the highest stalk" },
        { 730, 612, darkLane, "above the highest stalk" },
    };
    for (const auto& p : probes)
        EXPECT_TRUE (looks (image.getPixelAt (p.x, p.y), p.look)) << p.what << ": " << image.getPixelAt (p.x, p.y).toDisplayString (true);
}
} // namespace

namespace
{
// The whole of a large score in view (400 bars on 1200 pixels, three pixels a bar): notes and
// nodes crowd every pixel column, and each column is drawn once over the span of its items.
struct WholeScoreLanes : LaneFixture, ::testing::Test
{
    static constexpr int bars = 400, width = 1200;
    WholeScoreLanes() : LaneFixture (bars)
    {
        context.laneContext.cameraState.setProperty (sid::zoomX, (float) width / (float) (bars * 1024), nullptr);
    }
    int columnOf (int bar) const { return (int) std::floor ((float) ((bar - 1) * 1024) * (float) width / (float) (bars * 1024)); }

    std::unique_ptr<lmv::AutomationLane> automation;
};

TEST_F (WholeScoreLanes, VelocityColumnsReachTheLoudestNoteInTheStrongestColour)
{
    for (int bar = 1; bar <= bars; ++bar)
        for (int i = 0; i < 8; ++i)
        {
            juce::ValueTree n = addNote (bar, i * 128, 60 + i, 128, 1).getTree();
            n.setProperty (sid::useSoundVel, true, nullptr).setProperty (sid::soundVel, bar == 200 ? 127 : 30 + i * 5, nullptr);
        }
    juce::ValueTree (addNote (300, 128, 72, 128, 1).getTree()).setProperty (sid::selected, true, nullptr);
    lmv::VelocityLane velocity (staffWithId (1), lumivar, context.laneContext);
    velocity.setSize (width, 100);
    const auto image = render (velocity.getContainer().getLane());
    ov::test::writeSnapshot (image, "autolanes_velocity_whole_score.png");

    const auto top = [] (int vel) { return 100 - lmv::roundEven (100.0f * (float) vel / 127.0f); };
    const juce::Colour own (0xffff007f), selected (0xff3fa9f5);
    EXPECT_EQ (image.getPixelAt (columnOf (100), top (65) + 1), own);
    EXPECT_NE (image.getPixelAt (columnOf (100), top (65) - 2), own);
    EXPECT_EQ (image.getPixelAt (columnOf (200), top (127) + 1), own);
    EXPECT_EQ (image.getPixelAt (columnOf (300), 90), selected);
}

TEST_F (WholeScoreLanes, CurveColumnsSpanTheirNodesValues)
{
    auto volume = staffWithId (1).getCurve (7);
    for (int bar = 1; bar <= bars; ++bar)
        for (int i = 0; i < 12; ++i)
            volume.addNode (bar, i * 64, i % 2 == 0 ? 20 : 100, 1 + i % 2);
    automation = std::make_unique<lmv::AutomationLane> (staffWithId (1), lumivar, context.laneContext);
    automation->setSize (width, 100);
    automation->getContainer().showControl (volTab);
    auto& lane = *automation->getContainer().getLane (volTab);
    const auto image = render (lane);
    ov::test::writeSnapshot (image, "autolanes_volume_whole_score.png");

    const auto curve = lane.getCurveColour();
    for (int bar : { 50, 200, 399 })
        for (int value : { 25, 60, 95 })
        {
            const int y = (int) (6.0f + 88.0f * (127.0f - (float) value) / 127.0f);
            const auto pixel = image.getPixelAt (columnOf (bar), y);
            EXPECT_GT (pixel.getAlpha(), 200) << bar << " " << value;
            EXPECT_TRUE (ov::test::near (pixel.withAlpha (1.0f), curve.withAlpha (1.0f))) << bar << " " << value << ": " << ov::test::argbAt (image, columnOf (bar), y);
        }
}

TEST_F (WholeScoreLanes, FillLiesOnceUnderCrowdedColumnsAndTheRampLeavingThem)
{
    // Crowded bars 1 to 100 end on 100; a lone node at bar 300 ramps down to 20 and the curve runs
    // on level to the right. Each probe is compared with the same lane painted without nodes: the
    // fill's tint over it once where the fill lies, nothing where it does not.
    automation = std::make_unique<lmv::AutomationLane> (staffWithId (1), lumivar, context.laneContext);
    automation->setSize (width, 100);
    automation->getContainer().showControl (volTab);
    auto& lane = *automation->getContainer().getLane (volTab);
    const auto empty = render (lane);
    auto volume = staffWithId (1).getCurve (7);
    for (int bar = 1; bar <= 100; ++bar)
        for (int i = 0; i < 12; ++i)
            volume.addNode (bar, i * 64, i % 2 == 0 ? 20 : 100, 1 + i % 2);
    volume.addNode (300, 0, 20, 2);
    const auto image = render (lane);

    const auto tinted = [&] (int x, int y) { return empty.getPixelAt (x, y).overlaidWith (lane.getCurveColour().withAlpha ((juce::uint8) 51)); };
    const struct { int x, y; bool filled; const char* where; } probes[] = {
        { columnOf (50), 92, true, "under a crowded column" },
        { columnOf (101) + 1, 92, true, "just after the crowded columns" },
        { columnOf (101) + 2, 92, true, "two pixels after the crowded columns" },
        { columnOf (200) + 1, 70, true, "under the ramp" },
        { columnOf (200) + 1, 35, false, "above the ramp" },
        { columnOf (350) + 1, 90, true, "under the level after the lone node" },
        { columnOf (350) + 1, 60, false, "above the level after the lone node" },
    };
    for (const auto& p : probes)
    {
        const auto expected = p.filled ? tinted (p.x, p.y) : empty.getPixelAt (p.x, p.y);
        EXPECT_TRUE (ov::test::near (image.getPixelAt (p.x, p.y), expected, 3))
            << p.where << ": " << ov::test::argbAt (image, p.x, p.y) << " against " << expected.getARGB();
    }
}
} // namespace
