#include "products/hvr/SlotWidget.h"

namespace hvr
{
void SlotWidget::RemoveButton::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    g.setColour (juce::Colour (0xffcccccc).withAlpha (hovered ? 1.0f : 0.75f));
    g.fillEllipse (bounds);
    const auto cross = bounds.withSizeKeepingCentre (bounds.getWidth() * 0.3f, bounds.getHeight() * 0.3f);
    juce::Path path;
    path.startNewSubPath (cross.getTopLeft());
    path.lineTo (cross.getBottomRight());
    path.startNewSubPath (cross.getTopRight());
    path.lineTo (cross.getBottomLeft());
    g.setColour (juce::Colour (0xffffffff));
    g.strokePath (path, juce::PathStrokeType (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void SlotWidget::RemoveButton::mouseEnter (const juce::MouseEvent&)
{
    hovered = true;
    repaint();
}

void SlotWidget::RemoveButton::mouseExit (const juce::MouseEvent&)
{
    hovered = false;
    repaint();
}

void SlotWidget::RemoveButton::mouseDown (const juce::MouseEvent&)
{
    // A copy: the callback may lead to this button's deletion; nothing of it is touched after.
    if (auto click = onClick)
        click();
}

SlotWidget::SlotWidget (SignatureSlot slotToShow) : slot (std::move (slotToShow))
{
    removeButton.onClick = [this]
    {
        // Copies: the removal may end up deleting this widget.
        if (auto remove = onRemove)
            remove (SignatureSlot (slot));
    };
    addChildComponent (removeButton);
}

void SlotWidget::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (0xff808080));
    g.drawRoundedRectangle (getLocalBounds().toFloat().reduced (0.5f), 5.0f, 1.0f);
}

void SlotWidget::resized()
{
    removeButton.setBounds (4, 4, getWidth() - 8, getWidth() - 8);
}

void SlotWidget::mouseEnter (const juce::MouseEvent&)
{
    removeButton.setVisible (true);
}

void SlotWidget::mouseExit (const juce::MouseEvent& e)
{
    // Moving onto the remove button leaves this widget too, but not its bounds.
    if (! getLocalBounds().contains (e.getEventRelativeTo (this).getPosition()))
        removeButton.setVisible (false);
}
} // namespace hvr
