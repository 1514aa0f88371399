// Rows of the tracks area: heights, positions, scrolling, rebuilding by track key and the views
// a track lane shows.
#include "TracksFixture.h"

#include "products/lmv/curves/automation/AuTabConfig.h"
#include "products/lmv/model/ShowLaneMode.h"

namespace
{
using ov::test::TracksFixture;

// The kind decides what addRow() builds: sharedStaff gets no height mode and takes its share of
// the viewport, and its height is ignored; fixedStaff gets the "Fixed" mode.
struct RowSpec
{
    enum Kind { sharedStaff, fixedStaff, audio } kind;
    std::optional<int> height; // "keyEditorFixedHeight" or "fixedHeight"; none leaves it absent
};

// rows, top, viewport and storedScroll go in; the rest is expected. heights and ys hold one entry
// per row, in row order, and ys are positions before scrolling with top included.
struct LayoutCase
{
    const char* name;
    std::vector<RowSpec> rows;
    int top, viewport, storedScroll;
    std::vector<int> heights, ys;
    int total, scroll;
    bool scrolling;
};

// Keeps test listings readable instead of dumping the case's bytes.
void PrintTo (const LayoutCase& c, std::ostream* os) { *os << c.name; }

class TracksLayout : public ::testing::TestWithParam<LayoutCase>, public TracksFixture
{
protected:
    void addRow (int index, const RowSpec& spec)
    {
        if (spec.kind == RowSpec::audio)
        {
            auto track = addAudio ("Audio " + juce::String (index));
            if (spec.height)
                track.setProperty (lmv::sid::fixedHeight, *spec.height, nullptr);
            return;
        }
        auto staff = addStaff (index + 1);
        if (spec.kind == RowSpec::fixedStaff)
        {
            auto metaData = staff.getMetaData();
            // The mode is set even when the height is absent; such a row is expected at the
            // 120-pixel minimum.
            metaData.setProperty (lmv::sid::keyEditorHeightMode, "Fixed", nullptr);
            if (spec.height)
                metaData.setProperty (lmv::sid::keyEditorFixedHeight, *spec.height, nullptr);
        }
    }
};

TEST_P (TracksLayout, PlacesRowsHeadersAndLanes)
{
    const auto& c = GetParam();
    for (size_t i = 0; i < c.rows.size(); ++i)
        addRow ((int) i, c.rows[i]);
    // Set before build(), whose own layout uses a top of 0 and already corrects the scroll; the
    // layout() after it applies the case's top. With 363 pixels of rows in a viewport of 300, a
    // stored 100 ends up as 363 - 300 = 63.
    scroll = c.storedScroll;
    build (800, c.viewport);
    layout (c.top);

    const auto& rows = area->getLayout().rows;
    ASSERT_EQ (rows.size(), c.heights.size());
    for (size_t i = 0; i < rows.size(); ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_EQ (rows[i].height, c.heights[i]);
        EXPECT_EQ (rows[i].y, c.ys[i]);
        EXPECT_EQ (rows[i].scrolledY, c.ys[i] - c.scroll);
        // Header and lane must line up, so both are checked against one rectangle and differ only
        // in width. A row at 121 with a scroll of 63 lies at 58.
        const juce::Rectangle<int> row (0, c.ys[i] - c.scroll, 0, c.heights[i]);
        EXPECT_EQ (area->getHeadersArea().getHeader ((int) i)->getBounds(), row.withWidth (lmv::TracksArea::headerWidth));
        EXPECT_EQ (area->getLanesArea().getLaneRefs()[i]->getBounds(), row.withWidth (800 - lmv::TracksArea::headerWidth));
    }
    EXPECT_EQ (area->getLayout().totalHeight, c.total);
    EXPECT_EQ (scroll, c.scroll);
    EXPECT_EQ (area->getLayout().scrollingNeeded, c.scrolling);
    EXPECT_EQ (bar.isVisible(), c.scrolling);
    if (c.scrolling)
    {
        EXPECT_EQ (bar.getRangeLimit(), juce::Range<double> (0, c.total));
        // The thumb covers the visible part: scrolled to the end, it spans 63 to 363 out of 0 to
        // 363.
        EXPECT_EQ (bar.getCurrentRange(), juce::Range<double> (c.scroll, c.scroll + c.viewport));
        EXPECT_EQ (bar.getSingleStepSize(), 40.0);
    }
}

const std::vector<RowSpec> threeShared { { RowSpec::sharedStaff, {} }, { RowSpec::sharedStaff, {} }, { RowSpec::sharedStaff, {} } };

// The one-pixel gap after each row counts in the total. Shared rows split what top and the fixed
// rows leave: (800 - 200) / 3 - 1 = 199. At a viewport of 300 the share of 99 is raised to 120, so
// the total is 3 * 121 = 363. In the audio case 80 becomes 120 and 0 counts as unset; the other
// two rows split 479 pixels, and rounding to 239 each makes the total 601, one more than the
// viewport, so the bar appears.
INSTANTIATE_TEST_SUITE_P (
    Cases, TracksLayout,
    ::testing::Values (
        LayoutCase { "SharedRowsFillTheViewport", threeShared, 0, 600, 0, { 199, 199, 199 }, { 0, 200, 400 }, 600, 0, false },
        LayoutCase { "LowViewportKeepsTheMinimumAndClampsTheScroll", threeShared, 0, 300, 100, { 120, 120, 120 }, { 0, 121, 242 }, 363, 63, true },
        LayoutCase { "NegativeScrollBecomesZero", threeShared, 0, 300, -5, { 120, 120, 120 }, { 0, 121, 242 }, 363, 0, true },
        LayoutCase { "RowsThatFitDropTheStoredScroll", threeShared, 0, 600, 50, { 199, 199, 199 }, { 0, 200, 400 }, 600, 0, false },
        LayoutCase { "TempoTrayOffsetsTheFirstRow", threeShared, 200, 800, 0, { 199, 199, 199 }, { 200, 400, 600 }, 800, 0, false },
        LayoutCase { "AudioFixedHeightsBelowTheMinimumOrUnset",
                     { { RowSpec::audio, 80 }, { RowSpec::audio, 0 }, { RowSpec::sharedStaff, {} } },
                     0, 600, 0, { 120, 239, 239 }, { 0, 121, 361 }, 601, 0, true },
        LayoutCase { "FixedStaffRowsIgnoreTheViewport",
                     { { RowSpec::fixedStaff, {} }, { RowSpec::fixedStaff, 300 } },
                     0, 300, 0, { 120, 300 }, { 0, 121 }, 422, 0, true }),
    [] (const auto& info) { return std::string (info.param.name); });

struct Tracks : ::testing::Test, TracksFixture
{
};

// Starts with the leftovers of an earlier layout, a scroll of 70 and a visible bar, to check that
// an empty list resets both.
TEST_F (Tracks, EmptyTrackListHasNoRowsAndNoScrollBar)
{
    scroll = 70;
    bar.setVisible (true);
    build (800, 400);
    EXPECT_EQ (area->getLanesArea().getNumLanes(), 0);
    EXPECT_EQ (scroll, 0);
    EXPECT_FALSE (bar.isVisible());
}

TEST_F (Tracks, RebuildKeepsTheRowsOfTracksThatStay)
{
    addStaff (1);
    addStaff (2);
    addAudio ("Drums");
    int created = 0;
    // Made by hand and not with build(), because the callback must be set before the first
    // rebuild() to count its three lanes.
    area = std::make_unique<lmv::TracksArea> (lumivar, context.laneContext, styles);
    area->onTrackLaneCreated = [&created] (lmv::TrackLane&) { ++created; };
    area->setBounds (0, 0, 800, 600);
    area->rebuild();
    EXPECT_EQ (created, 3);
    // In the order staff 1, staff 2, Drums. A reference becomes null when its lane is deleted,
    // which is how the test later sees that a row is gone.
    const auto before = area->getLanesArea().getLaneRefs();
    auto* firstHeader = area->getHeadersArea().getHeader (0);

    // Reordering moves rows without rebuilding them.
    score().getTrackList().moveChild (0, 2, nullptr);
    area->rebuild();
    auto after = area->getLanesArea().getLaneRefs();
    ASSERT_EQ (after.size(), 3u);
    EXPECT_EQ (after[0].getComponent(), before[1].getComponent());
    EXPECT_EQ (after[1].getComponent(), before[2].getComponent());
    EXPECT_EQ (after[2].getComponent(), before[0].getComponent());
    EXPECT_EQ (area->getHeadersArea().getHeader (2), firstHeader);
    EXPECT_EQ (created, 3);

    // A new track gets one new row; a track that leaves takes its row and header with it.
    addStaff (7);
    juce::Component::SafePointer<juce::Component> leavingHeader (area->getHeadersArea().getHeader (0));
    // The list was staff 2, Drums, staff 1, staff 7; removing the first leaves Drums, staff 1,
    // staff 7. A single rebuild() handles both the new track and the removed one.
    score().getTrackList().removeChild (0, nullptr);
    area->rebuild();
    EXPECT_EQ (created, 4);
    EXPECT_EQ (before[1].getComponent(), nullptr);
    EXPECT_EQ (leavingHeader.getComponent(), nullptr);
    after = area->getLanesArea().getLaneRefs();
    ASSERT_EQ (after.size(), 3u);
    EXPECT_EQ (after[0].getComponent(), before[2].getComponent());
    EXPECT_EQ (lmv::Track (after[2]->getTrackTree()).getKey(), "s:7");
    EXPECT_EQ (area->getHeadersArea().getNumHeaders(), 3);
}

// A staff row is found by its staff tree or by the track tree around it, an audio row by its track
// tree. A staff with an unknown id, the score's root and an invalid tree give null.
TEST_F (Tracks, FindLaneByTrackOrStaff)
{
    auto staff = addStaff (3);
    auto audio = addAudio ("Voice");
    build (800, 600);
    auto& lanes = area->getLanesArea();
    EXPECT_EQ (lanes.findLane (staff.getTree()), lanes.getLaneRefs()[0].getComponent());
    EXPECT_EQ (lanes.findLane (staff.getTree().getParent()), lanes.getLaneRefs()[0].getComponent());
    EXPECT_EQ (lanes.findLane (audio), lanes.getLaneRefs()[1].getComponent());
    EXPECT_EQ (lanes.findLane (juce::ValueTree (lmv::sid::STAFF).setProperty (lmv::sid::id, 9, nullptr)), nullptr);
    EXPECT_EQ (lanes.findLane (score().getTree()), nullptr);
    EXPECT_EQ (lanes.findLane ({}), nullptr);
}

TEST_F (Tracks, OnlyRowMovingPropertiesAskForALayout)
{
    auto staff = addStaff (1);
    build (800, 600);
    int asked = 0;
    // Only counts, so no layout runs between the changes. Height mode, fixed height and roll
    // scroll each ask once, which makes three; the name and the lane mode must add nothing.
    area->onLayoutChanged = [&asked] { ++asked; };
    auto metaData = staff.getMetaData();
    metaData.setProperty (lmv::sid::keyEditorHeightMode, "Fixed", nullptr);
    metaData.setProperty (lmv::sid::keyEditorFixedHeight, 300, nullptr);
    staff.getTree().setProperty (lmv::sid::pianoRollScrollY, 40.0, nullptr);
    EXPECT_EQ (asked, 3);
    staff.getTree().setProperty (lmv::sid::name, "Oboe", nullptr);
    metaData.setProperty (lmv::sid::showLane, "Velocity", nullptr);
    EXPECT_EQ (asked, 3);
}

/** An overlay view that remembers which automation tab it was asked to show. */
struct OverlayProbe : lmv::TrackOverlayView
{
    void showControl (int tabIndex) override { shownTab = tabIndex; }
    int shownTab = -1;
};

struct TrackViews : Tracks
{
    lmv::TrackViewFactory probes()
    {
        lmv::TrackViewFactory views;
        views.automation = [] (lmv::Staff, lmv::ILumivar&, lmv::LaneContext) { return std::make_unique<OverlayProbe>(); };
        views.velocity = views.automation;
        return views;
    }
    lmv::TrackLane& lane (int index) { return *area->getLanesArea().getLaneRefs()[(size_t) index]; }
    // Needs an area built with probes(): for another kind of view, or none, the cast gives null
    // and there is nothing to refer to.
    OverlayProbe& automationOf (int index) { return *dynamic_cast<OverlayProbe*> (lane (index).getAutomationLane()); }
    OverlayProbe& velocityOf (int index) { return *dynamic_cast<OverlayProbe*> (lane (index).getVelocityLane()); }
    void showLane (lmv::Staff staff, const juce::String& mode, std::optional<int> control = {})
    {
        auto metaData = staff.getMetaData();
        // The controller goes in before the mode, so it is already there when the mode switches to
        // automation. Without a control the stored one stays.
        if (control)
            metaData.setProperty (lmv::sid::automationLaneControl, *control, nullptr);
        metaData.setProperty (lmv::sid::showLane, mode, nullptr);
    }
};

// Half of 121 rounds down to 60, so the overlay starts at 61. Its width is 700 - 20 = 680, which
// leaves the scroll bar uncovered, while the piano roll keeps the full lane.
TEST_F (TrackViews, VelocityLaneTakesTheLowerHalfLeavingTheScrollBarFree)
{
    auto staff = addStaff (1);
    build (800, 600, probes());
    showLane (staff, "Velocity");
    lane (0).setBounds (0, 0, 700, 121);
    EXPECT_TRUE (velocityOf (0).isVisible());
    EXPECT_FALSE (automationOf (0).isVisible());
    EXPECT_EQ (velocityOf (0).getBounds(), juce::Rectangle<int> (0, 61, 680, 60));
    EXPECT_EQ (lane (0).getPianoRollLane().getBounds(), juce::Rectangle<int> (0, 0, 700, 121));

    showLane (staff, "None");
    EXPECT_FALSE (velocityOf (0).isVisible());
}

// The tab number comes first and the controller second, so controller 11 selects tab 2.
TEST_F (TrackViews, AutomationLaneShowsTheTabOfItsController)
{
    lumivar.tabs.add (lmv::makeAuTabConfig (1, 7, "Volume", "Red", true), 12);
    lumivar.tabs.add (lmv::makeAuTabConfig (2, 11, "Expression", "Blue", true), 12);
    lumivar.tabs.add (lmv::makeAuTabConfig (3, 254, "Bend", "Green", true), 12);
    auto staff = addStaff (1);
    build (800, 600, probes());

    showLane (staff, "Automation", 11);
    EXPECT_TRUE (automationOf (0).isVisible());
    EXPECT_EQ (automationOf (0).shownTab, 2);
    EXPECT_TRUE (lane (0).isAutomationTabShown (2));
    EXPECT_FALSE (lane (0).isAutomationTabShown (1));

    // Pitch bend is stored as the signed 8-bit -2 and matches the tab of 254.
    showLane (staff, "Automation", -2);
    EXPECT_EQ (automationOf (0).shownTab, 3);
    EXPECT_TRUE (lane (0).isAutomationTabShown (3));

    // No tab has controller 64, so the overlay hides and tab 3 no longer counts as shown.
    showLane (staff, "Automation", 64);
    EXPECT_FALSE (automationOf (0).isVisible());
    EXPECT_FALSE (velocityOf (0).isVisible());
    EXPECT_FALSE (lane (0).isAutomationTabShown (3));
}

TEST_F (TrackViews, AudioTracksShowNoOverlayAndIgnoreLaneModes)
{
    auto track = addAudio ("Voice");
    build (800, 600, probes());
    track.setProperty (lmv::sid::showLane, "Velocity", nullptr);
    EXPECT_FALSE (velocityOf (0).isVisible());
    EXPECT_FALSE (lane (0).getPianoRollLane().isVisible());

    // Turning the track into a staff track swaps the views in place.
    track.setProperty (lmv::sid::trackType, "Notation", nullptr);
    EXPECT_TRUE (lane (0).getPianoRollLane().isVisible());
}
} // namespace
