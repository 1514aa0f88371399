/*
 * Turns mouse gestures on the tempo lane into curve edits. A press starts a draw or an erase, or
 * restores a mark; drags extend the active action, and the release commits it with a callback for
 * the host's reply. The actions hold the state of a gesture between events, so mouseDrag and
 * mouseUp ask them what is going on. The cursor follows the mode, the right-button flag and the
 * chomp setting.
 */
#include "products/lmv/curves/tempo/TempoTool.h"

#include "products/lmv/curves/tempo/TempoLane.h"
#include "products/lmv/curves/tempo/TempoReplies.h"
#include "products/lmv/editor/roll/ToolCursors.h"
#include "products/lmv/model/ILumivar.h"
#include "products/lmv/state/LmvTempoState.h"
#include "products/lmv/state/ScoreIds.h"

#include <cmath>

namespace lmv
{
// The score is dereferenced here, so the product must already have one when the tool is built.
TempoTool::TempoTool (TempoLane& laneToServe, ILumivar& productToUse)
    : lane (laneToServe), product (productToUse), tempoState (laneToServe.getTempoState()),
      editAction (std::make_unique<actions::EditTempoCurve> (*productToUse.getScore(), productToUse)),
      eraseAction (laneToServe.getCurveNode(), productToUse), restoreAction (productToUse)
{
    tempoState.addListener (this);
}

TempoTool::~TempoTool() { tempoState.removeListener (this); }

void TempoTool::setMode (Mode newMode)
{
    mode = newMode;
    updateCursor();
}

void TempoTool::attachToCanvas (ToolCanvas& canvas)
{
    canvas.setHintsPainter (this);
    // A SafePointer turns null when its component is deleted, which is why each use tests it
    // first.
    cursorCanvas = &canvas;
    updateCursor();
}

float TempoTool::roundValue (float value) const
{
    switch (LmvTempoState (tempoState).getTogglePosition())
    {
        // Halves come from rounding the doubled value: 120.3 gives 240.6, then 241, then 120.5.
        case 2: return std::round (value * 2.0f) / 2.0f;
        case 3: return value;
        default: return std::round (value);
    }
}

TempoTool::EventPoint TempoTool::readEvent (const juce::MouseEvent& e) const
{
    return { roundValue (lane.valueAt (e.position.y)), lane.xToPoser (e.position.x) };
}

bool TempoTool::isErasing (const juce::MouseEvent& e) const
{
    return mode == erase || rightDrag || e.mods.isRightButtonDown();
}

void TempoTool::mouseDown (const juce::MouseEvent& e, void* hit)
{
    if (hit != nullptr)
    {
        // hit is untyped, so the caller must pass a TempoMarkElem here and nothing else. The
        // return keeps a press on a mark from also starting a draw or an erase.
        onMarkMouseDown (*static_cast<TempoMarkElem*> (hit), e);
        return;
    }
    if (e.mods.isRightButtonDown())
    {
        rightDrag = true;
        if (cursorCanvas != nullptr)
            cursorCanvas->setMouseCursor (makeToolCursor (eraserCursor));
        beginErase (e);
    }
    else if (mode == draw)
    {
        if (e.mods.isLeftButtonDown())
            beginDraw (e);
    }
    else
    {
        beginErase (e);
    }
}

void TempoTool::onMarkMouseDown (TempoMarkElem& mark, const juce::MouseEvent&)
{
    // A restore is complete within the press, with no drag or release step. Its reply goes through
    // the curve edit applier, while draw and erase use the one for hit point lists.
    restoreAction.begin();
    restoreAction.setMark (mark.getPoint());
    restoreAction.setCallback (tempo::tempoCurveEditReplyTo (product));
    restoreAction.commit (product.getActionSender());
}

void TempoTool::beginDraw (const juce::MouseEvent& e)
{
    editAction->begin();
    // The press itself adds the first point, so a click without a drag still draws.
    continueDraw (e);
}

void TempoTool::continueDraw (const juce::MouseEvent& e)
{
    const auto at = readEvent (e);
    // Where x maps to no position the event adds nothing, and the stroke goes on with the next
    // one.
    if (at.position)
        editAction->addPoint (at.position->barId, at.position->pos, at.value);
}

void TempoTool::commitDraw()
{
    editAction->setCallback (tempo::hitPointListReplyTo (product));
    editAction->commit (product.getActionSender());
}

void TempoTool::beginErase (const juce::MouseEvent& e)
{
    const auto position = lane.xToPoser (e.position.x);
    // begin waits for a valid position, so an erase starts with a range already set by extendTo.
    if (! position)
        return;
    eraseAction.begin();
    eraseAction.extendTo (*position);
    lane.repaint();
}

void TempoTool::continueErase (const juce::MouseEvent& e)
{
    if (const auto position = lane.xToPoser (e.position.x))
    {
        eraseAction.extendTo (*position);
        lane.repaint();
    }
}

void TempoTool::commitErase()
{
    eraseAction.setCallback (tempo::hitPointListReplyTo (product));
    eraseAction.commit (product.getActionSender());
}

void TempoTool::mouseDrag (const juce::MouseEvent& e)
{
    // A drag only extends an action that mouseDown has begun; it never starts one.
    if (isErasing (e) && eraseAction.isActive())
        continueErase (e);
    else if (editAction->isActive())
        continueDraw (e);
}

void TempoTool::mouseUp (const juce::MouseEvent&)
{
    if (eraseAction.isActive())
    {
        commitErase();
        lane.repaint();
        // The flag must be cleared before updateCursor, which would otherwise choose the eraser
        // again in draw mode.
        rightDrag = false;
        updateCursor();
    }
    else if (editAction->isActive())
    {
        commitDraw();
    }
}

void TempoTool::paintHints (ToolCanvas& canvas, juce::Graphics& g)
{
    const auto from = eraseAction.getRangeFrom(), to = eraseAction.getRangeTo();
    if (! eraseAction.isActive() || from.isNull() || to.isNull())
        return;
    // Rounding puts both edges of the band on whole pixels.
    const float x1 = std::round (lane.poserToX (from)), x2 = std::round (lane.poserToX (to));
    g.setColour (juce::Colour (0x33000000));
    g.fillRect (juce::Rectangle<float> (x1, 0.0f, x2 - x1, (float) canvas.getHeight()));
}

int TempoTool::cursorKind() const
{
    if (mode == erase || rightDrag)
        return eraserCursor;
    if ((bool) tempoState[sid::chompMode])
        return notchedPencilCursor;
    return blackPencilCursor;
}

void TempoTool::updateCursor()
{
    if (cursorCanvas != nullptr)
        cursorCanvas->setMouseCursor (makeToolCursor (cursorKind()));
}

void TempoTool::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    // The cursor needs this push because it is set once and then stays; roundValue reads the lever
    // afresh at each event.
    if (property == sid::chompMode)
        updateCursor();
}
} // namespace lmv
