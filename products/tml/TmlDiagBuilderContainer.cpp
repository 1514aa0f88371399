/*
 * Places the hole editor on the left and the button on the right, and passes a press on to
 * onInsert if that is set.
 */
#include "products/tml/TmlDiagBuilderContainer.h"

#include "products/tml/TmlColours.h"
#include "ui/Fonts.h"

namespace tml
{
TmlDiagBuilderContainer::TmlDiagBuilderContainer (juce::ValueTree stateTree) : builder (std::move (stateTree))
{
    insertButton.text = "Insert";
    insertButton.onClick = [this]
    {
        if (onInsert)
            onInsert();
    };
    addAndMakeVisible (builder);
    addAndMakeVisible (insertButton);
}

void TmlDiagBuilderContainer::resized()
{
    const int w = getWidth(), h = getHeight();
    // The editor keeps its height of 205 and is centred: at h = 265 it starts at 30.
    builder.setBounds (20, (h - 205) / 2, 50, 205);
    insertButton.setBounds (w - insertWidth - 20, 20, insertWidth, h - 40);
}

void TmlDiagBuilderContainer::paint (juce::Graphics& g)
{
    g.setColour (colours::dark.darker (0.6f));
    gfx::setFont (g, 26);
    g.drawText ("USE SHIFT FOR HALF-HOLE", juce::Rectangle<int> (0, getHeight() - 20, getWidth(), 20), juce::Justification::centred, true);
}
} // namespace tml
