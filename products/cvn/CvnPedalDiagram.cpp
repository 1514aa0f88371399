/*
 * Draws the pedal setting held in a shared state tree and repaints when that property changes.
 * Nothing is cached: each paint parses the text afresh, so the tree stays the only source. The
 * diagram never writes to the tree.
 */
#include "products/cvn/CvnPedalDiagram.h"

#include "products/cvn/CvnIds.h"
#include "products/cvn/Pedaling.h"
#include "ui/Painters.h"

namespace cvn
{
CvnPedalDiagram::CvnPedalDiagram (juce::ValueTree stateTree) : state (std::move (stateTree))
{
    state.addListener (this);
}

CvnPedalDiagram::~CvnPedalDiagram()
{
    state.removeListener (this);
}

void CvnPedalDiagram::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    g.setColour (juce::Colours::white);
    gfx::fillRoundedRect (g, bounds, 5.0f, true, true, true, true);
    g.setColour (juce::Colour (0xff666666));
    gfx::drawRoundedRect (g, bounds, 5.0f, 1.0f, true, true, true, true);

    const auto pedaling = Pedaling::fromString (state[ids::pedaling].toString());
    // The width of 74 is seven pedals of 10 plus 4 for the divider, so the drawing is centred in
    // the component whatever its size.
    auto left = ((float) getWidth() - diagramWidth) / 2.0f;
    const auto top = ((float) getHeight() - diagramHeight) / 2.0f;
    g.setColour (juce::Colours::black);
    for (int i = 0; i < pedalOrder().size(); ++i)
    {
        const auto position = pedaling.getPedal (pedalOrder()[i]);
        g.fillRect (left, top + 12.5f, 10.0f, 1.0f);
        // The line covers 12.5 to 13.5 below the top. A sharp marker covers 15 to 24, a flat one 2
        // to 11, and a natural one 8.5 to 17.5, centred on the line.
        const auto y = position == pedalSharp ? top + 15.0f : position == pedalFlat ? top + 2.0f : top + 8.5f;
        g.fillRect (left + 3.5f, y, 3.0f, 9.0f);
        left += 10.0f;
        // After the third pedal comes a 4 wide piece of line with the upright divider in its
        // middle, and the remaining pedals shift right by it.
        if (i == 2)
        {
            g.fillRect (left, top + 12.5f, 4.0f, 1.0f);
            g.fillRect (left + 1.5f, top, 1.0f, diagramHeight);
            left += 4.0f;
        }
    }
}

void CvnPedalDiagram::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    if (property == ids::pedaling)
        repaint();
}
} // namespace cvn
