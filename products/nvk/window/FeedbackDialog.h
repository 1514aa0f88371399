#pragma once

#include "products/nvk/chat/FeedbackDraft.h"
#include "ui/CheckBox.h"
#include "ui/GadgetButton.h"
#include "ui/StandardWindow.h"

namespace nvk
{
/** A text as one "mailto:" parameter: UTF-8 bytes, letters, digits and _ - . ~ ( ) kept, every
    other byte as "%XX". */
juce::String encodeMailParameter (const juce::String& text);
/** The encoded body, cut from the end of the text until the encoding fits the limit. */
juce::String encodedMailBody (juce::String text, int maxEncodedLength = 1500);

/** The report on a turn that went wrong: sent through the chat controller, or mailed (or copied
    to the clipboard) when it cannot be sent. */
class FeedbackDialog final : public juce::DocumentWindow
{
public:
    using Submit = std::function<void (FeedbackDraft, juce::String expected, bool includeTechnicalDetails, bool anonymous,
                                       std::function<void (bool ok, juce::String message)> done)>;

    FeedbackDialog (FeedbackDraft draft, bool signedIn);
    ~FeedbackDialog() override;

    Submit submitFeedback;
    std::function<void (juce::String message)> onDone;
    std::function<void()> onClose;
    /** Opens a "mailto:" address in the mail program; the platform launcher unless replaced. */
    std::function<bool (const juce::String& mailtoAddress)> openMailDraft;

    void closeButtonPressed() override;
    /** Follows a sign-in or sign-out made while the window is open (in Settings). */
    void setSignedIn (bool signedIn);

    class Content final : public StandardWindow
    {
    public:
        Content();
        void resized() override;

        juce::Label title, requestLabel, actualLabel, expectedLabel, detailsLabel, anonymousLabel, status;
        juce::TextEditor requestField, actualField, expectedField;
        ui::CheckBox detailsBox, anonymousBox;
        GadgetButton cancelButton, emailButton, sendButton;
    };

    Content content;

private:
    void send();
    void emailFeedback();
    juce::String feedbackBody() const;
    void updateSendButton();
    void setStatus (const juce::String& text, bool isError);
    void offerEmail (const juce::String& failure);

    FeedbackDraft draft;
    bool sending = false;
    std::shared_ptr<bool> alive = std::make_shared<bool> (true);
};
} // namespace nvk
