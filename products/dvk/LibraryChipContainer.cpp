/*
 * Keeps a rendered thumbnail of a clip's content and paints from that image. New content or a new
 * size renders it again, while painting only draws what is cached.
 */
#include "products/dvk/LibraryChipContainer.h"

#include "products/dvk/ChipPainting.h"
#include "products/dvk/ChipPreview.h"

namespace dvk
{
void LibraryChipContainer::setContent (const juce::var& newContent, bool isExport)
{
    content = newContent;
    exportContent = isExport;
    // Rendering reads the colour through background(), so the export flag has to be set first.
    renderPreview();
    repaint();
}

void LibraryChipContainer::clear()
{
    content = juce::var();
    exportContent = true;
    preview = {};
    previewValid = false;
    repaint();
}

void LibraryChipContainer::resized()
{
    renderPreview();
}

juce::Colour LibraryChipContainer::background() const
{
    return exportContent ? juce::Colours::white : juce::Colour (importChipColour);
}

void LibraryChipContainer::renderPreview()
{
    preview = renderChipPreview (content, getWidth(), getHeight(), background());
    previewValid = preview.isValid();
}

void LibraryChipContainer::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);
    if (! previewValid)
        return;
    const auto area = getLocalBounds().toFloat();
    g.setColour (background());
    g.fillRoundedRectangle (area, 2.0f);
    // The inset leaves a one-pixel rim of the background colour around the thumbnail.
    g.drawImage (preview, area.reduced (1.0f));
}
} // namespace dvk
