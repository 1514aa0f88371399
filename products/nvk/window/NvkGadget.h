#pragma once

#include "products/nvk/chat/FeedbackDraft.h"
#include "products/nvk/client/AccountClient.h"
#include "products/nvk/window/BadgeLabel.h"
#include "products/nvk/window/ChatInput.h"
#include "products/nvk/window/ChatMessageList.h"
#include "products/nvk/window/FeedbackDialog.h"
#include "products/nvk/window/SettingsDialog.h"
#include "ui/StandardWindow.h"

namespace nvk
{
/** The badge line's text for an account snapshot, and whether it warns of running low. */
struct CreditsBadge
{
    juce::String text;
    bool warning = false;
};
CreditsBadge creditsBadgeText (const AccountStatus& status);

/** The assistant's window: the conversation, the request field and the turn's buttons. It only
    shows the state tree; every request leaves through the callbacks the product sets. */
class NvkGadget final : public StandardWindow, private juce::ValueTree::Listener
{
public:
    NvkGadget (State state, Preferences preferences, AccountClient& accountClient);
    ~NvkGadget() override;

    std::function<void (juce::String text)> onSend;
    std::function<void()> onExecute, onCancel, onUndo, onClear, onPreferencesChanged;
    std::function<FeedbackDraft()> getFeedbackDraft;
    std::function<void (FeedbackDraft, juce::String expected, bool includeTechnicalDetails, bool anonymous,
                        std::function<void (bool ok, juce::String message)> done)>
        submitFeedback;

    void resized() override;

    /** The status note replaces the credits text for six seconds. */
    void showStatusNote (const juce::String& note);
    /** Opens the settings window, or brings the open one to the front. */
    void showSettings();
    SettingsDialog* getSettings() const { return settings.get(); }
    FeedbackDialog* getFeedback() const { return feedback.get(); }

    ChatMessageList messageList;
    ChatInput input;
    GadgetButton sendButton, undoButton, settingsButton, clearButton, executeButton, cancelButton, feedbackButton;
    juce::Label title;
    BadgeLabel betaBadge;
    juce::Label creditsLine, workingLabel;

private:
    void submitInput();
    void updateButtons();
    void updateCreditsBadge();
    void handleAction (const juce::String& kind);
    void closeSettings();
    void showFeedback();
    void closeFeedback();
    /** Runs a call later on the message thread, while this window still exists. */
    void later (std::function<void (NvkGadget&)> call);
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    State state;
    juce::ValueTree stateTree; // the listener's registration lives on this handle
    Preferences preferences;
    AccountStatus accountStatus;
    AccountClient& accountClient;
    juce::String statusNote;
    std::unique_ptr<SettingsDialog> settings;
    std::unique_ptr<FeedbackDialog> feedback;

    JUCE_DECLARE_WEAK_REFERENCEABLE (NvkGadget)
};
} // namespace nvk
