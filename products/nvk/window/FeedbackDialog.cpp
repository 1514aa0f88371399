/*
 * Collects a report on a turn and hands it to the submit callback, or builds a "mailto:" address
 * from the same fields. The sending flag holds both buttons back while a submission is pending,
 * and each way out of it clears the flag. A failed submission keeps the fields as they are and
 * offers email, so the user can try again either way. The dialog never closes itself: it calls
 * onDone or onClose and leaves that to its owner. The submit callback and the two owner callbacks
 * are set after construction and may be empty.
 */
#include "products/nvk/window/FeedbackDialog.h"

#include "core/AppInfo.h"
#include "platform/UrlLauncher.h"
#include "products/nvk/Nuvik.h"
#include "products/nvk/window/DialogParts.h"

namespace nvk
{
namespace
{
void styleFeedbackField (juce::TextEditor& field, int maxLength)
{
    field.setMultiLine (true, true);
    field.setReturnKeyStartsNewLine (true);
    field.setScrollbarsShown (true);
    field.setInputRestrictions (maxLength);
    field.setFont (juce::Font (14.0f));
    dialog::styleField (field);
}
} // namespace

// Works on the UTF-8 bytes, not on characters, so "é" becomes "%C3%A9" and a space "%20".
juce::String encodeMailParameter (const juce::String& text)
{
    juce::String encoded;
    const auto utf8 = text.toRawUTF8();
    for (size_t i = 0; utf8[i] != 0; ++i)
    {
        // Unsigned, so that bytes from 0x80 up do not turn negative before the comparison and the
        // hex conversion.
        const auto byte = (unsigned char) utf8[i];
        if (juce::CharacterFunctions::isLetterOrDigit ((char) byte) && byte < 0x80)
            encoded << (char) byte;
        else if (juce::String ("_-.~()").containsChar ((juce::juce_wchar) byte))
            encoded << (char) byte;
        else
            encoded << "%" << juce::String::toHexString ((int) byte).paddedLeft ('0', 2).toUpperCase();
    }
    return encoded;
}

// Shortens the plain text and encodes it again, rather than cutting the encoding, which could
// split a "%XX". An encoding of 1800 with a limit of 1500 first drops 300 / 3 = 100 characters. At
// least one goes each time, so an excess of 1 or 2 still makes progress, and a limit of 0 or more
// is met at the latest by the empty text.
juce::String encodedMailBody (juce::String text, int maxEncodedLength)
{
    auto encoded = encodeMailParameter (text);
    while (encoded.length() > maxEncodedLength)
    {
        text = text.dropLastCharacters (juce::jmax (1, (encoded.length() - maxEncodedLength) / 3));
        encoded = encodeMailParameter (text);
    }
    return encoded;
}

FeedbackDialog::Content::Content() : StandardWindow ("FeedbackContent")
{
    setRaised (true);
    setBackgroundColour (dialog::panelColour);
    setCornerRadius (5.0f);
    const std::pair<juce::Label*, const char*> labels[] {
        { &title, "Send Feedback" }, { &requestLabel, "What you asked" }, { &actualLabel, "What happened" },
        { &expectedLabel, "What should have happened" },
        { &detailsLabel, "Include technical details (commands, bar count, instruments; never the score itself)" },
        { &anonymousLabel, "Send anonymously" }, { &status, "" } };
    for (auto [label, text] : labels)
    {
        label->setText (text, juce::dontSendNotification);
        label->setColour (juce::Label::textColourId, juce::Colours::white);
    }
    title.setFont (juce::Font (16.0f, juce::Font::bold));
    // A minimum scale of 1 stops JUCE from squeezing the letters to fit; a long text wraps instead
    // where the label's height allows.
    detailsLabel.setMinimumHorizontalScale (1.0f);
    status.setJustificationType (juce::Justification::topLeft);
    status.setMinimumHorizontalScale (1.0f);
    styleFeedbackField (requestField, 4000);
    styleFeedbackField (actualField, 4000);
    styleFeedbackField (expectedField, 2000);
    expectedField.setTextToShowWhenEmpty ("Required", juce::Colours::white.withAlpha (0.4f));
    cancelButton.text = "Cancel";
    emailButton.text = "Email instead";
    sendButton.text = "Send";
    sendButton.colour = dialog::confirmColour();
    for (auto* child : std::initializer_list<juce::Component*> { &title, &requestLabel, &requestField, &actualLabel, &actualField,
                                                                  &expectedLabel, &expectedField, &detailsBox, &detailsLabel,
                                                                  &anonymousBox, &anonymousLabel, &status, &cancelButton })
        addAndMakeVisible (*child);
    // Added hidden: it is shown once the user turns out not to be signed in or a submission fails.
    addChildComponent (emailButton);
    addAndMakeVisible (sendButton);
}

// Cuts fixed strips from the top and bottom, and the last field takes what remains. A content 486
// high loses 32 to the margins, 28 to the title, 154 at the bottom and 196 to the upper fields and
// labels, which leaves 76.
void FeedbackDialog::Content::resized()
{
    auto area = getLocalBounds().reduced (16);
    title.setBounds (area.removeFromTop (24));
    area.removeFromTop (4);
    auto buttons = area.removeFromBottom (36);
    cancelButton.setBounds (buttons.removeFromLeft (juce::jmin (buttons.getWidth(), 110)));
    // Send takes its width before Email, so in a narrow window Email is the first of the two to
    // shrink.
    sendButton.setBounds (buttons.removeFromRight (juce::jmin (buttons.getWidth(), 110)));
    buttons.removeFromRight (8);
    emailButton.setBounds (buttons.removeFromRight (juce::jmin (buttons.getWidth(), 130)));
    area.removeFromBottom (8);
    status.setBounds (area.removeFromBottom (36));
    area.removeFromBottom (4);
    dialog::placeCheckRow (area.removeFromBottom (26), anonymousBox, anonymousLabel);
    area.removeFromBottom (2);
    dialog::placeCheckRow (area.removeFromBottom (34), detailsBox, detailsLabel);
    area.removeFromBottom (8);
    requestLabel.setBounds (area.removeFromTop (20));
    requestField.setBounds (area.removeFromTop (44));
    area.removeFromTop (8);
    actualLabel.setBounds (area.removeFromTop (20));
    actualField.setBounds (area.removeFromTop (76));
    area.removeFromTop (8);
    expectedLabel.setBounds (area.removeFromTop (20));
    expectedField.setBounds (area);
}

FeedbackDialog::FeedbackDialog (FeedbackDraft d, bool signedIn)
    : juce::DocumentWindow ("Send Feedback", dialog::frameColour, juce::DocumentWindow::closeButton),
      openMailDraft (&platform::UrlLauncher::openMailDraft), draft (std::move (d))
{
    JUCE_ASSERT_MESSAGE_THREAD
    setUsingNativeTitleBar (true);
    setContentNonOwned (&content, false);
    content.requestField.setText (draft.request, false);
    // A request that came with the draft is fixed and shown dimmed; with an empty draft the user
    // can type one.
    if (draft.request.isNotEmpty())
    {
        content.requestField.setReadOnly (true);
        content.requestField.setCaretVisible (false);
        content.requestField.applyColourToAllText (juce::Colours::white.withAlpha (0.7f));
        content.requestField.setColour (juce::TextEditor::textColourId, juce::Colours::white.withAlpha (0.7f));
    }
    content.actualField.setText (draft.actual, false);
    dialog::setupCheckBox (content.detailsBox, true);
    dialog::setupCheckBox (content.anonymousBox, true);

    content.expectedField.onTextChange = [this] { updateSendButton(); };
    content.sendButton.onClick = [this] { send(); };
    content.emailButton.onClick = [this] { emailFeedback(); };
    content.cancelButton.onClick = [this] { closeButtonPressed(); };
    setSignedIn (signedIn);
    updateSendButton();
}

// The status line itself serves as the state here. Signing in removes only the note set below, and
// the note is set only when the line is empty, so an error or "Sending..." is not overwritten. The
// comparison depends on utils::shownLine leaving the note unchanged. The email button stays
// visible after a sign-in.
void FeedbackDialog::setSignedIn (bool signedIn)
{
    static const juce::String notSignedIn = "You're not signed in: email your feedback, or sign in from Settings to send it directly.";
    if (signedIn && content.status.getText() == notSignedIn)
        setStatus ({}, false);
    if (signedIn || content.status.getText().isNotEmpty())
        return;
    content.emailButton.setVisible (true);
    setStatus (notSignedIn, false);
}

FeedbackDialog::~FeedbackDialog()
{
    *alive = false;
    // Detaches the content while it still exists, as members are destroyed before the base window.
    clearContentComponent();
}

void FeedbackDialog::closeButtonPressed()
{
    if (onClose)
        onClose();
}

// Send needs some text other than spaces in the expected field, and neither button is active
// during a submission. It has to be called after each change of the sending flag.
void FeedbackDialog::updateSendButton()
{
    content.sendButton.active = ! sending && content.expectedField.getText().trim().isNotEmpty();
    content.emailButton.active = ! sending;
    content.sendButton.repaint();
    content.emailButton.repaint();
}

void FeedbackDialog::setStatus (const juce::String& text, bool isError)
{
    dialog::setStatus (content.status, text, isError);
}

void FeedbackDialog::offerEmail (const juce::String& failure)
{
    // Cleared before updateSendButton, which reads it, so that both buttons become active again.
    sending = false;
    content.emailButton.setVisible (true);
    updateSendButton();
    setStatus (failure + " You can email it instead.", true);
}

void FeedbackDialog::send()
{
    const auto expected = content.expectedField.getText().trim();
    // Repeats the button's own condition, so a call that arrives during a submission or with a
    // blank field does nothing.
    if (sending || expected.isEmpty())
        return;
    // A copy, so the draft keeps its original texts while the report takes the edited ones and
    // carries the draft's other fields along.
    auto report = draft;
    report.request = content.requestField.getText().trim();
    report.actual = content.actualField.getText().trim();
    // The flag and the "Sending..." status are set before the call, so a reply that arrives at
    // once is not overwritten by them.
    sending = true;
    updateSendButton();
    setStatus ("Sending...", false);
    if (! submitFeedback)
        return offerEmail ("Feedback can't be sent right now.");
    // The reply may come after the window is gone. The callback holds its own share of the alive
    // flag, which the destructor sets to false, and checks it before touching the dialog.
    submitFeedback (report, expected, content.detailsBox.getState() == ui::CheckBox::Ticked,
                    content.anonymousBox.getState() == ui::CheckBox::Ticked, [this, alive = alive] (bool ok, juce::String message)
    {
        if (! *alive)
            return;
        sending = false;
        if (! ok)
            return offerEmail (message);
        // Last in the callback, since the owner closes the dialog in answer to it.
        if (onDone)
            onDone (message);
    });
}

// Takes the texts from the fields, so the user's edits are included, and names the turn only when
// the draft has an id for it.
juce::String FeedbackDialog::feedbackBody() const
{
    auto body = "What I asked:\n" + content.requestField.getText().trim() + "\n\n" + "What happened:\n"
                + content.actualField.getText().trim() + "\n\n" + "What should have happened:\n"
                + content.expectedField.getText().trim() + "\n";
    if (draft.turnId.isNotEmpty())
        body << "\nTurn: " << draft.turnId << "\n";
    return body;
}

void FeedbackDialog::emailFeedback()
{
    const auto body = feedbackBody();
    const auto subject = encodeMailParameter (juce::String (Nuvik::identity.displayName) + " feedback ("
                                              + appinfo::getAppNameAndVersion() + ")");
    // Line breaks go out as "%0D%0A", so each one uses six characters of the body's limit.
    const auto address = "mailto:" + appinfo::getSupportEmail() + "?subject=" + subject
                         + "&body=" + encodedMailBody (body.replace ("\n", "\r\n"));
    if (openMailDraft && openMailDraft (address))
        return setStatus ("Your email app should open with your feedback. Send it from there.", false);
    // Reached when there is no launcher or it reports failure. The clipboard gets the whole body,
    // not the shortened one that went into the address.
    juce::SystemClipboard::copyTextToClipboard (body);
    setStatus ("Copied your feedback to the clipboard. Paste it into an email to " + appinfo::getSupportEmail() + ".", false);
}
} // namespace nvk
