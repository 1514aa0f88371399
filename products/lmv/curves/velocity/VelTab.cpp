/*
 * Flips the tab between states 0 and 1 on a press and sends the matching show or hide message when
 * the state changes.
 */
#include "products/lmv/curves/velocity/VelTab.h"

#include "ui/Fonts.h"

namespace lmv::ve
{
VelTab::VelTab() { colour = juce::Colour (0xffad286f); }

void VelTab::mouseDown (const juce::MouseEvent&)
{
    if (getState() == 0 || getState() == 1)
        setState (1 - getState());
}

void VelTab::stateChanged (int newState)
{
    send ({ newState == 1 ? KeyEditorHubMsg::showVelocityLanes : KeyEditorHubMsg::hideVelocityLanes });
    repaint();
}

void VelTab::paintContent (juce::Graphics& g, juce::Rectangle<float> area)
{
    gfx::setFont (g, 9);
    // The dark copy, one pixel down and right, goes first so that the white text covers it and
    // leaves a shadow.
    g.setColour (juce::Colour (0x66000000));
    g.drawText ("Ve", area.translated (1.0f, 1.0f), juce::Justification::centred, false);
    g.setColour (juce::Colours::white);
    g.drawText ("Ve", area, juce::Justification::centred, false);
}
} // namespace lmv::ve
