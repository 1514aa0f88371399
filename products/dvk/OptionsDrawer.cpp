/*
 * Shows two import options and keeps them in step with the shared state. A click or a new grid
 * choice is written to the state, whose tree then reports the change back, and that report updates
 * the control. Changes made elsewhere therefore show up here the same way.
 */
#include "products/dvk/OptionsDrawer.h"

#include "products/dvk/DvkColours.h"
#include "ui/Fonts.h"

namespace dvk
{
OptionsDrawer::OptionsDrawer (State s)
    : state (std::move (s)),
      snapWidget (state.getSnapSettings(), [this] (SnapSettings chosen) { state.setSnapSettings (chosen); })
{
    automationButton.text = "Include CC Automation";
    automationButton.latching = 1;
    automationButton.onClick = [this] { state.setIncludeAutomation (! state.getIncludeAutomation()); };
    automationButton.setOn (state.getIncludeAutomation());
    addAndMakeVisible (automationButton);
    addAndMakeVisible (snapWidget);
    listenedTree.addListener (this);
}

OptionsDrawer::~OptionsDrawer()
{
    listenedTree.removeListener (this);
}

void OptionsDrawer::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // A tree also reports changes in its child trees; those are not options of this drawer.
    if (tree != listenedTree)
        return;
    if (property == State::includeAutomation)
        automationButton.setOn (state.getIncludeAutomation());
    else if (property == State::snapSettings)
        snapWidget.setSettings (state.getSnapSettings());
}

void OptionsDrawer::paint (juce::Graphics& g)
{
    paintDrawerBackground (g, *this);
    g.setColour (juce::Colour (drawerTextColour));
    gfx::setFont (g, 25);
    // Leaves a margin of 20 on each side, and stops at 0 when the drawer is narrower than 40.
    const int width = std::max (getWidth() - 40, 0);
    g.drawText ("OPTIONS", 20, 20, width, 20, juce::Justification::centredLeft, true);
    g.drawText ("IMPORT QUANTIZE", 20, 95, width, 20, juce::Justification::centredLeft, true);
}

void OptionsDrawer::resized()
{
    const int width = std::max (getWidth() - 40, 0);
    automationButton.setBounds (20, 50, width, 30);
    snapWidget.setBounds (20, 120, width, 30);
}
} // namespace dvk
