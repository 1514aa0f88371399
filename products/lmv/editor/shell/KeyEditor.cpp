/*
 * Builds the key editor's child components and routes input and state changes between them.
 * Horizontal movement goes through the viewport controller, while the vertical offset is kept here
 * and reaches the rows through relayoutTracks(). Zooming by wheel, ruler or zoom wheel meets in
 * zoomKeeping(), which holds one tick at a fixed x. Changes in the score, tempo and editor trees
 * arrive in the value-tree callbacks, which rebuild the rows, lay out again or repaint. Layout
 * reads the tray and the tracks area, so both must exist before the first rebuildTracks().
 */
#include "products/lmv/editor/shell/KeyEditor.h"

#include "products/lmv/editor/roll/RollPort.h"
#include "products/lmv/editor/tracks/KeyEditorTrackViews.h"
#include "products/lmv/model/ILumivar.h"
#include "products/lmv/model/Region.h"
#include "products/lmv/model/SelectionSvc.h"
#include "products/lmv/state/LmvState.h"
#include "products/lmv/state/ScoreIds.h"

#include <utility>

namespace lmv
{
// The parameter is moved into context first, and the members after it read from that member.
// context must therefore stay declared ahead of score, keyEditorState and laneCommands.
KeyEditor::KeyEditor (KeyEditorContext contextToUse, Transport& transportToShow, ILumivar& product)
    : context (std::move (contextToUse)), score (context.score), lumivar (product), keyEditorState (context.keyEditorState),
      tempoState (product.getState().getTempoState()), tempoStateTree (tempoState.getTree()), transport (transportToShow),
      laneCommands (context.score, product.getAuTabSvc())
{
    jassert (context.trackStyles != nullptr);
    viewportController = std::make_unique<viewport::EditorViewportController> (transport, context.laneContext, lumivar);
    tracksArea = std::make_unique<TracksArea> (lumivar, context.laneContext, *context.trackStyles, makeKeyEditorTrackViews());
    tracksArea->onLayoutChanged = [this] { relayoutTracks(); };
    // The order matters: the lane service points to the lanes area, and both tools are given a
    // reference to the lane service, so the tracks area comes first and the tools last.
    laneSvc = std::make_unique<MultiLaneSvc> (&tracksArea->getLanesArea(), &lumivar);
    rollGridTool = std::make_unique<roll::RollGridTool> (*laneSvc, viewportController->getRuler(), keyEditorState, lumivar);
    clipGestures = std::make_unique<AudioClipGestures> (*laneSvc, lumivar);
    rollGridTool->setClipGestures (clipGestures.get());
    tracksArea->getLanesArea().setRollGridTool (rollGridTool.get());

    tempoTray = std::make_unique<TempoTray> (score.getTempoCurve().getTree(), context.laneContext, lumivar, tempoState);
    addChildComponent (*tempoTray);
    mainToolbar = std::make_unique<MainToolbar> (keyEditorState, transport, lumivar);
    addAndMakeVisible (*mainToolbar);
    addAndMakeVisible (*viewportController);
    // Siblings added later would otherwise cover the play line and hit-point lines that the
    // controller draws over the lanes.
    viewportController->setAlwaysOnTop (true);
    viewportController->onViewChanged = [this] {
        tracksArea->repaint();
        tempoTray->repaint();
    };
    addAndMakeVisible (*tracksArea);
    // The tray lies over the top of the tracks area, whose first row starts below it.
    tempoTray->toFront (false);
    addKeyListener (&tracksArea->getLanesArea());

    setUpZoomers();
    verticalScrollBar.setAutoHide (false);
    verticalScrollBar.addListener (this);
    addAndMakeVisible (verticalScrollBar);
    viewportController->getRuler().addListener (this);

    tempoTab = std::make_unique<TempoTab> (tempoStateTree);
    addAndMakeVisible (*tempoTab);
    tempoTray->setVisible (tempoState.getShow() == LmvTempoState::shown);
    readTrayPosition();
    // JUCE ties a listener to the ValueTree object it was added to, not to the shared data, so
    // this handle is a member that lives until the destructor removes the listener.
    tempoStateTree.addListener (this);
    rebuildTracks();
    score.getTree().addListener (this);
    keyEditorState.addListener (this);
}

KeyEditor::~KeyEditor()
{
    keyEditorState.removeListener (this);
    score.getTree().removeListener (this);
    tempoStateTree.removeListener (this);
    verticalScrollBar.removeListener (this);
    removeKeyListener (&tracksArea->getLanesArea());
    // Tear-down runs against construction: the roll tool goes before the clip gestures it points
    // to, both before the lane service, and that before the tracks area. The viewport controller,
    // whose ruler the roll tool was given, is destroyed later with the members.
    tempoTab.reset();
    mainToolbar.reset();
    tempoTray.reset();
    rollGridTool.reset();
    clipGestures.reset();
    laneSvc.reset();
    tracksArea.reset();
}

void KeyEditor::setUpZoomers()
{
    verticalZoomer.setRange (minVerticalZoom, maxVerticalZoom, 1.0f);
    verticalZoomer.bindTo (keyEditorState, sid::globalVerticalZoom);
    verticalZoomer.setVertical (true);
    addAndMakeVisible (verticalZoomer);

    horizontalZoomer.setRange (minZoomFactor, maxZoomFactor, 1.0f);
    horizontalZoomer.setVertical (false);
    horizontalZoomer.onChange = [this] (float factor) { setHorizontalZoom (factor); };
    addAndMakeVisible (horizontalZoomer);
    // The wheel starts from the zoom the controller reports: a zoomX of 0.3125 divided by baseZoom
    // gives factor 2.
    const auto factor = viewportController->getZoomX() / baseZoom;
    horizontalZoomer.setValueNotifying (factor);
    zoomFactor = factor;
}

void KeyEditor::showVelocityLanes() { laneCommands.showVelocityLanes(); }
void KeyEditor::hideVelocityLanes() { laneCommands.hideVelocityLanes(); }

void KeyEditor::toggleAuCon (int tabIndex)
{
    bool shown = false;
    // One lane showing the tab is enough, so staffs that differ are first brought to the same
    // hidden state.
    tracksArea->forEachTrackLane ([&shown, tabIndex] (TrackLane& lane) { shown = shown || lane.isAutomationTabShown (tabIndex); });
    if (shown)
        laneCommands.hideAllLanes();
    else
        laneCommands.showAutomationTab (tabIndex);
}

void KeyEditor::clearSelection()
{
    if (auto* selection = lumivar.getSelectionSvc())
        selection->clearAll();
}

// Returns false when the product has no selection service, as nothing was deleted.
bool KeyEditor::deleteSelectedClips()
{
    auto* selection = lumivar.getSelectionSvc();
    return selection != nullptr && selection->removeSelectedClips();
}

void KeyEditor::refreshLanes()
{
    tracksArea->centerAllRollPortsVertically();
    viewportController->updateScrollBar();
}

void KeyEditor::followAutomationTabs()
{
    tracksArea->forEachTrackLane ([] (TrackLane& lane) { lane.updateOverlayLanes(); });
}

void KeyEditor::setTempoCurveLoading (bool loading) { tempoTray->setLoading (loading); }

// The 120 is the width resized() takes off for the viewport controller: a score of 2000 px gives
// 2120, which leaves the controller 2000 px.
int KeyEditor::getContentWidth() const { return juce::roundToInt (viewportController->getScoreWidth()) + 120; }

void KeyEditor::scrollToActiveRegion()
{
    if (viewportController == nullptr)
        return;
    const auto start = Region::fromString (score.getTree()[sid::activeRegion].toString()).from;
    const auto bar = score.findBar (start.barId);
    const auto tick = bar.isValid() ? (float) ((int) bar[sid::globalPos] + start.pos) : 0.0f;
    // The region start lands 15 percent into the view, at x = 150 in a width of 1000. Before the
    // first layout the width is 0, so x falls back to 40. A bar that is not found scrolls to tick
    // 0.
    auto x = 0.15f * (float) viewportController->getWidth();
    if (x < 1.0f)
        x = 40.0f;
    viewportController->setScrollX (tick - viewportController->pxToTicks (x), true);
}

void KeyEditor::zoomKeeping (float factor, float tick, float x)
{
    zoomFactor = juce::jlimit (minZoomFactor, maxZoomFactor, factor);
    // The zoom must change before pxToTicks() is called, since the distance from the left edge to
    // x has to be measured at the new zoom. A factor of 12 is clamped to 10, which makes zoomX
    // 1.5625.
    viewportController->setZoomX (zoomFactor * baseZoom);
    viewportController->setScrollX (tick - viewportController->pxToTicks (x), true);
    viewportController->repaint();
}

void KeyEditor::setHorizontalZoom (float factor)
{
    // Both values are read at the old zoom; after the change zoomKeeping() puts the same tick back
    // at the same x.
    const auto x = viewportController->getRuler().poserToX (transport.getPlayLinePoser());
    zoomKeeping (factor, viewportController->xToTicks (x), x);
}

void KeyEditor::handleMessage (const ruler::RulerMsg& message)
{
    if (message.type != 0)
        return;
    const auto factor = message.zoomX / baseZoom;
    // The wheel is set directly and zoomKeeping() is called with the ruler's own anchor; going
    // through the wheel's onChange would hold the play line still instead of the pointer's tick.
    horizontalZoomer.setValue (factor);
    zoomKeeping (factor, message.tick, message.x);
}

// An editor 600 high leaves 570 below the toolbar: position 3 gives 510, position 2 gives 200 +
// 310 / 2 = 355, and other positions give 200.
int KeyEditor::trayHeightFor (int position, int editorHeight)
{
    const auto viewportHeight = editorHeight - toolbarHeight;
    if (position == 3)
        return viewportHeight - 60;
    if (position == 2 && editorHeight > viewportHeight)
        return trayTopHeight + (viewportHeight - trayTopHeight - 60) / 2;
    return trayTopHeight;
}

void KeyEditor::readTrayPosition() { trayPosition = tempoState.getTogglePosition(); }

int KeyEditor::trayHeight() const { return trayHeightFor (trayPosition, getHeight()); }

void KeyEditor::showTrayWhenOpen()
{
    const bool open = tempoState.getShow() == LmvTempoState::shown;
    // Visibility is set before resized(), which gives the tray bounds only while it is visible and
    // lets the rows start below it.
    tempoTray->setVisible (open);
    resized();
    repaint();
    if (open)
        lumivar.requestTempoCurveAfterTrayOpened();
}

void KeyEditor::paint (juce::Graphics& g) { g.fillAll (juce::Colour (0xff666666)); }

void KeyEditor::paintOverChildren (juce::Graphics&)
{
    if (std::exchange (paintedOnce, true))
        return;
    juce::Logger::writeToLog ("Lumivar: key editor first paint");
}

void KeyEditor::resized()
{
    const auto w = getWidth(), h = getHeight();
    mainToolbar->setBounds (headerWidth, 0, w, toolbarHeight);
    // The controller starts at y = 30 and its ruler is 40 high, so the tracks area at y = 70
    // begins just under the ruler. The 20 px left at the bottom hold the horizontal zoom wheel.
    // relayoutTracks() comes last because it reads the new tray and lanes heights.
    viewportController->setBounds (headerWidth, toolbarHeight, w - 120, h - toolbarHeight);
    tempoTab->setBounds (0, 50, headerWidth, 20);
    if (tempoTray->isVisible())
        tempoTray->setBounds (0, 70, w - sideWidth, trayHeight());
    tracksArea->setBounds (0, 70, w - sideWidth, h - 90);
    verticalScrollBar.setBounds (w - sideWidth, 70, sideWidth, h - 90);
    verticalZoomer.setBounds (w - sideWidth, toolbarHeight, sideWidth, 40);
    horizontalZoomer.setBounds (w - 100, h - sideWidth, 100, sideWidth);
    relayoutTracks();
}

void KeyEditor::relayoutTracks()
{
    const auto top = tempoTray->isVisible() ? tempoTray->getHeight() : 0;
    tracksArea->updateLayout (top, verticalScroll, tracksArea->getLanesArea().getHeight(), verticalScrollBar, verticalScroll);
    // Called by hand because JUCE calls resized() on a size change, while here the scroll offset
    // or the rows may have changed at the same size.
    tracksArea->resized();
}

void KeyEditor::rebuildTracks()
{
    tracksArea->rebuild();
    relayoutTracks();
}

bool KeyEditor::isOverRollGrid (const juce::MouseEvent& e)
{
    bool over = false;
    tracksArea->forEachTrackLane ([&over, &e] (TrackLane& lane) {
        // Wheel events climb from child to parent, and originalComponent still names the one under
        // the pointer. Audio lanes are ruled out before their roll port is asked for.
        over = over || (! lane.isAudio() && e.originalComponent == &lane.getRollPort().getGrid());
    });
    return over;
}

void KeyEditor::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // Over a note grid, Ctrl zooms by 0.1 and Shift scrolls by 80 px, converted to ticks so the
    // step looks equal at every zoom; the vertical scroll below is skipped there. Elsewhere the
    // wheel moves the rows unless Ctrl is held or the bar is hidden.
    const bool overRoll = isOverRollGrid (e);
    const bool forward = wheel.deltaY > 0.0f || wheel.deltaX > 0.0f;
    if (overRoll && e.mods.isCtrlDown())
        setHorizontalZoom (zoomFactor + (forward ? 0.1f : -0.1f));
    else if (overRoll && e.mods.isShiftDown())
    {
        const auto step = viewportController->pxToTicks (80.0f);
        viewportController->setScrollX (viewportController->getScrollX() + (forward ? -step : step), true);
    }
    if (overRoll || ! verticalScrollBar.isVisible() || e.mods.isCtrlDown())
        return;
    const auto v = wheel.deltaY != 0.0f ? wheel.deltaY : wheel.deltaX;
    if (v == 0.0f)
        return;
    // A wheel delta of 0.25 moves the rows by 10 px, so an offset of 50 becomes 40.
    verticalScroll -= juce::roundToInt (v * 40.0f);
    relayoutTracks();
}

void KeyEditor::scrollBarMoved (juce::ScrollBar* bar, double newRangeStart)
{
    if (bar != &verticalScrollBar)
        return;
    verticalScroll = juce::roundToInt (newRangeStart);
    relayoutTracks();
}

void KeyEditor::updateHorizontalRange()
{
    // No notification is sent, so adjusting the limits does not come back as a scroll by the user.
    viewportController->getScrollBar().setRangeLimits (0.0, (double) score.getTotalLength(), juce::dontSendNotification);
    repaint();
}

void KeyEditor::valueTreeChildAdded (juce::ValueTree&, juce::ValueTree& child)
{
    if (child.hasType (sid::TRACK) || child.hasType (sid::STAFF))
        rebuildTracks();
    else if (child.hasType (sid::BAR))
        repaint();
}

void KeyEditor::valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree& child, int)
{
    // Removing a whole track list is reported once, for the list and not for its tracks, so its
    // type is tested too.
    if (child.hasType (sid::TRACKLIST) || child.hasType (sid::TRACK) || child.hasType (sid::STAFF))
        rebuildTracks();
    else if (child.hasType (sid::BAR))
        updateHorizontalRange();
}

void KeyEditor::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // Three trees report here. Bars are matched by type, since a change in any bar counts; the two
    // state trees are matched by identity. The tray position is read before resized(), which takes
    // the tray height from the stored value.
    if (tree.hasType (sid::BAR) && property == sid::length)
        updateHorizontalRange();
    else if (tree == tempoStateTree && property == sid::togglePosition)
    {
        readTrayPosition();
        resized();
        repaint();
    }
    else if (tree == tempoStateTree && property == sid::show)
        showTrayWhenOpen();
    else if (tree == keyEditorState && property == sid::globalVerticalZoom)
        repaint();
}
} // namespace lmv
