/*
 * Draws one menu row, lit up under the pointer, and passes a press to the selector: first the pick
 * by id, then the request to close the menu on release.
 */
#include "ComboOption.h"

#include "ui/ICombo.h"

namespace gui
{
ComboOption::ComboOption (juce::String optionId, juce::String optionLabel, ICombo* comboOwner)
    : id (std::move (optionId)), label (std::move (optionLabel)), owner (comboOwner)
{
}

void ComboOption::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds();
    g.setColour (hover ? hoverBackgroundColour : backgroundColour);
    // The 2 px inset leaves a rim of the panel visible, which separates neighbouring rows.
    g.fillRect (bounds.reduced (2));
    g.setColour (hover ? hoverTextColour : textColour);
    g.drawText (label, bounds.reduced (4), juce::Justification::centredLeft, false);
}

void ComboOption::mouseEnter (const juce::MouseEvent&)
{
    hover = true;
    repaint();
}

void ComboOption::mouseExit (const juce::MouseEvent&)
{
    hover = false;
    repaint();
}

void ComboOption::mouseDown (const juce::MouseEvent&)
{
    // A row without a selector still paints and lights up, but a press does nothing.
    if (owner == nullptr)
        return;
    // The selector's owner may delete or rebuild it, and this option with it, on hearing the pick.
    const SafePointer<ComboOption> alive (this);
    owner->select (id);
    if (alive != nullptr)
        owner->closeMenuOnRelease();
}
} // namespace gui
