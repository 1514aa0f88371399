#pragma once

#include "products/lmv/audio/lanes/AudioClipGestures.h"
#include "products/lmv/curves/tempo/TempoTab.h"
#include "products/lmv/curves/tempo/TempoTray.h"
#include "products/lmv/editor/roll/RollGridTool.h"
#include "products/lmv/editor/ruler/RulerMsg.h"
#include "products/lmv/editor/shell/EditorViewportController.h"
#include "products/lmv/editor/shell/IKeyEditor.h"
#include "products/lmv/editor/shell/LaneCommands.h"
#include "products/lmv/editor/shell/MainToolbar.h"
#include "products/lmv/editor/tracks/MultiLaneSvc.h"
#include "products/lmv/editor/tracks/TracksArea.h"
#include "products/lmv/model/KeyEditorContext.h"
#include "products/lmv/state/LmvTempoState.h"
#include "ui/Zoomer.h"

namespace lmv
{
class ILumivar;
class Transport;

/** The body of the key-editor window: assembles the toolbar, the viewport controller with the
    ruler, the tracks area with the piano-roll tool, the tempo tray and its tab, the zoom wheels and
    the tracks' scroll bar, lays them out, turns wheel, ruler and zoom-wheel input into scrolling
    and zooming, applies the tab bars' lane commands to every staff and follows the score. Message
    thread only. */
class KeyEditor final : public IKeyEditor,
                        public ruler::RulerMsgListener,
                        private juce::ValueTree::Listener,
                        private juce::ScrollBar::Listener
{
public:
    static constexpr float baseZoom = 0.15625f;
    static constexpr float minZoomFactor = 0.2f, maxZoomFactor = 10.0f;
    static constexpr float minVerticalZoom = 0.2f, maxVerticalZoom = 2.0f;
    static constexpr int tabBarInset = 70, headerWidth = 100, toolbarHeight = 30, sideWidth = 20;
    static constexpr int trayTopHeight = 200;

    KeyEditor (KeyEditorContext context, Transport& transport, ILumivar& product);
    ~KeyEditor() override;

    // IKeyEditor
    void showVelocityLanes() override;
    int getTabBarInset() const override { return tabBarInset; }
    int getContentWidth() const override;

    void hideVelocityLanes();
    /** Hides every lane when some track lane shows automation tab t, else shows tab t everywhere. */
    void toggleAuCon (int tabIndex);
    void clearSelection();
    bool deleteSelectedClips();
    /** After a score load: centres the piano rolls on their notes and updates the scroll bar. */
    void refreshLanes();
    /** After the tab list changed: every staff's overlay shows its tab's lane again, or none. */
    void followAutomationTabs();
    /** Scrolls so that the active region starts near the left edge. */
    void scrollToActiveRegion();
    /** Covers the tempo tray while the product fetches the tempo curve. */
    void setTempoCurveLoading (bool loading);

    /** Zooms to the factor (clamped to [0.2, 10]) keeping the play line where it is. */
    void setHorizontalZoom (float factor);
    float getHorizontalZoom() const { return zoomFactor; }
    void relayoutTracks();
    int getVerticalScroll() const { return verticalScroll; }

    /** The tempo tray's height for its position (1 top, 2 middle, 3 bottom) in an editor this high. */
    static int trayHeightFor (int position, int editorHeight);
    int getTrayPosition() const { return trayPosition; }

    void paint (juce::Graphics& g) override;
    /** Marks the editor's first complete paint in the log, once: the end of opening it. */
    void paintOverChildren (juce::Graphics& g) override;
    void resized() override;
    bool keyPressed (const juce::KeyPress&) override { return false; }
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    /** A zoom request of the ruler keeps its anchor tick under the pointer. */
    void handleMessage (const ruler::RulerMsg& message) override;

    MainToolbar& getMainToolbar() { return *mainToolbar; }
    viewport::EditorViewportController& getViewportController() { return *viewportController; }
    TracksArea& getTracksArea() { return *tracksArea; }
    TempoTray& getTempoTray() { return *tempoTray; }
    TempoTab& getTempoTab() { return *tempoTab; }
    juce::ScrollBar& getVerticalScrollBar() { return verticalScrollBar; }
    gui::Zoomer& getVerticalZoomer() { return verticalZoomer; }
    gui::Zoomer& getHorizontalZoomer() { return horizontalZoomer; }

private:
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override;
    void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int index) override;
    void scrollBarMoved (juce::ScrollBar* bar, double newRangeStart) override;

    void setUpZoomers();
    void readTrayPosition();
    void showTrayWhenOpen();
    int trayHeight() const;
    /** Zooms to the factor (clamped) and scrolls so that tick stays at x. */
    void zoomKeeping (float factor, float tick, float x);
    void rebuildTracks();
    void updateHorizontalRange();
    /** Which wheel gesture an event over a staff's note grid is: none, zoom or horizontal scroll. */
    bool isOverRollGrid (const juce::MouseEvent& e);

    KeyEditorContext context;
    Score score;
    ILumivar& lumivar;
    juce::ValueTree keyEditorState;
    LmvTempoState tempoState;
    juce::ValueTree tempoStateTree;
    Transport& transport;
    LaneCommands laneCommands;

    std::unique_ptr<viewport::EditorViewportController> viewportController;
    std::unique_ptr<TracksArea> tracksArea;
    std::unique_ptr<MultiLaneSvc> laneSvc;
    std::unique_ptr<AudioClipGestures> clipGestures;
    std::unique_ptr<roll::RollGridTool> rollGridTool;
    std::unique_ptr<TempoTray> tempoTray;

    juce::ScrollBar verticalScrollBar { true };
    int verticalScroll = 0;
    float zoomFactor = 1.0f;
    gui::Zoomer verticalZoomer, horizontalZoomer;
    std::unique_ptr<MainToolbar> mainToolbar;
    std::unique_ptr<TempoTab> tempoTab;
    int trayPosition = 1;
    bool paintedOnce = false;
};
} // namespace lmv
