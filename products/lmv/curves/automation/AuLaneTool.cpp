/*
 * Turns mouse presses, drags and releases on a lane into curve edits. Each step changes the lane's
 * curve at once, while the pending edit or the eraser gathers the span that was touched; the
 * release sends that span as one request. A press has to come first, because it sets the flag that
 * drag and release test. Edits from the node panel go through the same pending edit, which is
 * created when first needed and dropped once sent.
 */
#include "products/lmv/curves/automation/AuLaneTool.h"

#include "products/lmv/actions/SendDataStr.h"
#include "products/lmv/curves/automation/AuLane.h"
#include "products/lmv/curves/automation/CurveRequests.h"
#include "products/lmv/editor/lanes/RoundEven.h"
#include "products/lmv/editor/lanes/SnapSettings.h"
#include "products/lmv/editor/roll/ToolCursors.h"
#include "products/lmv/model/ILumivar.h"
#include "products/lmv/state/ScoreIds.h"

namespace lmv::au
{
namespace
{
juce::ValueTree makeSixteenthSnap()
{
    juce::ValueTree snap (sid::SNAP_SETTINGS);
    snap.setProperty (sid::enabled, true, nullptr);
    snap.setProperty (sid::quantizeValue, "Sixteenth", nullptr);
    return snap;
}
} // namespace

AuLaneTool::AuLaneTool (AuLane& owner, ILumivar& product)
    : lane (owner), lumivar (product), eraser (owner.getStaff()), snapNode (makeSixteenthSnap())
{
}

// The canvas is stored before updateCursor() runs, as that call does nothing while the pointer is
// null.
void AuLaneTool::attachTo (ToolCanvas& target)
{
    target.setHintsPainter (this);
    canvas = &target;
    updateCursor();
}

void AuLaneTool::mouseDown (const juce::MouseEvent& e, void* hit)
{
    // The cast is unchecked, so hit must be null or point to an AuTagHit. A press on the tag opens
    // the panel whichever button is down.
    if (const auto* tagHit = static_cast<const AuTagHit*> (hit); tagHit != nullptr && tagHit->onTag)
    {
        // Without this, the next stroke would clear the nodes between the last drawn position and
        // its own first node.
        lastPosition = Poser::null();
        lane.showNodePanel();
        return;
    }
    if (e.mods.isRightButtonDown())
    {
        mode = erasingMode;
        erasing = true;
        lane.getTag().setShown (false);
        eraser.reset();
        updateCursor();
        startErasing (e);
        return;
    }
    if (mode == erasingMode)
    {
        startErasing (e);
        return;
    }
    if (! e.mods.isLeftButtonDown())
        return;
    auto& edit = pendingEdit();
    edit.drawing = true;
    edit.reset();
    drawStep (e);
}

void AuLaneTool::startErasing (const juce::MouseEvent& e)
{
    eraser.active = true;
    eraser.controller = lane.getController();
    trail.clear();
    eraseStep (e);
}

void AuLaneTool::mouseDrag (const juce::MouseEvent& e)
{
    // Erasing is tested first and needs eraser.active, which only startErasing() sets.
    if ((mode == erasingMode || erasing || e.mods.isRightButtonDown()) && eraser.active)
        eraseStep (e);
    else if (pending && pending->drawing)
        drawStep (e);
}

void AuLaneTool::mouseUp (const juce::MouseEvent&)
{
    if (eraser.active)
    {
        // The request text has to be built before reset() clears the span it is made from.
        actions::EraseCurveSend request;
        sendDataStr (lumivar, request, eraser.toDataStr());
        eraser.active = false;
        eraser.reset();
        trail.clear();
        lane.repaint();
        erasing = false;
        mode = drawing;
        updateCursor();
    }
    else if (pending && pending->drawing)
        commitPending();
}

void AuLaneTool::drawStep (const juce::MouseEvent& e)
{
    const int value = lane.yToValue (e.getPosition().y);
    auto p = lane.xToPoser ((float) e.getPosition().x);
    if (! p || p->barId < 0)
        return;
    // Shift gives type 1 at the exact position, Ctrl type 2 at the exact position, and neither key
    // type 2 snapped down to the sixteenth grid.
    int type = 1;
    if (! e.mods.isShiftDown())
    {
        type = 2;
        if (! e.mods.isCtrlDown())
            p->pos = SnapSettings (snapNode).snapDown (p->pos);
    }
    // Clamping follows snapping and comes before setNode(), so the curve, lastPosition and the
    // pending span all get the clamped position.
    lane.clampToScoreEnd (*p);
    const auto node = lane.getCurve().setNode (p->barId, p->pos, value, type);
    // The stroke may run right to left, so the two positions are put in order before the range is
    // cleared.
    if (! lastPosition.isNull() && lastPosition != *p)
    {
        // A fast stroke skips pixels: what lay between two of its nodes is replaced, its own
        // nodes stay.
        lane.eraseNodesBetween (std::min (lastPosition, *p), std::max (lastPosition, *p));
    }
    lastPosition = *p;
    if (pending)
        pending->extendTo (*p);
    lane.selectNode (node);
    lane.repaint();
}

void AuLaneTool::eraseStep (const juce::MouseEvent& e)
{
    const auto p = lane.xToPoser ((float) e.getPosition().x);
    if (! p)
        return;
    eraser.extendTo (*p);
    const auto& span = eraser.getSpan();
    // Clears the whole span gathered so far, not just the spot under the mouse, so nodes that a
    // fast drag jumps over go too.
    for (const auto& node : lane.getCurve().getNodesInRange (span.from, span.to))
        lane.getCurve().removeNode (node);
    trail.push_back (e.getPosition());
    lane.repaint();
}

// Later calls return the same edit, so the span keeps growing until commitPending() drops it.
actions::EditCurve& AuLaneTool::pendingEdit()
{
    if (! pending)
        pending.emplace (lane.getStaff(), lane.getController());
    return *pending;
}

void AuLaneTool::commitPending()
{
    if (! pending)
        return;
    actions::EditCurveSend request;
    sendDataStr (lumivar, request, pending->toDataStr());
    pending.reset();
    lastPosition = Poser::null();
    lane.closeNodePanel();
}

bool AuLaneTool::extendToSelection()
{
    const auto selected = lane.getSelectedNode();
    if (! selected)
        return false;
    pendingEdit().extendTo (selected->getPoser());
    lane.getTag().setPressed (false);
    return true;
}

// Sends nothing: the span stays in the pending edit, and a later commitPending() delivers it.
void AuLaneTool::suspendNodeEdit()
{
    if (! lane.hasSelection())
        return;
    lane.hideNodePanel();
    extendToSelection();
}

void AuLaneTool::commitNodeEdit()
{
    if (extendToSelection())
        commitPending();
}

void AuLaneTool::hover (const juce::MouseEvent& e)
{
    // While the panel is open the selection must stay on the node being edited, so mouse moves are
    // ignored.
    if (lane.isNodePanelVisible())
        return;
    lane.selectNodeNear ((float) e.getPosition().x);
    auto& tag = lane.getTag();
    tag.setHovered (tag.isShown() && tag.getBounds().contains (e.position));
    updateCursor();
}

int AuLaneTool::cursorKind() const
{
    if (mode == erasingMode || erasing)
        return eraserCursor;
    return lane.getTag().isHovered() ? pointingHandCursor : blackPencilCursor;
}

void AuLaneTool::updateCursor()
{
    if (canvas != nullptr)
        canvas->setMouseCursor (makeToolCursor (cursorKind()));
}

void AuLaneTool::paintHints (ToolCanvas&, juce::Graphics& g)
{
    const auto& span = eraser.getSpan();
    if (span.isSet())
    {
        const int left = roundEven (lane.poserToX (span.from));
        const int right = roundEven (lane.poserToX (span.to));
        g.setColour (juce::Colour (0xffcccccc));
        g.fillRect (left, 0, right - left, lane.getHeight());
    }
    // Each circle is 16 wide and centred on the mouse: a point at x 100 covers 92 to 108.
    g.setColour (juce::Colour (0xffbbbbbb));
    for (const auto& point : trail)
        g.fillEllipse ((float) point.x - 8.0f, (float) point.y - 8.0f, 16.0f, 16.0f);
}
} // namespace lmv::au
