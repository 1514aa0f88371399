/*
 * Draws a hit point's tab, works out where it stands and owns its edit form. The x comes from the
 * hit point's bar position, or from dragX while the pointer state is Dragging, and painting,
 * bounds and form placement share it. Lifting opens the form and lowering dismisses it. Changes
 * here repaint the whole ruler component, as the tab has no component of its own.
 */
#include "products/lmv/editor/ruler/HitPointLabelElem.h"

#include "products/lmv/editor/lanes/ILane.h"
#include "ui/Fonts.h"
#include "ui/Painters.h"

#include <cmath>

namespace lmv
{
namespace
{
const juce::Colour bodyColour (0xccfcee21), inkColour (0xff333333), wheelColour (0xff443e0a), wheelDotColour (0x99ffffff);
constexpr float formOffsetY = 48.0f;
} // namespace

HitPointLabelElem::HitPointLabelElem (ILane* ruler, ILumivar& lumivarToUse, juce::Component& rulerComponentToUse)
    : LaneElem (ruler), lumivar (lumivarToUse), rulerComponent (rulerComponentToUse)
{
}

// The form's callbacks capture this label, so they must be cleared before it goes.
HitPointLabelElem::~HitPointLabelElem() { closeForm(); }

float HitPointLabelElem::getLabelX() const
{
    // A drag moves the tab alone; the hit point keeps its old position meanwhile.
    if (pointerState == Dragging)
        return dragX;
    if (! hitPoint)
        return 0.0f;
    const auto at = hitPoint->getPoser();
    return owner->barPosToX (at.barId, at.pos);
}

juce::Rectangle<float> HitPointLabelElem::getBounds()
{
    return { getLabelX(), lifted ? liftedY : restingY, labelWidth, labelHeight };
}

void HitPointLabelElem::paint (juce::Graphics& g)
{
    const auto x = getLabelX();
    if (lifted)
    {
        // The dots turn with x, so a dragged label rolls on its wheels.
        const auto angle = x / 3.0f;
        for (const auto left : { x + 12.0f, x + 20.0f, x + 80.0f, x + 88.0f })
        {
            g.setColour (wheelColour);
            g.fillEllipse (left, 37.0f, 6.0f, 6.0f);
            g.setColour (wheelDotColour);
            // The dot's centre circles the wheel's centre, which is at left + 3 and 40, at a
            // distance of 2.
            g.fillEllipse (left + 2.0f + 2.0f * std::cos (angle), 39.0f + 2.0f * std::sin (angle), 2.0f, 2.0f);
        }
    }
    auto body = bodyColour;
    if (! lifted && pointerState == Hovered)
        body = body.withBrightness (0.6f);
    if (! hitPoint)
        body = body.withAlpha (0.5f);
    // Only the right-hand corners are rounded: the left edge marks the hit point's place.
    const juce::Rectangle<float> shape (x, restingY, labelWidth, labelHeight);
    g.setColour (body);
    gfx::fillRoundedRect (g, shape, 3.0f, false, true, false, true);
    g.setColour (inkColour);
    gfx::setFont (g, 0);
    g.drawText (hitPoint ? hitPoint->getLabel() : juce::String(), juce::Rectangle<float> (x + 4.0f, 32.0f, 92.0f, 4.0f),
                juce::Justification::centredLeft, true);
    gfx::drawRoundedRect (g, shape, 3.0f, 1.0f, false, true, false, true);
}

void HitPointLabelElem::setPointerState (int state)
{
    if (state == pointerState)
        return;
    pointerState = state;
    rulerComponent.repaint();
}

// Without a hit point the label is still lifted, but no form opens.
void HitPointLabelElem::lift()
{
    lifted = true;
    showHitPointForm();
    rulerComponent.repaint();
}

void HitPointLabelElem::lower()
{
    lifted = false;
    closeForm();
    rulerComponent.repaint();
}

// Moving out leaves form null and dismiss ignores null, so this may be called repeatedly.
void HitPointLabelElem::closeForm() { HitPointForm::dismiss (std::move (form)); }

void HitPointLabelElem::showHitPointForm()
{
    if (! hitPoint)
        return;
    closeForm();
    form = std::make_unique<HitPointForm> (hitPoint, lumivar);
    form->addToDesktop (juce::ComponentPeer::windowHasDropShadow);
    form->setAlwaysOnTop (true);
    const auto origin = rulerComponent.getScreenPosition();
    // Below a label at the screen's edge the form would hang off it: it is kept wholly on a display.
    form->setBounds (gfx::constrainToDisplays ({ origin.x + (int) getLabelX(), origin.y + (int) formOffsetY,
                                                 HitPointForm::formWidth, HitPointForm::formHeight }));
    form->toFront (true);
    form->setVisible (true);
    // An outside click leaves the label lifted, and so still draggable, while Cancel also lowers
    // it.
    form->onOutsideClick = [this] { closeForm(); };
    form->onClose = [this] { lower(); };
    form->watchOutsideClicks();
    form->getEditor().grabKeyboardFocus();
}
} // namespace lmv
