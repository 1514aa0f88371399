/*
 * Hands its whole bounds and its container to the chip painter ExportChip also uses.
 */
#include "products/dvk/ImportChip.h"

#include "products/dvk/ChipPainting.h"

namespace dvk
{
void ImportChip::paint (juce::Graphics& g)
{
    paintChipFace (g, getLocalBounds().toFloat(), juce::Colour (importChipColour), juce::Colour (0xff0b1f09), container);
}
} // namespace dvk
