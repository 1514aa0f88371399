/*
 * Draws an accidental as a tile and starts a drag whose description is the type's name, a text
 * accidentalTypeFromString can read back. The glyph is rendered ahead at half the tile's height
 * whenever type or size changes, and paint merely centres it.
 */
#include "products/hvr/AccidentalChip.h"

#include "products/hvr/AccidentalGlyphs.h"

namespace hvr
{
AccidentalChip::AccidentalChip (juce::DragAndDropContainer& dragContainer) : container (dragContainer) {}

void AccidentalChip::setType (AccidentalType newType)
{
    JUCE_ASSERT_MESSAGE_THREAD
    type = newType;
    resized();
}

void AccidentalChip::resized()
{
    // Drawn once per size, not on every paint.
    glyph = renderAccidentalGlyph (type, (int) (getHeight() * 0.5));
    repaint();
}

void AccidentalChip::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    g.setColour (juce::Colour (0xffffffff));
    g.fillRoundedRectangle (bounds, 3.0f);
    g.setColour (juce::Colour (0xff000000));
    g.drawRoundedRectangle (bounds.reduced (0.5f), 3.0f, 1.0f);
    // Null while the chip has no height, as when setType runs before the first setBounds.
    if (glyph.isValid())
        g.drawImageAt (glyph, (getWidth() - glyph.getWidth()) / 2, (getHeight() - glyph.getHeight()) / 2);
}

void AccidentalChip::mouseDrag (const juce::MouseEvent& e)
{
    // Drag events keep arriving during a drag, so only the first one beyond 4 pixels starts it.
    if (e.getDistanceFromDragStart() <= 4 || container.isDragAndDropActive())
        return;
    const auto snapshot = createComponentSnapshot (getLocalBounds(), true, 1.0f);
    const juce::Point<int> held (snapshot.getWidth() / 2, snapshot.getHeight() / 2);
    container.startDragging (accidentalTypeToString (type), this, juce::ScaledImage (snapshot), false, &held);
}
} // namespace hvr
