/*
 * Paints a tab's frame, adds a highlight while it is active, and then hands the content area to
 * paintContent, so subclass drawing lies on top.
 */
#include "Tab.h"

#include "ui/Painters.h"

namespace gui
{
Tab::Tab() = default;

void Tab::paintContent (juce::Graphics&, juce::Rectangle<float>) {}

void Tab::stateChanged (int) {}

void Tab::setState (int newState)
{
    if (newState == state)
        return;

    state = newState;
    // The state is stored first, so an override that calls getState sees the new value.
    stateChanged (newState);
}

void Tab::paint (juce::Graphics& g)
{
    constexpr float corner = 5.0f;
    auto r = getLocalBounds().toFloat();

    g.setColour (colour);
    gfx::fillRoundedRect (g, r, corner, false, false, true, true);
    g.setColour (juce::Colour (0x66000000));
    gfx::drawRoundedRect (g, r, corner, 1.0f, false, false, true, true);

    if (state == 1)
    {
        g.setColour (juce::Colour (0x66ffffff));
        gfx::fillRoundedRect (g, r.reduced (2.0f), corner, false, false, true, true);
        // Active content is shifted by one pixel right and down.
        r = r.translated (1.0f, 1.0f);
    }

    paintContent (g, r);
}
} // namespace gui
