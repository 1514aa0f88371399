/*
 * Manages the editor's horizontal view: the ruler, the scroll bar and the play and hit-point
 * lines. Zoom (pixels per tick) and scroll (ticks) are kept in the camera state, where the setters
 * and the scroll bar write them. Each such change clamps the scroll to the score, then calls
 * onViewChanged and repaints. Changes of the play line and the hit points arrive as tree callbacks
 * and lead to a repaint.
 */
#include "products/lmv/editor/shell/EditorViewportController.h"

#include "products/lmv/state/ScoreIds.h"

namespace lmv::viewport
{
namespace
{
const juce::Colour playLineColour (0xff17c714), delayedLineColour (0x33333333), hitPointShadow (0x66333333),
    hitPointBody (0xfffcee21);
constexpr int lineWidth = 3, playLineTop = EditorViewportController::rulerHeight + 1,
              hitPointTop = EditorViewportController::rulerHeight;
} // namespace

// hitPoints reads laneContext before it is moved into context, and ruler is built from the
// transport and context members, so the members' declaration order matters.
EditorViewportController::EditorViewportController (Transport& transportToCopy, LaneContext laneContext, ILumivar& lumivarToUse)
    : transport (transportToCopy), hitPoints (laneContext.score.getHitPointList()), lumivar (lumivarToUse),
      context (std::move (laneContext)), ruler (transport, context, lumivar)
{
    // Clicks pass through this component to what lies beneath, while the ruler and the scroll bar
    // still receive theirs.
    setInterceptsMouseClicks (false, true);
    addAndMakeVisible (ruler);
    scrollBar.addListener (this);
    scrollBar.setAutoHide (false);
    addAndMakeVisible (scrollBar);
    transport.addListener (this);
    hitPoints.addListener (this);
    playStartedFrom = transport.getCurrentPlayStartedFrom();
}

EditorViewportController::~EditorViewportController() { scrollBar.removeListener (this); }

float EditorViewportController::getZoomX() const
{
    return (float) context.cameraState.getProperty (sid::zoomX, Lane::defaultZoomX);
}

float EditorViewportController::getScrollX() const { return (float) context.cameraState.getProperty (sid::scrollX, 0.0f); }
float EditorViewportController::getScoreWidth() const { return (float) context.score.getTotalLength() * getZoomX(); }
// At zoom 0.5 and scroll 960, x = 100 is tick 100 / 0.5 + 960 = 1160.
float EditorViewportController::xToTicks (float x) const { return x / getZoomX() + getScrollX(); }
float EditorViewportController::pxToTicks (float px) const { return px / getZoomX(); }
float EditorViewportController::getVisibleWidth() const { return (float) std::max (getWidth() - hiddenRightPx, 1); }

// The zoom is stored as given and must be positive, since other methods divide by it. Updating the
// bar also clamps the scroll again, because zooming out lowers the last valid scroll position.
void EditorViewportController::setZoomX (float zoom)
{
    context.cameraState.setProperty (sid::zoomX, zoom, nullptr);
    updateScrollBar();
    viewChanged();
}

void EditorViewportController::setScrollX (float scroll, bool updateBar)
{
    context.cameraState.setProperty (sid::scrollX, std::max (0.0f, scroll), nullptr);
    clampScroll();
    if (updateBar)
        updateScrollBar();
    viewChanged();
}

void EditorViewportController::clampScroll()
{
    const auto length = (float) context.score.getTotalLength();
    // For 7680 ticks shown in 800 px at zoom 0.25 the last scroll position is 7680 - 3200 = 4480;
    // a score that fits the view gives 0.
    const auto last = std::max (length - getVisibleWidth() / getZoomX(), 0.0f);
    const auto s = context.cameraState.getProperty (sid::scrollX);
    const auto clamped = s.isVoid() || (float) s < 0.0f ? 0.0f : std::min ((float) s, last);
    context.cameraState.setProperty (sid::scrollX, clamped, nullptr);
}

void EditorViewportController::updateScrollBar()
{
    clampScroll();
    const auto visibleTicks = (double) (getVisibleWidth() / getZoomX());
    // Both updates are silent, otherwise the bar would call scrollBarMoved and write the scroll a
    // second time.
    scrollBar.setRangeLimits (0.0, (double) context.score.getTotalLength(), juce::dontSendNotification);
    scrollBar.setCurrentRange (getScrollX(), visibleTicks, juce::dontSendNotification);
    scrollBar.setSingleStepSize (visibleTicks * 0.25);
}

void EditorViewportController::viewChanged()
{
    if (onViewChanged)
        onViewChanged();
    repaint();
}

void EditorViewportController::resized()
{
    ruler.setBounds (0, 0, getWidth(), rulerHeight);
    scrollBar.setBounds (0, getHeight() - scrollBarHeight, getWidth() - scrollBarRightGap, scrollBarHeight);
    updateScrollBar();
}

void EditorViewportController::scrollBarMoved (juce::ScrollBar*, double newRangeStart)
{
    context.cameraState.setProperty (sid::scrollX, (float) newRangeStart, nullptr);
    clampScroll();
    viewChanged();
}

void EditorViewportController::valueTreePropertyChanged (juce::ValueTree& changed, const juce::Identifier& property)
{
    if (changed.hasType (sid::HITPOINT) || property == sid::playLinePoser)
        repaint();
    else if (property == sid::currentPlayStartedFrom)
    {
        playStartedFrom = transport.getCurrentPlayStartedFrom();
        repaint();
    }
}

void EditorViewportController::paint (juce::Graphics& g)
{
    paintPlayLine (g);
    paintHitPoints (g);
}

void EditorViewportController::paintPlayLine (juce::Graphics& g)
{
    const auto x = ruler.poserToXIfBar (transport.getPlayLinePoser());
    if (! x || *x < 0.0f || *x >= (float) getWidth())
        return;
    auto xi = juce::roundToInt (*x);
    const auto h = getHeight();
    // A sound set that delays its output: the line waits at the start until the delayed position passes it.
    if (transport.isPlaying() && (int) transport.getTree().getProperty (sid::playLineDelayMillis, 0) > 0)
    {
        // Started at x = 200 with the delayed position at 180, the faint line is drawn at 180 and
        // the green one at 200. From 200 on, only the green line is drawn, at the position itself.
        if (const auto xs = ruler.poserToX (playStartedFrom); xs > *x)
        {
            g.setColour (delayedLineColour);
            g.fillRect (xi, playLineTop, lineWidth, h);
            xi = juce::roundToInt (xs);
        }
    }
    g.setColour (playLineColour);
    g.fillRect (xi, playLineTop, lineWidth, h);
}

void EditorViewportController::paintHitPoints (juce::Graphics& g)
{
    const auto h = getHeight();
    for (const auto& child : hitPoints.getTree())
    {
        if (! child.hasType (sid::HITPOINT))
            continue;
        const auto x = ruler.poserToXIfBar (Poser::fromTree (child));
        if (! x || *x < 0.0f || *x >= (float) getWidth())
            continue;
        const auto r = juce::roundToInt (*x);
        g.setColour (hitPointShadow);
        // The order layers the line: at r = 100 the shadow fills 101 to 103, the body then covers
        // 100 to 102 and black covers 100, leaving one pixel of shadow on the right.
        g.fillRect (r + 1, hitPointTop, lineWidth, h);
        g.setColour (hitPointBody);
        g.fillRect (r, hitPointTop, lineWidth, h);
        g.setColour (juce::Colours::black);
        g.fillRect (r, hitPointTop, 1, h);
    }
}
} // namespace lmv::viewport
