/*
 * Lays out and paints the extras drawer, and passes a press of its one button on to whoever has
 * set onSelectOnlyCharts.
 */
#include "products/tml/TmlExtrasWidget.h"

#include "products/tml/TmlColours.h"
#include "ui/Fonts.h"

namespace tml
{
TmlExtrasWidget::TmlExtrasWidget()
{
    selectButton.text = "Select Only Charts";
    selectButton.onClick = [this]
    {
        // Calling an empty std::function throws, so a press without a receiver does nothing.
        if (onSelectOnlyCharts)
            onSelectOnlyCharts();
    };
    addAndMakeVisible (selectButton);
}

void TmlExtrasWidget::resized()
{
    // Sits below the two captions painted at y 10 and 40; a width of 140 gives a button 120 wide.
    selectButton.setBounds (10, 70, getWidth() - 20, 20);
}

void TmlExtrasWidget::paint (juce::Graphics& g)
{
    g.setColour (colours::light);
    g.fillRect (1, 1, getWidth() - 2, getHeight() - 2);
    g.setColour (colours::dark);
    gfx::setFont (g, 25);
    g.drawText ("EXTRAS", juce::Rectangle<int> (10, 10, getWidth() - 20, 20), juce::Justification::centredLeft, true);
    gfx::setFont (g, 26);
    g.drawText ("FILTER SELECTION", juce::Rectangle<int> (10, 40, getWidth() - 20, 20), juce::Justification::centredLeft, true);
}
} // namespace tml
