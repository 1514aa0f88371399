/*
 * Gives dialog controls their shared colours, check box behaviour, status line and row placement.
 * Nothing is kept between calls: each function works on the controls it is handed.
 */
#include "products/nvk/window/DialogParts.h"

#include "core/ShownText.h"

namespace nvk::dialog
{
void setupCheckBox (ui::CheckBox& box, bool checked)
{
    box.setState (checked ? ui::CheckBox::Ticked : ui::CheckBox::Unticked);
    // The handler is stored in the very box it refers to, so the captured reference lasts as long
    // as the handler.
    box.onChange = [&box] (ui::CheckBox::State state)
    {
        box.setState (state);
        box.repaint();
    };
}

void styleField (juce::TextEditor& field)
{
    field.setColour (juce::TextEditor::backgroundColourId, fieldColour);
    field.setColour (juce::TextEditor::textColourId, juce::Colours::white);
    field.setColour (juce::CaretComponent::caretColourId, juce::Colours::white);
    field.setColour (juce::TextEditor::outlineColourId, juce::Colours::white.withAlpha (0.3f));
}

void setStatus (juce::Label& status, const juce::String& text, bool isError)
{
    status.setColour (juce::Label::textColourId, isError ? errorColour : infoColour);
    // A status is one line, whatever a server's reply put in it.
    status.setText (utils::shownLine (text), juce::dontSendNotification);
}

void placeCheckRow (juce::Rectangle<int> row, ui::CheckBox& box, juce::Label& label)
{
    // In a row 34 high the box starts (34 - 12) / 2 = 11 below the top.
    box.setBounds (row.getX(), row.getY() + (row.getHeight() - 12) / 2, 12, 12);
    label.setBounds (row.withTrimmedLeft (20));
}
} // namespace nvk::dialog
