/*
 * Scrolls and zooms one staff's note canvas. Positions are kept in unzoomed content pixels, 0
 * being the top of the highest row, and become view pixels by subtracting scrollY and multiplying
 * by zoom. Later changes from the scroll bar, the staff's property or the shared zoom all end in
 * applyScrollY, which clamps the position, moves the bar silently, repaints the grid and runs the
 * callback.
 */
#include "products/lmv/editor/roll/RollPort.h"

#include "products/lmv/editor/lanes/RoundEven.h"
#include "products/lmv/state/ScoreIds.h"
#include "products/lmv/model/ScoreMetaData.h"
#include "products/lmv/state/ScoreIds.h"

namespace lmv::roll
{
namespace
{
constexpr float contentRows = 128.0f;
constexpr float whiteKeyRows = 1.7142857f; // 12 / 7
constexpr int middleC = 60;

// Zoom is used as a divisor, so a missing or zero value becomes 1.
float zoomFrom (const juce::var& value)
{
    const auto z = value.isVoid() ? 1.0f : (float) value;
    return z == 0.0f ? 1.0f : z;
}
} // namespace

RollPort::RollPort (Staff staffToShow, SelectionSvc& selection, LaneContext context, Tool* tool, TrackStyleSvc& trackStyles)
    : staff (std::move (staffToShow)), staffTree (staff.getTree()),
      keyEditorState (ScoreMetaData (context.score.getMetaData()).getKeyEditorState().getTree())
{
    grid = std::make_unique<RollGrid> (context, selection, trackStyles, *this, staff, tool);
    scrollBar.setAutoHide (false);
    addAndMakeVisible (*grid);
    addAndMakeVisible (scrollBar);
    scrollBar.addListener (this);
    // JUCE ties listeners to the ValueTree object they were added to, so both trees are held as
    // members for as long as this listens.
    keyEditorState.addListener (this);
    staffTree.addListener (this);
    scrollBar.setRangeLimits (0.0, rowHeight * contentRows, juce::dontSendNotification);
    zoom = zoomFrom (keyEditorState[sid::globalVerticalZoom]);
    scrollY = (float) staffTree.getProperty (sid::pianoRollScrollY, 0.0f);
    showRange();
}

RollPort::~RollPort()
{
    staffTree.removeListener (this);
    keyEditorState.removeListener (this);
    scrollBar.removeListener (this);
}

float RollPort::pitchToY (int pitch) const { return contentToView ((float) (127 - pitch) * rowHeight); }

// Keys count up from the bottom of the content: index 0 has its top at 2304 - 30.86, about 2273.
float RollPort::whiteKeyToY (int index) const
{
    return contentToView (rowHeight * contentRows - rowHeight * whiteKeyRows * (float) (index + 1));
}

void RollPort::setScrollY (float y) { applyScrollY (y, true); }

void RollPort::applyScrollY (float y, bool writeToStaff)
{
    // The bottom row stays reachable at any zoom: the limit is the content less what the view shows.
    const float limit = std::max (0.0f, rowHeight * contentRows - viewHeight() / zoom);
    scrollY = juce::jlimit (0.0f, limit, y);
    // scrollY is already set, so the change message this write triggers finds an equal value and
    // stops there. No undo manager is passed, so scrolling is not undoable.
    if (writeToStaff)
        staffTree.setProperty (sid::pianoRollScrollY, scrollY, nullptr);
    showRange();
    grid->repaint();
    if (onScroll)
        onScroll();
}

void RollPort::showRange()
{
    // The range is in content pixels. Notifying here would call scrollBarMoved and scroll again.
    scrollBar.setCurrentRange (scrollY, viewHeight() / zoom, juce::dontSendNotification);
}

void RollPort::setVerticalZoom (float newZoom)
{
    const float z = newZoom == 0.0f ? 1.0f : newZoom;
    const float h = viewHeight();
    // With height 360, zoom 1 and scrollY 100 the middle shows content 280; at zoom 2 the target
    // is 190, and 190 + 90 is 280 again.
    const float target = h / 2.0f / zoom + scrollY - h / 2.0f / z;
    zoom = z;
    // The new zoom has to be stored first, since the clamp depends on it.
    setScrollY (target);
    scrollBar.setSingleStepSize (h / z * 0.25);
    if (onScroll)
        onScroll();
}

void RollPort::centreOnNotes()
{
    const auto mean = grid->getMeanPitch();
    const int pitch = mean ? roundEven (*mean) : middleC;
    const float r = getRowHeightPx();
    // The row's middle less half the view is the view position that must become the top, here
    // turned into content pixels.
    const float target = viewToContent (r / 2.0f + pitchToY (pitch) - viewHeight() / 2.0f);
    scrollBar.setCurrentRangeStart (juce::jlimit (0.0f, r * contentRows, target), juce::sendNotificationAsync);
}

void RollPort::resized()
{
    grid->setBounds (0, 0, std::max (0, getWidth() - scrollBarWidth), getHeight());
    scrollBar.setBounds (getWidth() - scrollBarWidth, 0, scrollBarWidth, getHeight());
    showRange();
}

void RollPort::scrollBarMoved (juce::ScrollBar*, double newRangeStart)
{
    setScrollY ((float) newRangeStart);
    repaintAll();
}

void RollPort::valueTreePropertyChanged (juce::ValueTree& changed, const juce::Identifier& property)
{
    // A tree also reports changes in its children, hence the comparison with the tree itself.
    if (changed == keyEditorState && property == sid::globalVerticalZoom)
    {
        setVerticalZoom (zoomFrom (changed[property]));
    }
    else if (changed == staffTree && property == sid::pianoRollScrollY)
    {
        const auto y = (float) changed[property];
        // The staff already holds this value, so it is applied without writing it back.
        if (y != scrollY)
            applyScrollY (y, false);
    }
}
} // namespace lmv::roll
