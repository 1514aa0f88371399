#pragma once

#include "products/nvk/client/AccountStatus.h"
#include "products/nvk/client/NvkHttp.h"
#include "products/nvk/client/Preferences.h"

namespace nvk
{
/** The account side of the AI service: sign-in by an e-mailed code, the device token, the
    account snapshot, sign-out, feedback upload, the low-credit warning and the account pages.
    Replies that arrive after the client is gone are dropped. Message thread only. */
class AccountClient
{
public:
    using Done = std::function<void (bool ok, juce::String message)>;
    using UrlOpener = std::function<bool (const juce::String& url)>;
    using DeviceIdSource = std::function<juce::StringArray()>;

    /** onChanged saves the preferences; it runs after every change of the credentials or of the
        warning marker. */
    AccountClient (State state, Preferences preferences, std::function<void()> onChanged);
    ~AccountClient();
    AccountClient (const AccountClient&) = delete;
    AccountClient& operator= (const AccountClient&) = delete;

    bool isSignedIn() const;
    AccountStatus getStatus() const { return status; }

    void startSignIn (const juce::String& email, Done done);
    void verify (const juce::String& email, const juce::String& code, Done done);
    /** Silent: only a 401 (signing the device out) or a snapshot change shows its effect. */
    void fetchAccount();
    /** Forgets the token at once, whether or not the service hears of it. */
    void signOut();
    void sendFeedback (const juce::String& turnId, const juce::var& body, Done done);

    void refreshSignedIn();
    void handleSignedOut();
    void applyAccount (const juce::var& accountBlock);
    void applyUrls (const juce::var& linksBlock);

    /** The low-credit warning due now, given once per billing period (once for a trial); empty
        when none is due. */
    juce::String usageWarning();

    /** The page for a kind of account action ("upgrade", "topup", "update", else the account
        page): the service's link when it is a safe link on the maker's site, else the fallback. */
    juce::String urlFor (const juce::String& kind) const;
    /** Opens urlFor (kind) in the browser; a failed launch is logged. */
    void openUrl (const juce::String& kind);

    /** For tests: the launcher and the device identifiers. */
    void setUrlOpener (UrlOpener opener) { urlOpener = std::move (opener); }
    void setDeviceIdSource (DeviceIdSource source) { deviceIdSource = std::move (source); }

    juce::String getMachineIdentifier() const;

private:
    juce::String trimmedToken() const;
    NvkHttp::Request makeRequest (const juce::String& path, const juce::String& token, const juce::var& body) const;
    void send (const NvkHttp::Request& request, std::function<void (const NvkHttpResponse&)> handle);
    void forgetToken();
    void changed();

    State state;
    Preferences preferences;
    AccountStatus status;
    std::function<void()> onChanged;
    UrlOpener urlOpener;
    DeviceIdSource deviceIdSource;
    std::shared_ptr<bool> alive = std::make_shared<bool> (true);
};
} // namespace nvk
