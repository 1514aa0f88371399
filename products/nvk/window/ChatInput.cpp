/*
 * Takes Return away from the text editor, even with no submit handler set, and passes other keys
 * on.
 */
#include "products/nvk/window/ChatInput.h"

namespace nvk
{
bool ChatInput::keyPressed (const juce::KeyPress& key)
{
    if (key.getKeyCode() != juce::KeyPress::returnKey)
        return juce::TextEditor::keyPressed (key);
    if (key.getModifiers().isShiftDown())
        insertTextAtCaret ("\n");
    else if (onSubmit)
        onSubmit();
    return true;
}
} // namespace nvk
