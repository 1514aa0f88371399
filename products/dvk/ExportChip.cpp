/*
 * Turns a mouse drag on the chip into a file drag to another application. A press rearms it, and
 * the first move past the threshold asks the container to write the file. Only a successful write
 * leads on to the drag; a failure is shown as a message.
 */
#include "products/dvk/ExportChip.h"

#include "products/dvk/ChipPainting.h"
#include "products/dvk/Dravik.h"
#include "ui/Dialogs.h"

namespace dvk
{
ExportChip::ExportChip (IChipContainerWidget& c) : container (c)
{
    setMouseCursor (juce::MouseCursor::DraggingHandCursor);
    startExternalDrag = [this] (const juce::File& file)
    {
        juce::DragAndDropContainer::performExternalDragDropOfFiles ({ file.getFullPathName() }, false, this);
    };
}

void ExportChip::mouseDown (const juce::MouseEvent&)
{
    dragging = false;
}

void ExportChip::mouseUp (const juce::MouseEvent&)
{
    dragging = false;
}

void ExportChip::mouseDrag (const juce::MouseEvent& e)
{
    // With a threshold of 8, a move of 7 pixels is still ignored and one of 8 starts the attempt.
    if (dragging || e.getDistanceFromDragStart() < dragThreshold)
        return;
    // One attempt per press: a refusal is said once, not at every move of the mouse.
    dragging = true;
    // This must come before getDragFile, which names the file last written.
    if (const auto prepared = container.prepareDragFile(); prepared.failed())
        gfx::showMessageFrom (Dravik::identity.displayName, prepared.getErrorMessage(), this);
    else if (startExternalDrag)
        startExternalDrag (container.getDragFile());
}

void ExportChip::paint (juce::Graphics& g)
{
    const auto area = getLocalBounds().toFloat();
    g.setColour (juce::Colours::black.withAlpha (0.75f));
    g.fillRoundedRectangle (area.translated (2.0f, 2.0f), 2.0f);
    paintChipFace (g, area, juce::Colours::white, juce::Colour (0xff7ec4f0), container);
}
} // namespace dvk
