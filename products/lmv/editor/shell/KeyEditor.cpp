#include "products/lmv/editor/shell/KeyEditor.h"

#include "products/lmv/model/ILumivar.h"
#include "products/lmv/model/SelectionSvc.h"
#include "products/lmv/state/LmvState.h"
#include "products/lmv/state/ScoreIds.h"

namespace lmv
{
KeyEditor::KeyEditor (KeyEditorContext contextToUse, Transport& transportToShow, ILumivar& product)
    : context (std::move (contextToUse)), score (context.score), lumivar (product), keyEditorState (context.keyEditorState),
      tempoState (product.getState().getTempoState()), tempoStateTree (tempoState.getTree()), transport (transportToShow),
      laneCommands (context.score, product.getAuTabSvc())
{
    tempoTray = std::make_unique<TempoTray> (score.getTempoCurve().getTree(), context.laneContext, lumivar, tempoState);
    addChildComponent (*tempoTray);
    mainToolbar = std::make_unique<MainToolbar> (keyEditorState, transport, lumivar);
    addAndMakeVisible (*mainToolbar);
    setUpZoomers();

    verticalScrollBar.setAutoHide (false);
    verticalScrollBar.addListener (this);
    addAndMakeVisible (verticalScrollBar);

    addAndMakeVisible (tempoTab);
    tempoTray->setVisible (tempoState.getShow() == 1);
    readTrayPosition();
    tempoStateTree.addListener (this);
    score.getTree().addListener (this);
    keyEditorState.addListener (this);
}

KeyEditor::~KeyEditor()
{
    keyEditorState.removeListener (this);
    score.getTree().removeListener (this);
    tempoStateTree.removeListener (this);
    verticalScrollBar.removeListener (this);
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
    const auto camera = context.laneContext.cameraState;
    const auto factor = (float) (double) camera.getProperty (sid::zoomX, (double) baseZoom) / baseZoom;
    horizontalZoomer.setValueNotifying (factor);
    zoomFactor = factor;
}

void KeyEditor::showVelocityLanes() { laneCommands.showVelocityLanes(); }
void KeyEditor::hideVelocityLanes() { laneCommands.hideVelocityLanes(); }
void KeyEditor::toggleAuCon (int tabIndex) { laneCommands.toggleAutomationTab (tabIndex); }

void KeyEditor::clearSelection()
{
    if (auto* selection = lumivar.getSelectionSvc())
        selection->clearAll();
}

bool KeyEditor::deleteSelectedClips()
{
    auto* selection = lumivar.getSelectionSvc();
    return selection != nullptr && selection->removeSelectedClips();
}

int KeyEditor::getContentWidth() const
{
    const auto zoomX = (double) context.laneContext.cameraState.getProperty (sid::zoomX, (double) baseZoom);
    return juce::roundToInt (score.getTotalLength() * zoomX) + 120;
}

void KeyEditor::setHorizontalZoom (float factor)
{
    zoomFactor = juce::jlimit (minZoomFactor, maxZoomFactor, factor);
    context.laneContext.cameraState.setProperty (sid::zoomX, (double) (zoomFactor * baseZoom), nullptr);
}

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

void KeyEditor::setTempoCurveLoading (bool loading) { tempoTray->setLoading (loading); }

void KeyEditor::showTrayIfOpen()
{
    const bool open = tempoState.getShow() == 1;
    tempoTray->setVisible (open);
    resized();
    repaint();
    if (open)
        lumivar.requestTempoCurveAfterTrayOpened();
}

void KeyEditor::paint (juce::Graphics& g) { g.fillAll (juce::Colour (0xff666666)); }

void KeyEditor::resized()
{
    const auto w = getWidth(), h = getHeight();
    mainToolbar->setBounds (headerWidth, 0, w, toolbarHeight);
    verticalScrollBar.setBounds (w - sideWidth, 70, sideWidth, h - 90);
    verticalZoomer.setBounds (w - sideWidth, toolbarHeight, sideWidth, 40);
    horizontalZoomer.setBounds (w - 100, h - sideWidth, 100, sideWidth);
    tempoTab.setBounds (0, 50, headerWidth, 20);
    if (tempoTray->isVisible())
        tempoTray->setBounds (0, 70, w - sideWidth, trayHeightFor (trayPosition, h));
    relayoutTracks();
}

void KeyEditor::relayoutTracks() {}

void KeyEditor::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (! verticalScrollBar.isVisible() || e.mods.isCtrlDown())
        return;
    const auto v = wheel.deltaY != 0.0f ? wheel.deltaY : wheel.deltaX;
    if (v == 0.0f)
        return;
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

void KeyEditor::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (tree == tempoStateTree && property == sid::show)
        showTrayIfOpen();
    else if (tree == tempoStateTree && property == sid::togglePosition)
    {
        readTrayPosition();
        resized();
        repaint();
    }
    else if (tree == keyEditorState && property == sid::globalVerticalZoom)
        repaint();
}
} // namespace lmv
