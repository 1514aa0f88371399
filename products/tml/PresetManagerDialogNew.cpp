/*
 * Collects a preset name and hands it, exactly as typed, to the owner's onCreate. The window
 * neither checks the name, writes a file nor closes itself, so whoever sets the callbacks must do
 * all of that.
 */
#include "products/tml/PresetManagerDialogNew.h"

#include "products/tml/TmlColours.h"
#include "ui/Fonts.h"

namespace tml
{
PresetManagerDialogNew::Content::Content (PresetManagerDialogNew& owner)
{
    nameEditor.setText ("user-preset-1", false);
    nameEditor.setMultiLine (false);
    createButton.text = "Create";
    cancelButton.text = "Cancel";
    // Copies of the callbacks: either may delete the window.
    createButton.onClick = [&owner, this]
    {
        if (auto create = owner.onCreate)
            create (nameEditor.getText());
    };
    cancelButton.onClick = [&owner]
    {
        if (auto cancel = owner.onCancel)
            cancel();
    };
    addAndMakeVisible (nameEditor);
    addAndMakeVisible (createButton);
    addAndMakeVisible (cancelButton);
}

void PresetManagerDialogNew::Content::resized()
{
    const int x = 0, y = 0;
    const int a = std::max (0, getWidth() - 20), b = std::max (0, getHeight() - 20);
    // For a content of 400 by 200, a is 380 and b is 180: the button spans 230 to 390 across and
    // 150 to 190 down, 10 pixels from both edges.
    createButton.setBounds (x + a - 150, y + b - 30, 160, 40);
    cancelButton.setBounds (x + 10, y + b - 30, 80, 40);
    nameEditor.setBounds (x + 10, y + 50, a, 20);
}

void PresetManagerDialogNew::Content::paint (juce::Graphics& g)
{
    g.fillAll (colours::shade);
    g.setColour (colours::frame);
    gfx::setFont (g, 25);
    g.drawText ("NEW PRESET", juce::Rectangle<int> (10, 20, 200, 20), juce::Justification::centredLeft, true);
}

PresetManagerDialogNew::PresetManagerDialogNew()
    : juce::DocumentWindow ("New Preset", juce::Colour (0xffd3d3d3), juce::DocumentWindow::allButtons, false)
{
    setUsingNativeTitleBar (true);
    // The content is a member, so the window must not own it, or it would be deleted twice.
    setContentNonOwned (&content, false);
}

void PresetManagerDialogNew::closeButtonPressed()
{
    if (auto cancel = onCancel)
        cancel();
}
} // namespace tml
