/*
 * Builds and lays out a question window whose content component is a member of the window itself.
 * Both buttons and the title bar's close button end in the onCancel or onConfirm callback; nothing
 * here hides or deletes the window, so that is left to whoever sets the callbacks.
 */
#include "products/kyr/TwoChoiceDialog.h"

#include "ui/QuestionWindows.h"

namespace kyr
{
TwoChoiceDialog::Content::Content (const Texts& texts)
{
    const juce::Colour cream (0xfffff9d1);
    firstLine.setText (texts.firstLine, juce::dontSendNotification);
    firstLine.setColour (juce::Label::textColourId, cream);
    firstLine.setJustificationType (juce::Justification::centred);
    secondLine.setText (texts.secondLine, juce::dontSendNotification);
    secondLine.setColour (juce::Label::textColourId, cream.withAlpha (0.9f));
    secondLine.setMinimumHorizontalScale (0.7f);
    secondLine.setJustificationType (juce::Justification::centred);
    cancelButton.text = texts.cancelText;
    confirmButton.text = texts.confirmText;
    for (auto* child : std::initializer_list<juce::Component*> { &firstLine, &secondLine, &cancelButton, &confirmButton })
        addAndMakeVisible (child);
}

void TwoChoiceDialog::Content::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (background));
}

void TwoChoiceDialog::Content::resized()
{
    auto area = getLocalBounds().reduced (16);
    area.setSize (std::max (area.getWidth(), 0), std::max (area.getHeight(), 0));
    firstLine.setBounds (area.removeFromTop (28));
    area.removeFromTop (8);
    secondLine.setBounds (area.removeFromTop (48));
    // Cut from the bottom, so spare height gathers above the buttons. The fixed parts take 28 + 8
    // + 48 + 40 = 124 pixels, or 156 with the margins.
    auto row = area.removeFromBottom (40);
    cancelButton.setBounds (row.removeFromLeft (110));
    confirmButton.setBounds (row.removeFromRight (110));
}

TwoChoiceDialog::TwoChoiceDialog (const Texts& texts)
    : juce::DocumentWindow (texts.title, juce::Colour (0xffd3d3d3), juce::DocumentWindow::closeButton),
      content (texts)
{
    setUsingNativeTitleBar (true);
    // The content is a member, so the window must not take ownership and delete it.
    setContentNonOwned (&content, false);
    // The buttons' handlers may delete this window, so they only report the choice.
    content.cancelButton.onClick = [this] { if (onCancel) onCancel(); };
    content.confirmButton.onClick = [this] { if (onConfirm) onConfirm(); };
}

TwoChoiceDialog::~TwoChoiceDialog()
{
    // Detaches the content before the members are destroyed; the base destructor runs after them
    // and would otherwise still point to it.
    clearContentComponent();
}

void TwoChoiceDialog::closeButtonPressed()
{
    if (onCancel)
        onCancel();
}

void TwoChoiceDialog::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (background));
    gfx::paintQuestionTitleBar (*this, g);
}
} // namespace kyr
