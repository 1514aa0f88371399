/*
 * Paints the menu panel and stacks the owner's option components on it in equal rows, so the third
 * option starts at y = 40 with the default row height.
 */
#include "ComboMenu.h"

#include "ui/ComboOption.h"
#include "ui/ICombo.h"
#include "ui/Painters.h"

namespace gui
{
ComboMenu::ComboMenu (ICombo* comboOwner)
    : owner (comboOwner)
{
    // This calls resized, which reads owner, so owner has to be set in the initialiser list.
    setSize (200, 200);
}

void ComboMenu::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    g.setColour (juce::Colour (0xff666666));
    gfx::fillRoundedRect (g, bounds, 2.0f, true, true, true, true);
    g.setColour (juce::Colours::black);
    gfx::drawRoundedRect (g, bounds, 2.0f, 1.0f, true, true, true, true);
}

void ComboMenu::resized()
{
    if (owner == nullptr)
        return;

    auto& options = owner->getOptions();
    for (size_t i = 0; i < options.size(); ++i)
        options[i]->setBounds (0, (int) i * rowHeight, getWidth(), rowHeight);
}
} // namespace gui
