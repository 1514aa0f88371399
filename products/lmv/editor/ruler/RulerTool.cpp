/*
 * Turns presses, drags and hovers on the ruler into transport commands, zoom requests and
 * hit-point edits. A press chooses the gesture from its hit and leaves its state in mode, the zoom
 * anchor or heldHitPoint; drags read that state, and the release finishes a label gesture before
 * it resets mode and heldHitPoint. Hovering sets the button's preview, the label states and the
 * cursor afresh on each move.
 */
#include "products/lmv/editor/ruler/RulerTool.h"

#include "core/HostTicks.h"
#include "products/lmv/editor/roll/ToolCursors.h"
#include "products/lmv/editor/ruler/HitPointRequests.h"
#include "products/lmv/editor/ruler/Ruler.h"
#include "products/lmv/model/ILumivar.h"
#include "products/lmv/transport/Transport.h"
#include "products/lmv/transport/TransportMgr.h"

namespace lmv::ruler
{
RulerTool::RulerTool (Ruler& rulerToUse, ILumivar& lumivarToUse) : ruler (rulerToUse), lumivar (lumivarToUse) {}

HitPointLabelElem* RulerTool::findHeldLabel() const
{
    return heldHitPoint.isValid() ? ruler.findLabel (heldHitPoint) : nullptr;
}

bool RulerTool::isBeforeEnd (const Poser& p) const { return p < ruler.getContext().score.getEndPoser(); }

std::optional<Poser> RulerTool::snapToBeat (float x, bool raw) const
{
    auto p = ruler.xToPoser (x);
    if (! p || raw)
        return p;
    const auto* bar = ruler.getBarIndex().find (p->barId);
    auto beat = bar != nullptr ? bar->beatTicks : utils::ticksPerQuarter;
    // A zero here would make the modulo below divide by zero, so such a bar falls back to quarter
    // notes.
    if (beat <= 0)
        beat = utils::ticksPerQuarter;
    // Rounds down within the bar: with 480 ticks to the beat, position 1100 gives 1100 - 140 =
    // 960.
    p->pos -= p->pos % beat;
    return p;
}

void RulerTool::mouseDown (const juce::MouseEvent& e, void* hit)
{
    if (hit != nullptr)
        mouseDown (e, *static_cast<const RulerHit*> (hit));
}

void RulerTool::mouseDown (const juce::MouseEvent& e, const RulerHit& hit)
{
    switch (hit.kind)
    {
        case RulerHit::PlayFromButton:
            pressPlayFrom();
            break;
        case RulerHit::HitPointLabel:
            if (hit.label != nullptr && hit.label->hitPoint)
            {
                // mode is left alone for a label press; mouseDrag and mouseUp recognise the
                // gesture by heldHitPoint.
                heldHitPoint = hit.label->hitPoint->getTree();
                hit.label->setPointerState (HitPointLabelElem::Pressed);
            }
            break;
        case RulerHit::UpperStrip:
            startZoom (e);
            break;
        case RulerHit::LowerStrip:
            if (e.mods.isShiftDown())
            {
                mode = AddHitPoint;
                // The new hit point goes to the exact position under the pointer, not to a beat;
                // left of the bars nothing is added.
                if (const auto at = ruler.xToPoser (e.position.x))
                    ruler.addNewHitPoint (*at);
            }
            else
                scrub (e);
            break;
    }
}

void RulerTool::pressPlayFrom()
{
    auto* manager = lumivar.getTransportMgr();
    if (manager == nullptr)
        return;
    if (ruler.getTransport().isPlaying())
        manager->sendStop();
    else
        manager->sendPlayFrom (ruler.getTransport().getPlayFromPoser());
}

// Records the values at the press, so each drag computes the zoom from its whole distance and
// rounding errors don't add up.
void RulerTool::startZoom (const juce::MouseEvent& e)
{
    mode = Zoom;
    anchorX = e.position.x;
    anchorTick = ruler.xToTicks (e.position.x);
    zoomAtPress = ruler.getZoomX();
}

void RulerTool::scrub (const juce::MouseEvent& e)
{
    mode = Scrub;
    const auto s = snapToBeat (e.position.x, e.mods.isCtrlDown());
    if (auto* manager = lumivar.getTransportMgr(); manager != nullptr && s && isBeforeEnd (*s))
        manager->scrubPlayLineTo (*s);
}

void RulerTool::mouseDrag (const juce::MouseEvent& e)
{
    if (mode == Zoom)
    {
        // Pressed at zoom 0.25, a drag 50 px down asks for 0.25 + 50 / 200 = 0.5, and one 50 px up
        // asks for 0.
        ruler.send ({ anchorTick, anchorX, zoomAtPress + (float) e.getDistanceFromDragStartY() / zoomDragPx, 0 });
        return;
    }
    auto* label = findHeldLabel();
    if (label == nullptr || ! label->isLifted() || ! label->hitPoint)
        return;
    label->setPointerState (HitPointLabelElem::Dragging);
    const auto at = label->hitPoint->getPoser();
    // The hit point keeps its stored position until the release, so the total drag distance is
    // added to a fixed start.
    label->dragX = ruler.barPosToX (at.barId, at.pos) + (float) e.getDistanceFromDragStartX();
    ruler.repaint();
}

void RulerTool::mouseUp (const juce::MouseEvent& e)
{
    // Must run before heldHitPoint is cleared, because the handler looks the label up again
    // through it.
    if (auto* label = findHeldLabel())
        onHitPointLabelMouseUp (e, *label);
    heldHitPoint = {};
    mode = Idle;
    updateCursor();
}

void RulerTool::onHitPointLabelMouseUp (const juce::MouseEvent&, HitPointLabelElem& label)
{
    if (! label.isLifted() && label.onClick)
        label.onClick (label);
    if (label.hitPoint && label.getPointerState() == HitPointLabelElem::Dragging)
    {
        // The label's left edge decides the drop position, not the pointer. Left of the bars there
        // is no position, and the hit point stays where it was.
        if (const auto to = ruler.xToPoser (label.getBounds().getX()))
        {
            label.hitPoint->setPoser (*to);
            hitpoints::sendEdit (lumivar, *label.hitPoint, *to, hitpoints::applyListReply (lumivar));
        }
    }
    // A synchronous reply may have replaced the labels.
    if (auto* still = findHeldLabel())
        still->setPointerState (HitPointLabelElem::Normal);
    ruler.repaint();
}

void RulerTool::hover (const juce::MouseEvent& e)
{
    auto& button = ruler.getPlayFromButton();
    // A press with Shift or Ctrl ignores the beat, so no snapped preview is shown then.
    if (e.position.y <= stripBorderY || e.mods.isShiftDown() || e.mods.isCtrlDown())
        button.clearPreview();
    else if (const auto s = snapToBeat (e.position.x, false); s && isBeforeEnd (*s))
        button.setPreview (*s);
    else
        button.clearPreview();
    for (const auto& label : ruler.getLabels())
        label->setPointerState (label->getBounds().contains (e.position) ? HitPointLabelElem::Hovered
                                                                          : HitPointLabelElem::Normal);
    updateCursor();
}

void RulerTool::clearHover()
{
    ruler.getPlayFromButton().clearPreview();
    for (const auto& label : ruler.getLabels())
        label->setPointerState (HitPointLabelElem::Normal);
    updateCursor();
}

int RulerTool::cursorKindAt (float y, bool shiftDown)
{
    return y > stripBorderY && shiftDown ? lmv::zigzagPencilCursor : lmv::normalCursor;
}

void RulerTool::updateCursor()
{
    const auto y = ruler.getMouseXYRelative().toFloat().y;
    ruler.setToolCursor (cursorKindAt (y, juce::ModifierKeys::getCurrentModifiersRealtime().isShiftDown()));
}
} // namespace lmv::ruler
