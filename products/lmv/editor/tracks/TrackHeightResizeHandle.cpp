/*
 * Turns a vertical drag into a row height and writes it to the model. The press records the
 * starting screen position and the parent's height, and each drag event works from those two
 * values, so rounding does not add up. An audio track holds the height on its own tree, other
 * tracks in their staff's metadata.
 */
#include "products/lmv/editor/tracks/TrackHeightResizeHandle.h"

#include "products/lmv/editor/roll/ToolCursors.h"
#include "products/lmv/editor/tracks/TrackLayout.h"
#include "products/lmv/model/Track.h"
#include "products/lmv/state/ScoreIds.h"

namespace lmv
{
namespace
{
const juce::String fixedMode ("Fixed");
} // namespace

TrackHeightResizeHandle::TrackHeightResizeHandle (juce::ValueTree trackTree) : track (std::move (trackTree)) {}

int TrackHeightResizeHandle::heightForDrag (int startHeight, int distance)
{
    // Integer division drops the remainder: a start of 130 and a distance of 25 give 155, so 7
    // steps and a height of 140.
    const int steps = (startHeight + distance) / step;
    return steps * step <= TrackLayout::minRowHeight ? TrackLayout::minRowHeight : steps * step;
}

void TrackHeightResizeHandle::mouseEnter (const juce::MouseEvent&)
{
    setMouseCursor (makeToolCursor (verticalResizeCursor));
}

void TrackHeightResizeHandle::mouseExit (const juce::MouseEvent&)
{
    setMouseCursor (makeToolCursor (normalCursor));
}

void TrackHeightResizeHandle::mouseDown (const juce::MouseEvent& e)
{
    // A screen position stays valid while the handle itself moves with the row's bottom edge.
    startScreenY = e.getScreenY();
    startHeight = getParentComponent() != nullptr ? getParentComponent()->getHeight() : 0;
}

void TrackHeightResizeHandle::mouseDrag (const juce::MouseEvent& e)
{
    writeHeight (heightForDrag (startHeight, e.getScreenY() - startScreenY));
}

void TrackHeightResizeHandle::writeHeight (int height)
{
    const Track t (track);
    if (t.isAudio())
    {
        if ((int) track[sid::fixedHeight] != height)
            track.setProperty (sid::fixedHeight, height, nullptr);
        return;
    }
    auto staff = t.getStaff();
    if (! staff)
        return;
    auto metaData = staff->getMetaData();
    // Drag events within one step change nothing, so they cause no write.
    if (metaData[sid::keyEditorHeightMode].toString() == fixedMode && (int) metaData[sid::keyEditorFixedHeight] == height)
        return;
    metaData.setProperty (sid::keyEditorHeightMode, fixedMode, nullptr);
    metaData.setProperty (sid::keyEditorFixedHeight, height, nullptr);
}
} // namespace lmv
