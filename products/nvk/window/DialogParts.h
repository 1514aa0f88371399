#pragma once

#include "ui/CheckBox.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace nvk
{
/** Colours and set-up shared by the assistant's settings and feedback dialogs. */
namespace dialog
{
const juce::Colour frameColour { 0xff111111 }, panelColour { 0xff3f4040 }, fieldColour { 0xff1b1f27 };
const juce::Colour infoColour { 0xccffea00 }, errorColour { 0xffff8a80 };
inline juce::Colour confirmColour() { return juce::Colour (0xff8cc63f).darker (0.3f); }

/** A box that shows the state its click asks for; the owner reads it when it saves. */
void setupCheckBox (ui::CheckBox& box, bool checked);
/** The dark field look: white text and caret, a faint white outline. */
void styleField (juce::TextEditor& field);
void setStatus (juce::Label& status, const juce::String& text, bool isError);
/** A check box row: the 12 × 12 box at the left, centred, its label 8 pixels after it. */
void placeCheckRow (juce::Rectangle<int> row, ui::CheckBox& box, juce::Label& label);
} // namespace dialog
} // namespace nvk
