/*
 * Asks for a track name in a small window with an editor and two buttons. The window wires the
 * content's keys and buttons to submit and cancel, which only call the owner's callbacks if these
 * are set. Showing the window on the desktop brings it to the front and puts the keyboard focus
 * into the name editor.
 */
#include "products/lmv/audio/lanes/AddAudioTrackDialog.h"

#include "ui/Fonts.h"
#include "ui/QuestionWindows.h"

#include <algorithm>

namespace lmv
{
namespace
{
const juce::Colour background { 0xff444444 };
const juce::String defaultName { "Audio" };
constexpr int margin = 12;
constexpr int labelHeight = 24, editorHeight = 22, buttonHeight = 30, buttonWidth = 90;
} // namespace

AddAudioTrackDialog::Content::Content()
{
    nameEditor.setFont (gfx::getFont (14));
    nameEditor.setText (defaultName, false);
    createButton.text = "Create";
    cancelButton.text = "Cancel";
    for (auto* child : std::initializer_list<juce::Component*> { &nameEditor, &createButton, &cancelButton })
        addAndMakeVisible (child);
}

void AddAudioTrackDialog::Content::paint (juce::Graphics& g)
{
    g.fillAll (background);
    gfx::setFont (g, 0);
    g.setColour (juce::Colours::white);
    g.drawText ("Name", juce::Rectangle<int> (margin, margin, std::max (getWidth() - 2 * margin, 0),
                                              std::min (std::max (getHeight() - 2 * margin, 0), 20)),
                juce::Justification::centredLeft, false);
}

void AddAudioTrackDialog::Content::resized()
{
    // The max calls keep the area from getting a negative size when the window is smaller than its
    // two margins.
    const juce::Rectangle<int> r (margin, margin, std::max (getWidth() - 2 * margin, 0),
                                  std::max (getHeight() - 2 * margin, 0));
    const auto label = std::min (r.getHeight(), labelHeight);
    const auto rest = r.getHeight() - label;
    const auto editor = std::min (rest, editorHeight);
    nameEditor.setBounds (r.getX(), r.getY() + label, r.getWidth(), editor);
    // Height is given out from the top: label, editor, then buttons, which sit at the bottom edge.
    // For a 200 x 120 content the area is 176 x 96 at (12, 12), so the editor spans y 36 to 58 and
    // the buttons 78 to 108.
    auto buttons = r.withTrimmedTop (r.getHeight() - std::min (rest - editor, buttonHeight));
    const auto cancelWidth = std::min (r.getWidth(), buttonWidth);
    cancelButton.setBounds (buttons.removeFromLeft (cancelWidth));
    // Cancel takes its width first and Create gets what is left: an area 150 wide gives 90 and 60.
    createButton.setBounds (buttons.removeFromRight (std::min (r.getWidth() - cancelWidth, buttonWidth)));
}

AddAudioTrackDialog::AddAudioTrackDialog()
    : juce::DocumentWindow ("Add Audio Track", background, juce::DocumentWindow::closeButton, false)
{
    setUsingNativeTitleBar (true);
    // The content is a member, so the window must not delete it; false keeps the window from
    // resizing itself to the content.
    setContentNonOwned (&content, false);
    content.nameEditor.onReturnKey = [this] { submit(); };
    content.nameEditor.onEscapeKey = [this] { cancel(); };
    content.createButton.onClick = [this] { submit(); };
    content.cancelButton.onClick = [this] { cancel(); };
}

// The content is destroyed before the base class, so the window has to let go of it here.
AddAudioTrackDialog::~AddAudioTrackDialog() { clearContentComponent(); }

void AddAudioTrackDialog::submit()
{
    auto name = content.nameEditor.getText().trim();
    if (name.isEmpty())
        name = defaultName;
    if (onCreate)
        onCreate (name);
}

// The Escape key, the Cancel button and the title bar's close button all end here.
void AddAudioTrackDialog::cancel()
{
    if (onCancel)
        onCancel();
}

void AddAudioTrackDialog::closeButtonPressed() { cancel(); }

void AddAudioTrackDialog::visibilityChanged()
{
    juce::DocumentWindow::visibilityChanged();
    // This is also called on hiding, and keyboard focus can only be taken by a component that is
    // on screen.
    if (! isVisible() || ! isOnDesktop())
        return;
    // Typing replaces the default name.
    toFront (true);
    content.nameEditor.grabKeyboardFocus();
    content.nameEditor.selectAll();
}

void AddAudioTrackDialog::paint (juce::Graphics& g)
{
    g.fillAll (background);
    gfx::paintQuestionTitleBar (*this, g);
}
} // namespace lmv
