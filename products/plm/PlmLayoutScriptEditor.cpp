/*
 * Shows a script from the shared state and keeps the user's typing local: a change to the stored
 * script replaces the text here, but nothing typed is written back to the state from here.
 */
#include "products/plm/PlmLayoutScriptEditor.h"

#include "products/plm/PlmState.h"

namespace plm
{
PlmLayoutScriptEditor::PlmLayoutScriptEditor (juce::ValueTree stateTree) : state (std::move (stateTree))
{
    setMultiLine (true, true);
    setScrollbarsShown (true);
    setReturnKeyStartsNewLine (false);
    // The font applies to text added later, so it is set before the script goes in.
    setFont (juce::Font ("Courier New", 14.0f, juce::Font::plain));
    // An empty editor shows how a script reads, in grey so it is not taken for typed text.
    setTextToShowWhenEmpty ("12a3 - 18a2", findColour (juce::TextEditor::textColourId).withAlpha (0.45f));
    setText (state[PlmState::layoutScript].toString(), true);
    state.addListener (this);
}

PlmLayoutScriptEditor::~PlmLayoutScriptEditor()
{
    state.removeListener (this);
}

bool PlmLayoutScriptEditor::keyPressed (const juce::KeyPress& key)
{
    // Return is consumed even while onApply is unset, so it never reaches the base editor.
    if (key.getKeyCode() != juce::KeyPress::returnKey)
        return juce::TextEditor::keyPressed (key);
    if (key.getModifiers().isShiftDown())
        insertTextAtCaret ("\n");
    else if (onApply)
        onApply();
    return true;
}

void PlmLayoutScriptEditor::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // Changes in child nodes arrive here too, hence the check on the tree itself.
    if (tree == state && property == PlmState::layoutScript)
        setText (state[PlmState::layoutScript].toString(), true);
}
} // namespace plm
