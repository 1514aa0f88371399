/*
 * Sets up a single-line text field with fixed colours and font.
 */
#include "products/fnc/FncChordNameEditor.h"

#include "ui/Fonts.h"

namespace fnc
{
FncChordNameEditor::FncChordNameEditor()
{
    setMultiLine (false);
    setPasswordCharacter (0);
    setJustification (juce::Justification::centred);
    // A TextEditor applies its font and text colour to text added afterwards, so both are set
    // here, before the field holds any.
    setFont (gfx::getFont (25).withHeight (30.0f));
    setColour (backgroundColourId, juce::Colour (0xffffffff));
    setColour (textColourId, juce::Colour (0xff111111));
    setColour (highlightColourId, juce::Colour (0xff666666));
    setColour (highlightedTextColourId, juce::Colour (0xffffffff));
    setColour (outlineColourId, juce::Colour (0xffffffff));
    setColour (focusedOutlineColourId, juce::Colour (0xffd3d3d3));
    setColour (juce::CaretComponent::caretColourId, juce::Colour (0xff000000));
}
} // namespace fnc
