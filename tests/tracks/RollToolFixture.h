#pragma once

#include "PeerMouse.h"
#include "TracksFixture.h"
#include "WidgetTestHelpers.h"

#include "products/lmv/audio/lanes/AudioClipGestures.h"
#include "products/lmv/editor/lanes/Lane.h"
#include "products/lmv/editor/lanes/SnapSettings.h"
#include "products/lmv/editor/roll/RollGridTool.h"
#include "products/lmv/editor/tracks/MultiLaneSvc.h"

namespace ov::test
{
const juce::ModifierKeys left (juce::ModifierKeys::leftButtonModifier);
const juce::ModifierKeys right (juce::ModifierKeys::rightButtonModifier);

/** Staff rows in a desktop window with the key editor's piano-roll tool over them, driven by
    mouse events sent to the window's peer. Bars are 4/4, 1024 ticks; 64 ticks are 10 pixels. */
struct RollToolFixture : TracksFixture
{
    explicit RollToolFixture (int bars = 8) : TracksFixture (bars) {}
    ~RollToolFixture() { lmv::SnapSettings::setCtrlHeldSource ({}); }

    void open (int staves, int width = 900, int height = 400, lmv::TrackViewFactory views = {})
    {
        for (int id = 1; id <= staves; ++id)
            addStaff (id);
        make (width, height, std::move (views));
        timeline = std::make_unique<lmv::Lane> (context.laneContext);
        lanesSvc = std::make_unique<lmv::MultiLaneSvc> (&area->getLanesArea(), &lumivar);
        tool = std::make_unique<lmv::roll::RollGridTool> (*lanesSvc, *timeline, context.keyEditorState, lumivar);
        clipGestures = std::make_unique<lmv::AudioClipGestures> (*lanesSvc, lumivar);
        tool->setClipGestures (clipGestures.get());
        area->getLanesArea().setRollGridTool (tool.get());
        area->rebuild();
        layout();
        // Pitch 70 on top, so the pitches the tests use are in view.
        area->forEachTrackLane ([] (lmv::TrackLane& lane) { lane.getRollPort().setScrollY ((127 - 70) * lmv::roll::RollPort::rowHeight); });
        window = std::make_unique<TestWindow> (juce::Rectangle<int> (40, 40, width, height));
        window->addAndMakeVisible (*area);
        snapping (true); // sixteenths: 64 ticks
        lmv::SnapSettings::setCtrlHeldSource ([] { return false; });
    }

    lmv::roll::RollGrid& grid (int row = 0)
    {
        return area->getLanesArea().getLaneRefs()[(size_t) row]->getRollPort().getGrid();
    }

    /** The window point over a tick (global) and the middle of a pitch's row in a staff row. */
    juce::Point<float> at (int tick, int pitch, int row = 0)
    {
        auto& port = area->getLanesArea().getLaneRefs()[(size_t) row]->getRollPort();
        const juce::Point<float> local (grid (row).tickToX (tick), port.pitchToY (pitch) + port.getRowHeightPx() / 2.0f);
        return window->getLocalPoint (&grid (row), local);
    }

    void mouse (juce::Point<float> p, juce::ModifierKeys mods) { sendThroughPeer (*window, p, mods); }

    /** Presses at from, moves by each offset in pixels in turn, releases at the last. */
    void drag (juce::Point<float> from, std::initializer_list<juce::Point<float>> offsets,
               juce::ModifierKeys buttons = juce::ModifierKeys::leftButtonModifier, const std::function<void()>& onEachMove = {})
    {
        mouse (from, {});
        mouse (from, buttons);
        auto last = from;
        for (auto offset : offsets)
        {
            last = from + offset;
            mouse (last, buttons);
            if (onEachMove)
                onEachMove();
        }
        mouse (last, {});
    }

    void click (juce::Point<float> p, juce::ModifierKeys buttons = juce::ModifierKeys::leftButtonModifier) { drag (p, {}, buttons); }

    void useTool (const juce::String& name) { context.keyEditorState.setProperty (lmv::sid::activeTool, name, nullptr); }
    void snapping (bool on) { lmv::SnapSettings (context.laneContext.snapSettings).setEnabled (on); }

    lmv::Note note (int bar, int pos, int pitch, int dur, int type, int staff = 1)
    {
        return lmv::Staff (score().findStaff (staff)).addNote (bar, pos, pitch, dur, type);
    }
    static void set (const lmv::Note& n, const juce::Identifier& property, const juce::var& value)
    {
        juce::ValueTree (n.getTree()).setProperty (property, value, nullptr);
    }

    /** The key editor's time mapping; every lane shares its camera. */
    std::unique_ptr<lmv::Lane> timeline;
    std::unique_ptr<lmv::MultiLaneSvc> lanesSvc;
    std::unique_ptr<lmv::roll::RollGridTool> tool;
    std::unique_ptr<lmv::AudioClipGestures> clipGestures;
    std::unique_ptr<TestWindow> window;
};
} // namespace ov::test
