/*
 * Creates the chips in display order, hands each the same drag container, and lays them out in one
 * row, centred vertically.
 */
#include "products/hvr/AccidentalToolbar.h"

namespace hvr
{
AccidentalToolbar::AccidentalToolbar (juce::DragAndDropContainer& container)
{
    const AccidentalType types[] = { Sharp, Flat, QuarterSharp, QuarterFlat, Natural };
    for (size_t i = 0; i < chips.size(); ++i)
    {
        chips[i] = std::make_unique<AccidentalChip> (container);
        chips[i]->setType (types[i]);
        addAndMakeVisible (*chips[i]);
    }
}

void AccidentalToolbar::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff1a4c81));
}

void AccidentalToolbar::resized()
{
    // Left edges at 5, 60, 115, 170 and 225 leave gaps of 5 pixels.
    for (size_t i = 0; i < chips.size(); ++i)
        chips[i]->setBounds (5 + 55 * (int) i, (getHeight() - 50) / 2, 50, 50);
}
} // namespace hvr
