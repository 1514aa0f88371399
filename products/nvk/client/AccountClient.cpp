/*
 * Signs the user in with an emailed code, keeps the account status up to date, sends feedback and
 * picks the web pages to open. The device token in the preferences decides whether the user is
 * signed in; refreshSignedIn copies that into the status, so it has to run after each change of
 * the token. Requests are built by makeRequest and go out through send, and their replies update
 * preferences and status before the caller's callback runs. The owner hears of sign-in, sign-out,
 * a new email address and a newly given usage warning through onChanged.
 */
#include "products/nvk/client/AccountClient.h"

#include "core/AppInfo.h"
#include "core/ShownText.h"
#include "platform/UrlLauncher.h"
#include "products/nvk/Nuvik.h"
#include "products/nvk/client/MachineIdentifier.h"
#include "products/nvk/client/MakerLinks.h"
#include "products/nvk/client/ServiceAddress.h"
#include "products/nvk/commands/JsonLine.h"

namespace nvk
{
static juce::StringArray uniqueDeviceIds()
{
    const auto id = juce::SystemStats::getUniqueDeviceID();
    return id.isEmpty() ? juce::StringArray() : juce::StringArray (id);
}

static juce::var accountBody (std::initializer_list<std::pair<const char*, juce::var>> members)
{
    auto* body = new juce::DynamicObject();
    for (auto& [name, value] : members)
        body->setProperty (name, value);
    return body;
}

AccountClient::AccountClient (State stateTree, Preferences prefs, std::function<void()> changedCallback)
    : state (stateTree),
      preferences (prefs),
      status (getAccountStatus (stateTree)),
      onChanged (std::move (changedCallback)),
      urlOpener (&platform::UrlLauncher::openUrl),
      deviceIdSource (&uniqueDeviceIds)
{
    // Brings the status in line with the stored token without calling onChanged, so the owner gets
    // no callback while it is still constructing this object.
    refreshSignedIn();
}

// Reply handlers such as the one in verify hold a bare this, so the flag handed to each request is
// cleared here to mark the object as gone.
AccountClient::~AccountClient()
{
    *alive = false;
}

juce::String AccountClient::trimmedToken() const
{
    // A token of spaces alone counts as signed out, and requests carry the same trimmed text that
    // isSignedIn tests.
    return preferences.getDeviceToken().trim();
}

bool AccountClient::isSignedIn() const
{
    return trimmedToken().isNotEmpty();
}

void AccountClient::changed()
{
    if (onChanged)
        onChanged();
}

juce::String AccountClient::getMachineIdentifier() const
{
    return makeMachineIdentifier (deviceIdSource ? deviceIdSource() : juce::StringArray(), juce::SystemStats::getComputerName());
}

NvkHttp::Request AccountClient::makeRequest (const juce::String& path, const juce::String& token, const juce::var& body) const
{
    NvkHttp::Request request;
    request.url = ServiceAddress::urlFor (path);
    request.token = token;
    // A void body leaves the request's body unset, which fetchAccount relies on and signOut then
    // fills in itself.
    if (! body.isVoid())
        request.body = toJsonLine (body);
    return request;
}

void AccountClient::send (const NvkHttp::Request& request, std::function<void (const NvkHttpResponse&)> handle)
{
    JUCE_ASSERT_MESSAGE_THREAD
    NvkHttp::performAsync (request, alive, [handle = std::move (handle)] (NvkHttpResponse response) { handle (response); });
}

void AccountClient::startSignIn (const juce::String& email, Done done)
{
    // The handler captures only the callback: asking for a code changes neither the preferences
    // nor the status. That waits for verify.
    send (makeRequest ("/api/nvk/auth/start", {}, accountBody ({ { "email", email.trim() } })),
          [done] (const NvkHttpResponse& response)
          {
              if (! done)
                  return;
              if (response.connected && response.status == 200)
                  done (true, "We sent a 6-digit code to " + utils::shownLine (response.json["email"].toString()) + ". Check your inbox.");
              else
                  done (false, describeHttpFailure (response));
          });
}

void AccountClient::verify (const juce::String& email, const juce::String& code, Done done)
{
    const auto body = accountBody ({ { "email", email.trim() }, { "code", code.trim() },
                                     { "machineId", getMachineIdentifier() }, { "appVersion", appinfo::getAppVersion() } });
    send (makeRequest ("/api/nvk/auth/verify", {}, body), [this, done] (const NvkHttpResponse& response)
    {
        const auto token = response.json["token"].toString();
        // A 200 reply without a token is a failure too; the stored token and email are left as
        // they were.
        if (! response.connected || response.status != 200 || token.isEmpty())
        {
            if (done)
                done (false, describeHttpFailure (response));
            return;
        }
        // Token and email are stored first because refreshSignedIn reads both from the
        // preferences. changed() comes after the account and link blocks, so the owner sees the
        // complete new state.
        preferences.setDeviceToken (token);
        preferences.setAccountEmail (response.json["email"].toString());
        refreshSignedIn();
        applyAccount (response.json["nvk"]);
        applyUrls (response.json["urls"]);
        changed();
        if (done)
            done (true, "Signed in as " + preferences.getAccountEmail() + ".");
    });
}

void AccountClient::fetchAccount()
{
    if (! isSignedIn())
        return;
    send (makeRequest ("/api/nvk/account", trimmedToken(), {}), [this] (const NvkHttpResponse& response)
    {
        // Only a 401 ends the sign-in. With no connection, or a status such as 503, the token and
        // the last known account figures stay.
        if (response.connected && response.status == 401)
            return forgetToken();
        if (! response.connected || response.status != 200)
            return;
        if (const auto email = response.json["email"].toString(); email.isNotEmpty())
        {
            // Compared before the new address is stored, as afterwards the two would always match.
            const bool emailChanged = email != preferences.getAccountEmail();
            preferences.setAccountEmail (email);
            status.setEmail (email);
            if (emailChanged)
                changed();
        }
        applyAccount (response.json["nvk"]);
        applyUrls (response.json["urls"]);
    });
}

void AccountClient::signOut()
{
    if (isSignedIn())
    {
        // Built before forgetToken clears the token that the request has to carry.
        auto request = makeRequest ("/api/nvk/devices/revoke", trimmedToken(), {});
        request.body = "{}";
        request.forcePost = true;
        send (request, [] (const NvkHttpResponse&) {});
    }
    // Doesn't wait for the reply, which is ignored, so the user is signed out here even when the
    // service can't be reached.
    forgetToken();
}

void AccountClient::sendFeedback (const juce::String& turnId, const juce::var& body, Done done)
{
    if (! isSignedIn())
    {
        if (done)
            done (false, "You're not signed in, so your feedback can't be sent directly.");
        return;
    }
    auto request = makeRequest ("/api/nvk/feedback", trimmedToken(), body);
    request.turnId = turnId;
    send (request, [this, done] (const NvkHttpResponse& response)
    {
        // Done even without a callback. When there is one, onChanged has already reported the
        // sign-out by the time it gets the failure text.
        if (response.connected && response.status == 401)
            forgetToken();
        if (! done)
            return;
        if (response.connected && response.status == 200)
            done (true, "Thanks, this helps us improve " + juce::String (Nuvik::identity.displayName) + ".");
        else
            done (false, describeHttpFailure (response));
    });
}

void AccountClient::refreshSignedIn()
{
    const bool signedIn = isSignedIn();
    status.setSignedIn (signedIn);
    status.setEmail (preferences.getAccountEmail());
    // The figures of the old sign-in no longer count: usageWarning stays silent until applyAccount
    // marks the status as known again.
    if (! signedIn)
        status.setKnown (false);
}

void AccountClient::forgetToken()
{
    // Only the token is cleared; the saved email stays, and refreshSignedIn still copies it into
    // the status.
    preferences.setDeviceToken ({});
    refreshSignedIn();
    changed();
}

void AccountClient::handleSignedOut()
{
    forgetToken();
}

void AccountClient::applyAccount (const juce::var& accountBlock)
{
    // A reply without an account block keeps the earlier figures and leaves the known flag
    // unchanged.
    if (! accountBlock.isObject())
        return;
    status.setFromAccountBlock (accountBlock);
    status.setKnown (true);
}

void AccountClient::applyUrls (const juce::var& linksBlock)
{
    if (linksBlock.isObject())
        status.setFromLinksBlock (linksBlock);
}

juce::String AccountClient::usageWarning()
{
    if (! status.isKnown() || status.getCreditsLeft() <= 0)
        return {};
    const auto requestsLeft = juce::String (status.getEstRequestsLeft());
    const auto plan = status.getPlan();
    juce::String key, text;
    // The allowance must be above zero because it is the divisor below. A paid plan without one
    // gets no warning, since the other branch is for trials only.
    if (plan != "none" && plan != "trial" && status.getMonthlyAllowance() > 0)
    {
        // With 300 of 1000 credits left, used is 0.7 and nothing is said; with 150 left it is 0.85
        // and the warning is due.
        const double used = 1.0 - (double) status.getMonthlyBalance() / (double) status.getMonthlyAllowance();
        if (used < 0.8)
            return {};
        // The end of the period serves as the key, so the warning comes once per period and again
        // when that end changes.
        key = status.getPeriodEndsAt();
        // The figure is the threshold, whatever the actual use.
        text = "You've used 80% of this month's " + juce::String (Nuvik::identity.displayName)
               + " credits (about " + requestsLeft + " requests left).";
    }
    else if (plan == "trial" && status.getEstRequestsLeft() <= 10)
    {
        key = "trial";
        text = "Your free trial is almost used up: about " + requestsLeft + " requests left.";
    }
    else
        return {};

    if (preferences.getWarnedPeriodEnd() == key)
        return {};
    // Saving the key uses the warning up: the next call with the same key returns an empty text,
    // so the caller has to show this one.
    preferences.setWarnedPeriodEnd (key);
    changed();
    return text;
}

juce::String AccountClient::urlFor (const juce::String& kind) const
{
    struct Page { const char* kind; const char* link; const char* fallbackPath; };
    static constexpr Page pages[] = { { "upgrade", "upgradeUrl", "/ai" },
                                      { "topup", "topupUrl", "/ai" },
                                      { "update", "downloadUrl", "/tools/" } };
    const Page* page = nullptr;
    for (auto& candidate : pages)
        if (kind == candidate.kind)
            page = &candidate;
    // An unlisted kind leaves page null and gets the account management link. A link that
    // isMakerSiteLink turns down is replaced by a fixed path on the maker's site, "/tools/" for
    // "update".
    const auto link = status.getLink (page != nullptr ? page->link : "manageUrl");
    if (isMakerSiteLink (link))
        return link;
    return appinfo::getMakerWebsiteUrl() + (page != nullptr ? page->fallbackPath : "/lumivarstudio/account/");
}

void AccountClient::openUrl (const juce::String& kind)
{
    const auto url = urlFor (kind);
    // A missing opener is treated like a failed one: the address goes to the log and the caller
    // isn't told.
    if (! urlOpener || ! urlOpener (url))
        juce::Logger::writeToLog ("Could not open the web page " + url);
}
} // namespace nvk
