#pragma once

#include <optional>

#include "products/nvk/client/AccountClient.h"
#include "ui/CheckBox.h"
#include "ui/GadgetButton.h"
#include "ui/StandardWindow.h"

namespace nvk
{
/** The assistant's settings: signing in by e-mail code, the account with its plan and credits,
    and the two preferences, which only Save writes. */
class SettingsDialog final : public juce::DocumentWindow, private juce::ValueTree::Listener
{
public:
    SettingsDialog (Preferences preferences, AccountStatus accountStatus, AccountClient& accountClient);
    ~SettingsDialog() override;

    std::function<void()> onPreferencesChanged, onClose;

    void closeButtonPressed() override;

    class Content final : public StandardWindow
    {
    public:
        Content();
        void resized() override;

        juce::Label title, emailLabel, codeLabel, signedInLabel, accountLabel, status, confirmLabel, logLabel;
        juce::TextEditor emailField, codeField;
        GadgetButton sendCodeButton, signInButton, planButton, buyButton, manageButton, signOutButton, cancelButton, saveButton;
        ui::CheckBox confirmBox, logBox;
    };

    Content content;

    static juce::String accountText (const AccountStatus& status);

private:
    enum class Press
    {
        sendCode,
        signIn
    };

    void sendCode();
    void signIn();
    /** What the fields lack for the press; empty when they hold it. */
    juce::String whatIsMissingFor (Press press) const;
    /** Says what the fields lack for the press, until they hold it; true when something is. */
    bool refuseWhileMissing (Press press);
    void forgetRefusalOnceFilled();
    void refresh();
    void savePreferences();
    void setStatus (const juce::String& text, bool isError);
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override;

    Preferences preferences;
    AccountStatus accountStatus;
    juce::ValueTree statusTree; // the listener's registration lives on this handle
    AccountClient& accountClient;
    bool requestPending = false;
    std::optional<Press> refusedPress;
    std::shared_ptr<bool> alive = std::make_shared<bool> (true);
};
} // namespace nvk
