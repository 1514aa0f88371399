/*
 * Swaps a painted label for a text field while the key is edited, with the editing flag telling
 * which of the two is in use. showEditor() fills and opens the field; commitEdit() and
 * cancelEdit() both close it through endEditing(), and only commitEdit() writes to the state.
 * Return, focus loss and a click outside can each ask for a commit, so the flag lets the first one
 * through and turns the rest into no-ops.
 */
#include "products/tml/FluteKeyEditor.h"

#include "products/music/Pitch.h"
#include "products/tml/TmlColours.h"
#include "products/tml/TmlIds.h"
#include "products/tml/TmlState.h"
#include "ui/Fonts.h"

namespace tml
{
FluteKeyEditor::FluteKeyLabel::FluteKeyLabel (FluteKeyEditor& owner, juce::ValueTree stateTree)
    : editor (owner), state (std::move (stateTree))
{
    // Listeners belong to this ValueTree object rather than to the data it shares, so the label
    // registers on its own member.
    state.addListener (this);
}

FluteKeyEditor::FluteKeyLabel::~FluteKeyLabel()
{
    state.removeListener (this);
}

void FluteKeyEditor::FluteKeyLabel::paint (juce::Graphics& g)
{
    const auto area = getLocalBounds().toFloat();
    g.setColour (colours::light);
    g.fillRoundedRectangle (area, 3.0f);
    g.setColour (colours::dark);
    g.drawRoundedRectangle (area.reduced (0.5f), 3.0f, 1.0f);
    gfx::setFont (g, 25);
    g.drawText (TmlState (state).getFluteKey(), getLocalBounds(), juce::Justification::centred, true);
}

void FluteKeyEditor::FluteKeyLabel::mouseDown (const juce::MouseEvent&)
{
    editor.showEditor();
}

void FluteKeyEditor::FluteKeyLabel::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    // The label is hidden during an edit, and endEditing() repaints when it returns.
    if (property == ids::transposeFluteKey && ! editor.isEditing())
        repaint();
}

void FluteKeyEditor::OutsideMouseListener::mouseDown (const juce::MouseEvent& e)
{
    if (! editor.isEditing() || ! editor.field.hasKeyboardFocus (true))
        return;
    // Clicks on the field or on components inside it only move the caret or selection, so they
    // must not commit.
    if (e.eventComponent != &editor && ! editor.isParentOf (e.eventComponent))
        editor.commitEdit();
}

FluteKeyEditor::FluteKeyEditor (juce::ValueTree stateTree)
    : state (stateTree), label (*this, stateTree), outsideListener (std::make_unique<OutsideMouseListener> (*this))
{
    field.setFont (gfx::getFont (25));
    field.setJustification (juce::Justification::centred);
    field.setMultiLine (false);
    field.setColour (juce::TextEditor::backgroundColourId, juce::Colours::white);
    field.setColour (juce::TextEditor::textColourId, juce::Colours::black);
    field.setColour (juce::CaretComponent::caretColourId, juce::Colours::black);
    field.setColour (juce::TextEditor::outlineColourId, juce::Colours::black);
    field.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::black);
    field.onReturnKey = [this] { commitEdit(); };
    field.onEscapeKey = [this] { cancelEdit(); };
    // Hiding the field also gives up its focus. The flag is down by then, so Escape does not end
    // in a commit.
    field.onFocusLost = [this]
    {
        if (editing)
            commitEdit();
    };
    addAndMakeVisible (label);
    addChildComponent (field);
    juce::Desktop::getInstance().addGlobalMouseListener (outsideListener.get());
}

FluteKeyEditor::~FluteKeyEditor()
{
    // The desktop holds a plain pointer, so the listener is taken off before its owner destroys
    // it.
    juce::Desktop::getInstance().removeGlobalMouseListener (outsideListener.get());
}

void FluteKeyEditor::showEditor()
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (editing)
        return;
    editing = true;
    field.setText (TmlState (state).getFluteKey(), false);
    label.setVisible (false);
    field.setVisible (true);
    repaint();
    // Focus is taken once the current event has been handled. By then the component may be gone or
    // the edit over, so both are checked.
    juce::MessageManager::callAsync ([safe = SafePointer<FluteKeyEditor> (this)]
    {
        if (safe == nullptr || ! safe->editing)
            return;
        safe->field.grabKeyboardFocus();
        safe->field.selectAll();
    });
}

juce::String FluteKeyEditor::keyFromTyped (const juce::String& typed)
{
    auto text = typed.toUpperCase();
    if (text.isEmpty())
        text = "F#4";
    auto pitch = Pitch::fromString (text);
    // Octave 0 stands for none typed: "g" becomes "G", then "G4". No key is therefore stored in
    // octave 0.
    if (pitch.getOctave() == 0)
        pitch.setOctave (4);
    return pitch.toString();
}

void FluteKeyEditor::commitEdit()
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (! editing)
        return;
    const auto key = keyFromTyped (field.getText());
    field.setText (key, false);
    // The flag goes first: storing the key must not start another commit through focus loss.
    editing = false;
    TmlState (state).setFluteKey (key);
    endEditing();
}

void FluteKeyEditor::cancelEdit()
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (! editing)
        return;
    // The abandoned text may stay in the hidden field, since showEditor() refills it from the
    // state.
    editing = false;
    endEditing();
}

void FluteKeyEditor::endEditing()
{
    field.setVisible (false);
    label.setVisible (true);
    repaint();
}

void FluteKeyEditor::resized()
{
    label.setBounds (getLocalBounds());
    // The one-pixel inset leaves room for the rounded outline that paintOverChildren() draws
    // during an edit.
    field.setBounds (getLocalBounds().reduced (1));
}

void FluteKeyEditor::paintOverChildren (juce::Graphics& g)
{
    if (! editing)
        return;
    g.setColour (juce::Colours::black);
    g.drawRoundedRectangle (getLocalBounds().toFloat().reduced (0.5f), 3.0f, 1.0f);
}
} // namespace tml
