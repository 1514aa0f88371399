// The key editor: its layout, the lane commands of the tab bars, scrolling to the active region,
// and what wheel and ruler input do to the camera and the tracks.
#include "LogCapture.h"
#include "RecordingLumivar.h"
#include "PeerMouse.h"
#include "TestSupport.h"

#include "../gadgets/Mouse.h"

#include "products/lmv/editor/roll/RollPort.h"
#include "products/lmv/editor/shell/KeyEditor.h"
#include "products/lmv/editor/tracks/TrackLane.h"
#include "products/lmv/model/TrackStyleSvc.h"
#include "products/lmv/state/LmvTempoState.h"
#include "products/lmv/state/ScoreIds.h"

namespace
{
using lmv::sid::showLane, lmv::sid::automationLaneControl;

class KeyEditorTest : public ::testing::Test
{
protected:
    /** The editor over the lane suite's two staves, or over bars only. */
    void build (bool suiteScore, int width, int height)
    {
        if (suiteScore)
            product.loadSuiteScore();
        editor = std::make_unique<lmv::KeyEditor> (lmv::KeyEditorContext (product.score, &styles), product.transport, product);
        editor->setBounds (0, 0, width, height);
    }

    /** Bars 1..count, each 1024 ticks. */
    void makeBars (int count)
    {
        for (int id = 1; id <= count; ++id)
        {
            product.score.getOrCreateBar (id);
            product.score.setBarLength (id, 1024);
        }
    }

    float scrollX() { return (float) product.score.getMetaData().getChildWithName (lmv::sid::KEY_EDITOR_STATE)
                                      .getChildWithName (lmv::sid::CAMERA_STATE)[lmv::sid::scrollX]; }
    float zoomX() { return editor->getViewportController().getZoomX(); }

    juce::StringArray lanesOfStaves()
    {
        juce::StringArray lanes;
        for (auto track : product.score.getTrackList())
            if (auto staff = track.getChildWithName (lmv::sid::STAFF); staff.isValid())
            {
                const auto meta = staff.getChildWithName (lmv::sid::STAFF_META_DATA);
                lanes.add (meta[showLane].toString() + (meta.hasProperty (automationLaneControl) ? ":" + meta[automationLaneControl].toString() : ""));
            }
        return lanes;
    }

    lmv::TrackLane& laneOfKind (bool audio)
    {
        lmv::TrackLane* found = nullptr;
        editor->getTracksArea().forEachTrackLane ([&found, audio] (lmv::TrackLane& lane) {
            if (found == nullptr && lane.isAudio() == audio)
                found = &lane;
        });
        EXPECT_NE (found, nullptr);
        return *found;
    }

    ov::test::ScopedTempHome home;
    ov::test::RecordingLumivar product { home.path().getChildFile ("prefs.xml") };
    lmv::TrackStyleSvc styles;
    std::unique_ptr<lmv::KeyEditor> editor;
};

TEST_F (KeyEditorTest, LaysOutItsPartsAndSizesTheTrayByPosition)
{
    build (true, 1120, 600);
    const std::pair<juce::Component*, juce::Rectangle<int>> cases[] = {
        { &editor->getMainToolbar(), { 100, 0, 1120, 30 } },
        { &editor->getViewportController(), { 100, 30, 1000, 570 } },
        { &editor->getTracksArea(), { 0, 70, 1100, 510 } },
        { &editor->getVerticalScrollBar(), { 1100, 70, 20, 510 } },
        { &editor->getVerticalZoomer(), { 1100, 30, 20, 40 } },
        { &editor->getHorizontalZoomer(), { 1020, 580, 100, 20 } },
    };
    for (const auto& [component, bounds] : cases)
        EXPECT_EQ (component->getBounds(), bounds) << bounds.toString();
    EXPECT_TRUE (editor->getViewportController().isAlwaysOnTop());
    EXPECT_EQ (editor->getTracksArea().getLanesArea().getNumLanes(), 2);
    EXPECT_EQ (editor->getTabBarInset(), 70);

    EXPECT_EQ (editor->getTempoTab().getBounds(), juce::Rectangle<int> (0, 50, 100, 20));
    EXPECT_FALSE (editor->getTempoTray().isVisible());
}

TEST_F (KeyEditorTest, TheTrayOpensOverTheTracksAtItsPositionsHeightAndAsksForTheCurve)
{
    build (true, 1120, 600);
    auto tempoState = product.getState().getTempoState();
    tempoState.getTree().setProperty (lmv::sid::show, "showTempo", nullptr);
    EXPECT_TRUE (editor->getTempoTray().isVisible());
    EXPECT_EQ (product.requests, juce::StringArray { "tempoCurve" });
    const std::pair<int, int> heights[] = { { 1, 200 }, { 2, 355 }, { 3, 510 } };
    for (const auto& [position, height] : heights)
    {
        tempoState.setTogglePosition (position);
        EXPECT_EQ (editor->getTrayPosition(), position);
        EXPECT_EQ (editor->getTempoTray().getBounds(), juce::Rectangle<int> (0, 70, 1100, height)) << position;
        // The first row starts below the tray.
        EXPECT_EQ (editor->getTracksArea().getLayout().rows.front().scrolledY, height) << position;
    }
    tempoState.setTogglePosition (1);
    ov::test::writeSnapshot (editor->createComponentSnapshot (editor->getLocalBounds()), "key-editor-tempo-tray.png");

    editor->setTempoCurveLoading (true);
    EXPECT_TRUE (editor->getTempoTray().isLoading());
    editor->setTempoCurveLoading (false);
    tempoState.getTree().setProperty (lmv::sid::show, "", nullptr);
    EXPECT_FALSE (editor->getTempoTray().isVisible());
    EXPECT_EQ (editor->getTracksArea().getLayout().rows.front().scrolledY, 0);
    EXPECT_EQ (product.requests.size(), 1);
}

TEST_F (KeyEditorTest, ScrollsTheActiveRegionNearTheLeftEdge)
{
    makeBars (12);
    build (false, 1120, 600); // a 1000-pixel viewport
    const std::pair<int, float> cases[] = { { 2, 64.0f }, { 1, 0.0f }, { 99, 0.0f } };
    for (const auto& [bar, expected] : cases)
    {
        product.score.getTree().setProperty (lmv::sid::activeRegion, juce::String (bar) + ",0|" + juce::String (bar) + ",1024", nullptr);
        editor->scrollToActiveRegion();
        EXPECT_FLOAT_EQ (scrollX(), expected) << "bar " << bar;
    }
    // 12 bars of 1024 ticks at 0.15625 pixels a tick are 1920 pixels, and the margin adds 120.
    EXPECT_EQ (editor->getContentWidth(), 2040);

    // Removing a bar shortens the horizontal scroll range.
    auto bars = product.score.getBarList();
    bars.removeChild (bars.getNumChildren() - 1, nullptr);
    EXPECT_EQ (editor->getViewportController().getScrollBar().getMaximumRangeLimit(), 11 * 1024.0);
}

TEST_F (KeyEditorTest, LaneCommandsSetEveryStaffAndToggleAutomationTabs)
{
    product.tabs.clear();
    product.tabs.add (lmv::makeAuTabConfig (1, 7, "VOL", "Red", true), lmv::AuTabSvc::maxTabs);
    product.tabs.add (lmv::makeAuTabConfig (2, 254, "PB", "Blue", true), lmv::AuTabSvc::maxTabs);
    product.tabs.add (lmv::makeAuTabConfig (3, 0, "NUL", "Blue", true), lmv::AuTabSvc::maxTabs);
    build (true, 1120, 600);

    editor->showVelocityLanes();
    EXPECT_EQ (lanesOfStaves(), juce::StringArray ({ "Velocity", "Velocity" }));
    editor->toggleAuCon (2); // pitch bend is stored as one signed byte
    EXPECT_EQ (lanesOfStaves(), juce::StringArray ({ "Automation:-2", "Automation:-2" }));
    editor->toggleAuCon (2);
    EXPECT_EQ (lanesOfStaves(), juce::StringArray ({ "None:-2", "None:-2" }));

    // One staff shows tab 1 and the other velocity: hiding velocity leaves the automation lane.
    auto first = product.score.getTrackList().getChild (0).getChildWithName (lmv::sid::STAFF).getChildWithName (lmv::sid::STAFF_META_DATA);
    auto second = product.score.getTrackList().getChild (1).getChildWithName (lmv::sid::STAFF).getChildWithName (lmv::sid::STAFF_META_DATA);
    first.setProperty (showLane, "Automation", nullptr).setProperty (automationLaneControl, 7, nullptr);
    second.setProperty (showLane, "Velocity", nullptr);
    editor->hideVelocityLanes();
    EXPECT_EQ (lanesOfStaves(), juce::StringArray ({ "Automation:7", "None:-2" }));
    editor->toggleAuCon (1); // shown on one staff: all lanes go
    EXPECT_EQ (lanesOfStaves(), juce::StringArray ({ "None:7", "None:-2" }));
    editor->toggleAuCon (1);
    EXPECT_EQ (lanesOfStaves(), juce::StringArray ({ "Automation:7", "Automation:7" }));

    // A tab with controller 0, or none at all, changes nothing.
    for (const auto tab : { 3, 9 })
    {
        editor->toggleAuCon (tab);
        EXPECT_EQ (lanesOfStaves(), juce::StringArray ({ "Automation:7", "Automation:7" })) << tab;
    }
}

TEST_F (KeyEditorTest, WheelZoomsOrScrollsOverANoteGridAndMovesTheTracksElsewhere)
{
    // Through the window's peer, as the window system delivers a wheel: each must count once.
    if (! ov::test::hasDisplay())
        GTEST_SKIP() << "needs a display";
    build (true, 1120, 300); // three rows do not fit: the tracks scroll
    product.score.addAudioTrack ("Voice");
    makeBars (40);
    editor->addToDesktop (0);
    editor->setVisible (true);
    auto& grid = laneOfKind (false).getRollPort().getGrid();
    ASSERT_TRUE (editor->getVerticalScrollBar().isVisible());
    // A wheel step at the centre of an area's visible part, on whatever the pointer is over there,
    // through the peer.
    const auto wheelOver = [this] (juce::Component& area, float deltaY, juce::ModifierKeys keys = {}) {
        auto visible = area.getLocalBounds();
        for (auto* parent = area.getParentComponent(); parent != nullptr; parent = parent->getParentComponent())
            visible = visible.getIntersection (area.getLocalArea (parent, parent->getLocalBounds()));
        const auto centre = visible.getCentre();
        auto* over = editor->getComponentAt (editor->getLocalPoint (&area, centre));
        ASSERT_TRUE (over == &area || area.isParentOf (over)) << "the area's centre is in view";
        ov::test::wheelThroughPeer (*over, over->getLocalPoint (&area, centre), deltaY, keys);
        ov::test::pumpFor (10);
    };
    ASSERT_EQ (editor->getComponentAt (editor->getLocalPoint (&grid, grid.getLocalBounds().getCentre())), &grid);

    // Ctrl over the grid zooms by 0.1 steps within [0.2, 10], keeping the play line's x.
    product.transport.setPlayLinePoser ({ 3, 0 });
    auto& ruler = editor->getViewportController().getRuler();
    const auto lineX = ruler.poserToX ({ 3, 0 });
    wheelOver (grid, 0.5f, juce::ModifierKeys::ctrlModifier);
    EXPECT_FLOAT_EQ (editor->getHorizontalZoom(), 1.1f);
    EXPECT_FLOAT_EQ (zoomX(), 1.1f * lmv::KeyEditor::baseZoom);
    EXPECT_NEAR (ruler.poserToX ({ 3, 0 }), lineX, 0.5f);
    editor->setHorizontalZoom (0.25f);
    wheelOver (grid, -0.5f, juce::ModifierKeys::ctrlModifier);
    EXPECT_FLOAT_EQ (editor->getHorizontalZoom(), 0.2f);
    editor->setHorizontalZoom (30.0f);
    EXPECT_FLOAT_EQ (editor->getHorizontalZoom(), 10.0f);
    editor->setHorizontalZoom (1.0f);

    // Shift over the grid scrolls by 80 pixels' worth of ticks; the tracks never move over the grid.
    editor->getViewportController().setScrollX (2048.0f, true);
    wheelOver (grid, -0.5f, juce::ModifierKeys::shiftModifier);
    EXPECT_FLOAT_EQ (scrollX(), 2048.0f + 80.0f / lmv::KeyEditor::baseZoom);
    wheelOver (grid, -0.5f);
    EXPECT_EQ (editor->getVerticalScroll(), 0);

    // Elsewhere: round(deltaY x 40) pixels; nothing with Ctrl.
    auto& header = editor->getTracksArea().getHeadersArea();
    wheelOver (header, -0.5f);
    EXPECT_EQ (editor->getVerticalScroll(), 20);
    wheelOver (header, -0.5f, juce::ModifierKeys::ctrlModifier);
    EXPECT_EQ (editor->getVerticalScroll(), 20);
    wheelOver (header, 0.25f);
    EXPECT_EQ (editor->getVerticalScroll(), 10);
    editor->getVerticalScrollBar().setCurrentRangeStart (100.0); // the audio lane below comes into view
    ov::test::pumpFor (10);
    ASSERT_EQ (editor->getVerticalScroll(), 100);
    wheelOver (laneOfKind (true), -0.5f);
    EXPECT_EQ (editor->getVerticalScroll(), 120) << "over an audio lane too";
}

TEST_F (KeyEditorTest, RulerZoomKeepsItsTickUnderThePointerAndMovesTheWheel)
{
    build (true, 1120, 600);
    makeBars (40);
    editor->handleMessage ({ 3000.0f, 200.0f, 0.3125f, 0 });
    EXPECT_FLOAT_EQ (zoomX(), 0.3125f);
    EXPECT_FLOAT_EQ (editor->getHorizontalZoom(), 2.0f);
    EXPECT_FLOAT_EQ (editor->getHorizontalZoomer().getValue(), 2.0f);
    EXPECT_FLOAT_EQ (scrollX(), 3000.0f - 200.0f / 0.3125f);

    editor->handleMessage ({ 0.0f, 0.0f, 100.0f, 0 }); // clamped to factor 10
    EXPECT_FLOAT_EQ (editor->getHorizontalZoom(), 10.0f);
    editor->handleMessage ({ 0.0f, 0.0f, 0.15625f, 1 }); // other kinds are not zooms
    EXPECT_FLOAT_EQ (editor->getHorizontalZoom(), 10.0f);
}
} // namespace

TEST_F (KeyEditorTest, MarksItsFirstPaintInTheLogOnce)
{
    // The open-time measurement ends at this line: a paint of the window system, once per editor.
    if (! ov::test::hasDisplay())
        GTEST_SKIP() << "needs a display";
    ov::test::LogCapture log;
    const auto marks = [&log] { return std::count (log.lines.begin(), log.lines.end(), juce::String ("Lumivar: key editor first paint")); };
    build (true, 800, 400);
    EXPECT_EQ (marks(), 0);
    editor->addToDesktop (0);
    editor->setVisible (true);
    ASSERT_TRUE (ov::test::runUntil ([&] { return marks() > 0; }));
    editor->repaint();
    ov::test::pumpFor (300);
    EXPECT_EQ (marks(), 1);
}
