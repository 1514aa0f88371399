/*
 * Exercises the account client from sign-in by e-mailed code through snapshots, feedback, links
 * and usage warnings to sign-out, and checks the machine identifier hash. The fixture passes its
 * own state and preferences to the clients it makes, so a test can alter them from outside and
 * read back what the client stored. Requests are asynchronous: a test starts a call, pumps
 * messages until the callback or a visible effect arrives, and then looks at the request the local
 * service recorded. A counter fed by the client's change callback shows when the client reported a
 * change.
 */
#include "CannedReplyServer.h"
#include "LogCapture.h"
#include "ServiceFixture.h"

#include "products/nvk/client/AccountClient.h"
#include "products/nvk/client/MachineIdentifier.h"
#include "products/nvk/client/ServiceAddress.h"
#include "products/nvk/commands/JsonLine.h"

#include <climits>

namespace nvk::test
{
namespace
{
// Catches the outcome of one asynchronous call. The callback keeps a pointer to this object, so
// the object has to stay in place until the reply has come.
struct DoneResult
{
    // Empty until the callback runs, which lets a test tell "no answer yet" from a failure with an
    // empty message.
    std::optional<std::pair<bool, juce::String>> value;
    AccountClient::Done callback() { return [this] (bool ok, juce::String message) { value = std::make_pair (ok, message); }; }
    bool arrived() const { return value.has_value(); }
};

// The trees, counter and opener list live in the fixture while clients are locals of the test
// bodies, so a client is gone before the members its lambdas reach through this.
class AccountClientTest : public ServiceFixture
{
protected:
    // The device ids are fixed so that the machine id in a verify request is the same on every
    // computer: "board-7" and "x" give ee4c9c2dc9a26c8, the value the identifier test at the end
    // also expects. The opener reads openerWorks at call time, so a test may flip it after the
    // client is made.
    std::unique_ptr<AccountClient> makeClient()
    {
        auto client = std::make_unique<AccountClient> (state, preferences, [this] { ++changes; });
        client->setDeviceIdSource ([] { return juce::StringArray { "board-7", "x" }; });
        client->setUrlOpener ([this] (const juce::String& url) { opened.add (url); return openerWorks; });
        return client;
    }

    // Returns void because the ASSERT macros need it. A failed assertion leaves this helper only,
    // and the calling test goes on.
    void signIn (AccountClient& client)
    {
        DoneResult verified;
        client.verify ("ana@example.org", "111111", verified.callback());
        ASSERT_TRUE (ov::test::runUntil ([&] { return verified.arrived(); }));
        ASSERT_TRUE (verified.value->first) << verified.value->second;
    }

    // Gives the request just answered only if nothing else was sent since, so read it right after
    // waiting for that request's reply.
    juce::var lastRecord() const { return records().getLast(); }

    State state;
    Preferences preferences;
    // Counts calls of the client's change callback. It is not reset by makeClient, so tests either
    // compare with a value taken earlier or set it to 0 themselves.
    int changes = 0;
    juce::StringArray opened;
    bool openerWorks = true;
};

// Builds an account object as the service would send it. periodEnd is a var so that a test can
// also pass a value of the wrong type, such as a number.
juce::var accountBlock (const juce::String& plan, int creditsLeft, int allowance, int balance, int requestsLeft, const juce::var& periodEnd)
{
    return object ({ { "plan", plan }, { "creditsLeft", creditsLeft }, { "monthlyAllowance", allowance }, { "monthlyBalance", balance },
                     { "topupBalance", 0 }, { "trialBalance", 0 }, { "estRequestsLeft", requestsLeft }, { "periodEndsAt", periodEnd } });
}
} // namespace

TEST_F (AccountClientTest, SignInStartAndVerifyStoreTheTokenAndFillTheSnapshot)
{
    auto client = makeClient();
    DoneResult started, verified;
    // The blanks around the address are trimmed before it is sent and before it is shown in the
    // message. No token exists yet, so the request carries no Authorization header.
    client->startSignIn ("  ana@example.org ", started.callback());
    ASSERT_TRUE (ov::test::runUntil ([&] { return started.arrived(); }));
    EXPECT_EQ (*started.value, std::make_pair (true, juce::String ("We sent a 6-digit code to ana@example.org. Check your inbox.")));
    EXPECT_EQ (lastRecord()["body"].toString(), "{\"email\":\"ana@example.org\"}");
    EXPECT_EQ (kitHeadersOf (lastRecord()), juce::StringArray ({ "Content-Type", "X-NVK-Version" }));
    // Asking for a code stores nothing the client reports as a change; the single change is
    // counted after the verify.
    EXPECT_EQ (changes, 0);

    // Both the address and the code are trimmed here too. The body is compared as text, so the
    // order of the JSON keys matters as well as their values.
    client->verify ("ana@example.org ", " 111111", verified.callback());
    ASSERT_TRUE (ov::test::runUntil ([&] { return verified.arrived(); }));
    EXPECT_EQ (*verified.value, std::make_pair (true, juce::String ("Signed in as ana@example.org.")));
    EXPECT_EQ (lastRecord()["body"].toString(),
               "{\"email\":\"ana@example.org\",\"code\":\"111111\",\"machineId\":\"ee4c9c2dc9a26c8\",\"appVersion\":\"2026.10.15\"}");
    EXPECT_EQ (kitHeadersOf (lastRecord()), juce::StringArray ({ "Content-Type", "X-NVK-Version" }));

    EXPECT_TRUE (client->isSignedIn());
    EXPECT_TRUE (preferences.getDeviceToken().isNotEmpty());
    EXPECT_EQ (preferences.getAccountEmail(), "ana@example.org");
    const auto status = client->getStatus();
    EXPECT_TRUE (status.isSignedIn());
    EXPECT_TRUE (status.isKnown());
    EXPECT_EQ (status.getEmail(), "ana@example.org");
    EXPECT_EQ (status.getPlan(), "trial");
    EXPECT_EQ (status.getCreditsLeft(), 30);
    EXPECT_EQ (status.getLink ("upgradeUrl"), "https://www.orvanta.example/ai/upgrade");
    EXPECT_EQ (getAccountStatus (state).getTree(), status.getTree()); // the snapshot lives in the state tree
    EXPECT_EQ (changes, 1);
    EXPECT_EQ (service.violations(), juce::StringArray());
}

// The user checks the address the code went to: a quoted local part and a long address read as they
// were typed, not with backslashes or cut.
TEST_F (AccountClientTest, TheAddressACodeWentToReadsAsTyped)
{
    auto client = makeClient();
    // The second address is 64 + 6 + 60 + 12 = 142 characters long, enough to show any shortening
    // in the message.
    for (const auto& email : { juce::String ("\"ana maria\"@example.org"), juce::String::repeatedString ("a", 64) + "@mail." + juce::String::repeatedString ("b", 60) + ".example.org" })
    {
        DoneResult started;
        client->startSignIn (email, started.callback());
        ASSERT_TRUE (ov::test::runUntil ([&] { return started.arrived(); }));
        EXPECT_EQ (*started.value, std::make_pair (true, "We sent a 6-digit code to " + email + ". Check your inbox."));
    }
}

TEST_F (AccountClientTest, AFailedVerifyStoresNothingAndReportsTheFailure)
{
    struct Case
    {
        const char* name;
        std::string cannedReply; // empty: the stand-in with a wrong code
        // A null message means the text comes from the service; it is then only required to be
        // non-empty and not the general "server error" text.
        const char* message;
    };
    // A canned Content-Length has to match its body exactly. The first body is 27 characters of
    // JSON plus two blanks, so 29; the second is 12. A reply with status 200 still counts as a
    // failure when its token is absent or empty.
    const Case cases[] = {
        { "wrong code", {}, nullptr },
        { "200 without a token", "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 29\r\nConnection: close\r\n\r\n{\"email\":\"ana@example.org\"}  ",
          "Nuvik server error 200." },
        { "200 with an empty token", "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 12\r\nConnection: close\r\n\r\n{\"token\":\"\"}",
          "Nuvik server error 200." },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        std::unique_ptr<ov::test::CannedReplyServer> canned;
        // Without a canned reply the request goes to the fixture's service, which rejects the code
        // 999999.
        if (! c.cannedReply.empty())
        {
            canned = std::make_unique<ov::test::CannedReplyServer> (c.cannedReply);
            ASSERT_TRUE (ServiceAddress::useLocalService (canned->origin()));
        }
        auto client = makeClient();
        DoneResult verified;
        client->verify ("ana@example.org", "999999", verified.callback());
        ASSERT_TRUE (ov::test::runUntil ([&] { return verified.arrived(); }));
        EXPECT_FALSE (verified.value->first);
        if (c.message != nullptr)
            EXPECT_EQ (verified.value->second, c.message);
        else
            EXPECT_TRUE (verified.value->second.isNotEmpty() && ! verified.value->second.contains ("server error"));
        EXPECT_FALSE (client->isSignedIn());
        EXPECT_EQ (preferences.getAccountEmail(), "");
        EXPECT_FALSE (client->getStatus().isKnown());
        EXPECT_EQ (changes, 0);
        // Points the client code back to the fixture's service before the canned server is
        // destroyed at the end of this round.
        ASSERT_TRUE (ServiceAddress::useLocalService ("http://127.0.0.1:" + juce::String (server.port())));
    }
}

TEST_F (AccountClientTest, FetchAccountAppliesTheSnapshotAndA401SignsOut)
{
    auto client = makeClient();
    signIn (*client);
    // Sign-in has already set 30 credits. Setting 0 first makes the wait below depend on the
    // fetch; otherwise it would end at once on the old value.
    client->getStatus().getTree().setProperty ("creditsLeft", 0, nullptr);

    client->fetchAccount();
    ASSERT_TRUE (ov::test::runUntil ([&] { return client->getStatus().getCreditsLeft() == 30; }));
    const auto fetch = lastRecord();
    EXPECT_EQ (fetch["method"].toString(), "GET");
    EXPECT_EQ (fetch["body"].toString(), "");
    EXPECT_EQ (kitHeadersOf (fetch), juce::StringArray ({ "Authorization", "X-NVK-Version" }));
    EXPECT_EQ (headerOf (fetch, "Authorization"), "Bearer " + preferences.getDeviceToken());

    // The service no longer knows the token: the device is signed out.
    preferences.setDeviceToken ("  " + preferences.getDeviceToken() + "-revoked ");
    // Taken after the sign-in and the first fetch, so that the comparison at the end covers only
    // the sign-out caused by the 401.
    const int changesBefore = changes;
    client->fetchAccount();
    ASSERT_TRUE (ov::test::runUntil ([&] { return ! client->isSignedIn(); }));
    // The token was stored with a blank after "-revoked"; the header must end without it.
    EXPECT_TRUE (headerOf (lastRecord(), "Authorization").endsWith ("-revoked"));
    EXPECT_FALSE (client->getStatus().isSignedIn());
    EXPECT_FALSE (client->getStatus().isKnown());
    // The e-mail address outlives the token, both after a 401 and after an explicit sign-out.
    EXPECT_EQ (preferences.getAccountEmail(), "ana@example.org");
    EXPECT_EQ (changes, changesBefore + 1);
}

TEST_F (AccountClientTest, SignOutForgetsTheTokenAtOnceOnlineAndOffline)
{
    for (const bool offline : { false, true })
    {
        SCOPED_TRACE (offline ? "offline" : "online");
        // Signing in needs a reachable service, so the address is set again in each round before
        // the offline round takes the service away.
        ASSERT_TRUE (ServiceAddress::useLocalService ("http://127.0.0.1:" + juce::String (server.port())));
        auto client = makeClient();
        signIn (*client);
        // Copied now because signing out clears the stored token, and the revoke request is
        // compared with it afterwards.
        const auto token = preferences.getDeviceToken();
        const auto recorded = records().size();
        if (offline)
            useUnreachableService();
        const int changesBefore = changes;

        // No messages are pumped between this call and the checks below: the local sign-out must
        // be complete when signOut returns, whatever becomes of the revoke request.
        client->signOut();
        EXPECT_FALSE (client->isSignedIn());
        EXPECT_FALSE (client->getStatus().isSignedIn());
        EXPECT_FALSE (client->getStatus().isKnown());
        EXPECT_EQ (preferences.getAccountEmail(), "ana@example.org");
        EXPECT_EQ (changes, changesBefore + 1);
        if (! offline)
        {
            // The revoke request follows in the background. It still carries the old token
            // although the preferences have already lost it, so the client must take the token
            // before clearing it.
            ASSERT_TRUE (ov::test::runUntil ([&] { return records().size() == recorded + 1; }));
            const auto revoke = lastRecord();
            EXPECT_EQ (revoke["path"].toString(), "/api/nvk/devices/revoke");
            EXPECT_EQ (revoke["method"].toString(), "POST");
            EXPECT_EQ (revoke["body"].toString(), "{}");
            EXPECT_EQ (headerOf (revoke, "Authorization"), "Bearer " + token);
        }
    }
}

TEST_F (AccountClientTest, FeedbackCarriesTheTurnHeaderAndA401SignsOut)
{
    auto client = makeClient();
    signIn (*client);
    const auto body = object ({ { "request", "delete bar 2" }, { "actual", "nothing" }, { "expected", "bar 2 gone" }, { "anonymous", false } });

    DoneResult sent;
    client->sendFeedback ("turn-42", body, sent.callback());
    ASSERT_TRUE (ov::test::runUntil ([&] { return sent.arrived(); }));
    EXPECT_EQ (*sent.value, std::make_pair (true, juce::String ("Thanks, this helps us improve Nuvik.")));
    EXPECT_EQ (lastRecord()["body"].toString(), "{\"request\":\"delete bar 2\",\"actual\":\"nothing\",\"expected\":\"bar 2 gone\",\"anonymous\":false}");
    EXPECT_EQ (kitHeadersOf (lastRecord()), juce::StringArray ({ "Authorization", "Content-Type", "X-NVK-Version", "X-NVK-Turn" }));
    EXPECT_EQ (headerOf (lastRecord(), "X-NVK-Turn"), "turn-42");

    // Replaces the token behind the client's back with one the service does not know. The
    // resulting 401 both fails the feedback with the service's own text and signs the device out.
    preferences.setDeviceToken ("dead-token");
    DoneResult refused;
    client->sendFeedback ("turn-43", body, refused.callback());
    ASSERT_TRUE (ov::test::runUntil ([&] { return refused.arrived(); }));
    EXPECT_EQ (*refused.value, std::make_pair (false, juce::String ("This device is signed out.")));
    EXPECT_FALSE (client->isSignedIn());
    EXPECT_EQ (service.violations(), juce::StringArray());
}

TEST_F (AccountClientTest, ABlankTokenSendsNoAccountOrFeedbackRequest)
{
    // A token made only of blanks counts as no token, in the client as well as in the status.
    preferences.setDeviceToken ("   ");
    auto client = makeClient();
    EXPECT_FALSE (client->isSignedIn());
    EXPECT_FALSE (client->getStatus().isSignedIn());

    DoneResult feedback;
    // The refusal has to arrive before sendFeedback returns: the next line reads the optional
    // without waiting for it.
    client->sendFeedback ("turn-1", object ({ { "request", "x" } }), feedback.callback());
    EXPECT_EQ (*feedback.value, std::make_pair (false, juce::String ("You're not signed in, so your feedback can't be sent directly.")));
    client->fetchAccount();
    // A request that must not happen gives nothing to wait for, so messages are pumped for a while
    // before the records are counted.
    ov::test::pumpFor (300);
    EXPECT_EQ (records().size(), 0);
}

TEST_F (AccountClientTest, AReplyAfterTheClientIsGoneChangesNothing)
{
    auto client = makeClient();
    DoneResult verified;
    client->verify ("ana@example.org", "111111", verified.callback());
    // Destroys the client while its request is under way. The request still reaches the service,
    // but its reply must neither call the callback nor store a token.
    client.reset();
    ASSERT_TRUE (ov::test::runUntil ([&] { return records().size() == 1; }));
    // The record shows only that the request arrived; this gives the reply time to come back
    // before the checks.
    ov::test::pumpFor (300);
    EXPECT_FALSE (verified.arrived());
    EXPECT_EQ (preferences.getDeviceToken(), "");
}

TEST_F (AccountClientTest, AHostileUpgradeLinkOpensTheFallbackThroughTheLauncher)
{
    struct Case
    {
        const char* link;
        const char* opened;
    };
    const Case cases[] = {
        { "https://www.orvanta.example/ai/upgrade?plan=pro", "https://www.orvanta.example/ai/upgrade?plan=pro" },
        { "https://orvanta.example:443/ai", "https://orvanta.example:443/ai" },
        { "http://www.orvanta.example/ai", "https://www.orvanta.example/ai" },
        { "https://www.orvanta.example/ai;xcalc", "https://www.orvanta.example/ai" },
        { "https://www.orvanta.example/$(id)", "https://www.orvanta.example/ai" },
        { "https://www.orvanta.example/a b", "https://www.orvanta.example/ai" },
        { "https://www.orvanta.example/a\nb", "https://www.orvanta.example/ai" },
        { "https://evil.example/ai", "https://www.orvanta.example/ai" },
        { "https://orvanta.example.evil.example/ai", "https://www.orvanta.example/ai" },
        { "https://evilorvanta.example/ai", "https://www.orvanta.example/ai" },
        { "https://www.orvanta.example@evil.example/", "https://www.orvanta.example/ai" },
        { "https://www.orvanta.example:x/ai", "https://www.orvanta.example/ai" },
        { "file:///etc/passwd", "https://www.orvanta.example/ai" },
        { "-https://www.orvanta.example/ai", "https://www.orvanta.example/ai" },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.link);
        // Must come before the sign-in, whose reply brings the links into the snapshot.
        service.loadScript (clientScript ({}, object ({ { "upgrade", c.link }, { "topup", "" }, { "manage", "" }, { "download", "" } })));
        opened.clear();
        auto client = makeClient();
        signIn (*client);
        // The snapshot keeps the link exactly as received; the check happens when a page is
        // opened, so other readers of getLink get the raw text.
        EXPECT_EQ (client->getStatus().getLink ("upgradeUrl"), c.link);
        client->openUrl ("upgrade");
        EXPECT_EQ (opened, juce::StringArray (c.opened));
    }
}

TEST_F (AccountClientTest, UrlForFallsBackToTheMakersPagesAndAFailedLaunchIsLogged)
{
    struct Case
    {
        const char* kind;
        const char* link;   // stored under the kind's key
        const char* url;
    };
    // An empty link falls back by kind: upgrade and topup share one page, update has its own, and
    // manage shares the account page with unknown kinds such as "anything". The update kind reads
    // the link sent under the key "download".
    const Case cases[] = {
        { "upgrade", "", "https://www.orvanta.example/ai" },
        { "topup", "", "https://www.orvanta.example/ai" },
        { "update", "", "https://www.orvanta.example/tools/" },
        { "manage", "", "https://www.orvanta.example/lumivarstudio/account/" },
        { "anything", "", "https://www.orvanta.example/lumivarstudio/account/" },
        { "topup", "https://shop.orvanta.example/credits", "https://shop.orvanta.example/credits" },
        { "update", "https://www.orvanta.example/tools/get", "https://www.orvanta.example/tools/get" },
        { "manage", "https://www.orvanta.example/me", "https://www.orvanta.example/me" },
    };
    auto client = makeClient();
    for (auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.kind) + " " + c.link);
        const juce::String kind (c.kind);
        // All four keys are sent each time, so a link from the previous row is overwritten with an
        // empty one.
        client->applyUrls (object ({ { "upgrade", kind == "upgrade" ? c.link : "" }, { "topup", kind == "topup" ? c.link : "" },
                                     { "manage", kind == "manage" ? c.link : "" }, { "download", kind == "update" ? c.link : "" } }));
        EXPECT_EQ (client->urlFor (kind), c.url);
    }

    openerWorks = false;
    ov::test::LogCapture log;
    // Relies on the last row of the table having left the manage link at /me. The log capture has
    // to exist before this call.
    client->openUrl ("manage");
    // The loop asked for addresses without opening them, so this is the only launch.
    EXPECT_EQ (opened.size(), 1);
    EXPECT_TRUE (log.lines.joinIntoString ("\n").contains ("Could not open the web page https://www.orvanta.example/me"));
}

TEST_F (AccountClientTest, AccountBlocksAreAppliedOnlyWhenTheyAreObjects)
{
    auto client = makeClient();
    client->applyAccount ("not an object");
    EXPECT_FALSE (client->getStatus().isKnown());
    client->applyAccount (accountBlock ("pro", 5, 100, 20, 4, 1735689600));
    // Taken once and read again after later blocks: the status is a view of the shared tree, not a
    // copy.
    const auto status = client->getStatus();
    EXPECT_TRUE (status.isKnown());
    EXPECT_EQ (status.getPlan(), "pro");
    EXPECT_EQ (status.getMonthlyBalance(), 20);
    EXPECT_EQ (status.getPeriodEndsAt(), ""); // a number is not a period end
    // A new block replaces the old one instead of being merged: creditsLeft was 5 and reads 0 once
    // a block leaves it out.
    client->applyAccount (object ({ { "plan", "basic" } }));
    EXPECT_EQ (status.getCreditsLeft(), 0);
    EXPECT_EQ (status.getPlan(), "basic");
    // Numbers past the int range saturate.
    client->applyAccount (object ({ { "creditsLeft", 1e300 }, { "monthlyBalance", -1e300 }, { "estRequestsLeft", "99999999999999" } }));
    EXPECT_EQ (status.getCreditsLeft(), INT_MAX);
    EXPECT_EQ (status.getMonthlyBalance(), INT_MIN);
    EXPECT_EQ (status.getEstRequestsLeft(), INT_MAX);
    client->applyUrls (juce::Array<juce::var> { 1 });
    EXPECT_EQ (status.getLink ("manageUrl"), "");
}

TEST_F (AccountClientTest, UsageWarningIsGivenOncePerPeriodAndOnceForATrial)
{
    const juce::String paid80 = "You've used 80% of this month's Nuvik credits (about 3 requests left).";
    const juce::String trial10 = "Your free trial is almost used up: about 10 requests left.";
    struct Step
    {
        juce::var block;
        juce::String warning;
    };
    struct Case
    {
        const char* name;
        std::vector<Step> steps;
    };
    // For a paid plan the used share comes from monthlyBalance, not creditsLeft: 15 of 100 left is
    // 85 % used and warns, even with 90 credits left in the third step, while 21 left is 79 % and
    // does not. The text names the threshold, so 99 % also says 80. A trial goes by the requests
    // left: 10 warns, 11 does not.
    const Case cases[] = {
        { "paid at 85 % once, re-armed by a new period",
          { { accountBlock ("basic", 15, 100, 15, 3, "2026-11-01"), paid80 },
            { accountBlock ("basic", 14, 100, 14, 3, "2026-11-01"), "" },
            { accountBlock ("basic", 90, 100, 15, 3, "2026-12-01"), paid80 } } },
        { "paid at 99 % still says 80", { { accountBlock ("pro", 1, 100, 1, 3, "2026-11-01"), paid80 } } },
        { "paid below 80 %", { { accountBlock ("basic", 21, 100, 21, 3, "2026-11-01"), "" } } },
        { "paid without a period end is never warned", { { accountBlock ("basic", 5, 100, 5, 3, ""), "" } } },
        { "paid without an allowance", { { accountBlock ("basic", 5, 0, 0, 3, "2026-11-01"), "" } } },
        { "trial at 10 once", { { accountBlock ("trial", 10, 0, 0, 10, ""), trial10 }, { accountBlock ("trial", 9, 0, 0, 9, ""), "" } } },
        { "trial at 11", { { accountBlock ("trial", 11, 0, 0, 11, ""), "" } } },
        { "no credits left", { { accountBlock ("trial", 0, 0, 0, 0, ""), "" } } },
        { "no plan", { { accountBlock ("none", 5, 0, 0, 2, ""), "" } } },
        { "unknown snapshot", { { juce::var(), "" } } },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Fresh trees make the client forget warnings given in earlier rows; they have to be
        // replaced before the client is made.
        state = State();
        preferences = Preferences();
        changes = 0;
        auto client = makeClient();
        int warnings = 0;
        for (auto& step : c.steps)
        {
            client->applyAccount (step.block);
            EXPECT_EQ (client->usageWarning(), step.warning);
            warnings += step.warning.isNotEmpty() ? 1 : 0;
        }
        // Giving a warning reports one change, while applying a block or staying silent reports
        // none. The first row has three steps and two warnings, so two changes.
        EXPECT_EQ (changes, warnings);
    }
}

TEST (NvkMachineIdentifier, HashesTheDeviceIdsOrTheComputerName)
{
    struct Case
    {
        juce::StringArray ids;
        const char* computerName;
        const char* identifier;
    };
    // The hash multiplies by 101 and adds the next character: "ab" gives 97 * 101 + 98 = 9895,
    // which is 26a7 in hex. The computer name counts only when there are no ids. The last row
    // shows that characters are hashed, not bytes: two UTF-8 bytes form one character, e9.
    const Case cases[] = {
        { {}, "", "0" },
        { {}, "a", "61" },
        { { "ab" }, "host", "26a7" },
        { { "board-7", "x" }, "host", "ee4c9c2dc9a26c8" },
        { {}, "orvanta-machine-identifier-0123456789", "d032617c7259e7c7" }, // wraps
        { { juce::String (juce::CharPointer_UTF8 ("\xc3\xa9")) }, "host", "e9" },
    };
    for (auto& c : cases)
        EXPECT_EQ (makeMachineIdentifier (c.ids, c.computerName), c.identifier);
}
} // namespace nvk::test
