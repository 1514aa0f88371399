/*
 * Paints a chip in layers, with the border last so that it stays on top of the thumbnail; without
 * a preview the plain fill shows through.
 */
#include "products/dvk/ChipPainting.h"

#include "ui/Painters.h"

namespace dvk
{
void paintChipFace (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour fill, juce::Colour border,
                    const IChipContainerWidget& container)
{
    g.setColour (fill);
    g.fillRoundedRectangle (area, 2.0f);
    if (container.hasPreview())
        g.drawImage (container.getPreviewImage(), area.reduced (1.0f));
    g.setColour (border);
    gfx::drawRoundedRect (g, area, 2.0f, 1.5f, true, true, true, true);
}
} // namespace dvk
