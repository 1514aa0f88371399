/*
 * Checks the routes around the chat: sign-in, account, revocation, feedback, the request records
 * and the control switch, along with the limits on body size, nesting and credits. Most tests send
 * through the raw client, so that they can shape headers and bodies the kit would not write.
 * Refusals go through one shared check of status, error code and message, while faults of form are
 * read from the violation list. A token comes from auth/verify and opens the account until it is
 * revoked. Tests that count records or violations depend on what was sent before, so an added
 * request can change their numbers.
 */
#include "AiFixture.h"
#include "JsonShape.h"

using namespace ov::test;

namespace
{
// Pins the status and the code but asks only for a non-empty message, so wording can change
// freely. A body that is not JSON reads as void members and fails the checks instead of crashing.
// Failures do not stop the calling test.
void expectErrorShape (const HttpTestClient::Reply& reply, int status, const juce::String& code)
{
    EXPECT_EQ (reply.status, status) << reply.body;
    const auto json = reply.json();
    EXPECT_EQ (json["error"]["code"].toString(), code) << reply.body;
    EXPECT_TRUE (json["error"]["message"].isString() && json["error"]["message"].toString().isNotEmpty()) << reply.body;
}
} // namespace

TEST_F (AiFixture, SignInGivesATokenThatOpensTheAccountUntilRevoked)
{
    // The address is sent with spaces around it and must come back trimmed.
    auto start = client->post ("/api/nvk/auth/start", obj ({ { "email", "  ana@example.org " } }));
    EXPECT_EQ (start.status, 200);
    EXPECT_EQ (start.json()["email"].toString(), "ana@example.org");

    // A wrong code does not use up the sign-in: the right one is accepted below without another
    // auth/start.
    expectErrorShape (client->post ("/api/nvk/auth/verify", obj ({ { "email", "ana@example.org" }, { "code", "999999" }, { "machineId", "m" }, { "appVersion", "1" } })),
                      401, "invalid_code");

    // The code is padded with spaces, as a pasted one might be, and is still accepted.
    auto verify = client->post ("/api/nvk/auth/verify", obj ({ { "email", "ana@example.org" }, { "code", " 111111 " }, { "machineId", "m" }, { "appVersion", "1" } }));
    ASSERT_EQ (verify.status, 200) << verify.body;
    const auto token = verify.json()["token"].toString().toStdString();
    EXPECT_FALSE (token.empty());
    EXPECT_EQ (verify.json()["nvk"]["plan"].toString(), "trial");
    EXPECT_EQ (verify.json()["urls"]["manage"].toString(), "https://m");

    const HttpTestClient::Headers bearer { { "Authorization", "Bearer " + token } };
    auto account = client->get ("/api/nvk/account", bearer);
    EXPECT_EQ (account.status, 200);
    EXPECT_EQ (account.json()["email"].toString(), "ana@example.org");
    EXPECT_EQ ((int) account.json()["nvk"]["creditsLeft"], 3);

    // A missing token and an unknown one get the same answer, so a client needs one path for both.
    expectErrorShape (client->get ("/api/nvk/account"), 401, "signed_out");
    expectErrorShape (client->get ("/api/nvk/account", { { "Authorization", "Bearer nope" } }), 401, "signed_out");

    EXPECT_EQ (client->send ("POST", "/api/nvk/devices/revoke", { { "Authorization", "Bearer " + token }, { "Content-Type", "application/json" } }, "{}").status, 200);
    // The same headers gave 200 before the revocation, so the token's state is what changed.
    expectErrorShape (client->get ("/api/nvk/account", bearer), 401, "signed_out");
    // The body lacks most feedback members, yet the reply is 401: the dead token decides the
    // answer.
    expectErrorShape (client->post ("/api/nvk/feedback", obj ({ { "request", "r" } }), bearer), 401, "signed_out");
}

TEST_F (AiFixture, AnswersEveryOtherRouteInTheErrorShape)
{
    const auto token = signIn();
    struct Case
    {
        const char* method;
        const char* path;
        int status;
        const char* code;
    };
    // Every case carries a live token, so a 401 cannot mask the expected code, and the same
    // unreadable body. A wrong path or method is reported despite that body; only the feedback
    // case, whose route and method are right, is refused for the body itself.
    for (auto& c : { Case { "GET", "/api/nvk/chat", 405, "method_not_allowed" }, Case { "POST", "/api/nvk/account", 405, "method_not_allowed" },
                     Case { "GET", "/api/nvk/nothing", 404, "not_found" }, Case { "GET", "/", 404, "not_found" },
                     Case { "POST", "/api/nvk/feedback", 400, "invalid_request" } })
        expectErrorShape (client->send (c.method, c.path, { { "Authorization", "Bearer " + token } }, "not json"), c.status, c.code);
}

TEST_F (AiFixture, RecordsEveryRequestWithItsHeadersInOrder)
{
    // There is no sign-in here, since its two requests would be recorded as well and the count
    // below would be 3. The token is not a live one, but the request is recorded all the same.
    client->send ("POST", "/api/nvk/feedback", { { "Authorization", "Bearer x" }, { "Content-Type", "application/json" }, { "X-NVK-Version", "7" }, { "X-NVK-Turn", "t9" } },
                  "{\"request\":\"r\"}");
    const auto records = client->get ("/aisim/records").json()["records"];
    // Fetching the records is itself a request, yet it does not appear among them.
    ASSERT_EQ (records.size(), 1);
    EXPECT_EQ (records[0]["method"].toString(), "POST");
    EXPECT_EQ (records[0]["path"].toString(), "/api/nvk/feedback");
    EXPECT_EQ (records[0]["body"].toString(), "{\"request\":\"r\"}");
    juce::StringArray names;
    const auto headers = records[0]["headers"];
    for (auto& h : ov::test::elementsOf (headers))
        names.add (h[0].toString());
    // The test's four headers keep their given order. Host in front and Content-Length at the end
    // are added by the client.
    EXPECT_EQ (names.joinIntoString (","), "Host,Authorization,Content-Type,X-NVK-Version,X-NVK-Turn,Content-Length");
}

TEST_F (AiFixture, FeedbackIsTakenFromALiveDeviceAndItsMembersAreChecked)
{
    const auto token = signIn();
    const auto headers = kitHeaders (token, true, "t-7");
    auto ok = client->post ("/api/nvk/feedback", obj ({ { "request", "r" }, { "actual", "a" }, { "expected", "e" }, { "anonymous", false } }), headers);
    EXPECT_EQ (ok.status, 200);
    EXPECT_TRUE (violations().isEmpty()) << violations().joinIntoString ("\n");
    // The same members and values with the first two swapped. The list was empty before, so the
    // single entry belongs to this request.
    client->post ("/api/nvk/feedback", obj ({ { "actual", "a" }, { "request", "r" }, { "expected", "e" }, { "anonymous", false } }), headers);
    ASSERT_EQ (violations().size(), 1);
    EXPECT_TRUE (violations()[0].startsWith ("feedback: body members are actual, request")) << violations()[0];
}

TEST_F (AiFixture, EveryEndpointsHeadersAndBodyAreCheckedAsTheChatsAre)
{
    const auto token = signIn();
    ASSERT_TRUE (violations().isEmpty()) << violations().joinIntoString ("\n");
    // Builds a feedback body in the order the kit uses. A void details leaves the member out
    // entirely, which is different from sending null. The parameters are vars so that a case can
    // pass a value of the wrong type.
    const auto feedback = [] (const juce::var& anonymous, const juce::String& expected, const juce::var& details)
    {
        auto body = obj ({ { "request", "r" }, { "actual", "a" }, { "expected", expected }, { "anonymous", anonymous } });
        if (! details.isVoid())
            body.getDynamicObject()->setProperty ("details", details);
        return juce::JSON::toString (body, true).toStdString();
    };
    // Takes a var so that the code can go out as the number 111111 instead of text.
    const auto verifyBody = [] (const juce::var& code)
    {
        return juce::JSON::toString (obj ({ { "email", "ana@example.org" }, { "code", code }, { "machineId", "m" }, { "appVersion", "1" } }), true).toStdString();
    };
    struct Case
    {
        const char* method;
        const char* path;
        HttpTestClient::Headers headers;
        std::string body;
        const char* violation; // empty: the kit's own request, which conforms
    };
    // Only violations are compared, not statuses, so a case holds whatever the reply is. Rows with
    // an empty violation are the conforming counterparts that guard against false alarms. The
    // revoke rows use the token "x", which keeps them from revoking the signed-in one. The length
    // case sends 2001 characters, one above the limit of 2000, and a turn of one space counts as
    // empty.
    const Case cases[] = {
        { "GET", "/api/nvk/account", kitHeaders (token, false), "", "" },
        { "GET", "/api/nvk/account", kitHeaders (token, true), "", "account: unexpected header Content-Type" },
        { "GET", "/api/nvk/account", kitHeaders ({}, false), "", "account: missing header Authorization" },
        { "GET", "/api/nvk/account", { { "Authorization", "Bearer " + token } }, "", "account: missing header X-NVK-Version" },
        { "GET", "/api/nvk/account", kitHeaders (token, false, "t-1"), "", "account: unexpected header X-NVK-Turn" },
        { "GET", "/api/nvk/account", kitHeaders (token, false), "{}", "account: a GET request carries a body" },
        { "POST", "/api/nvk/auth/start", kitHeaders ({}, true), R"({"email":"ana@example.org"})", "" },
        { "POST", "/api/nvk/auth/start", kitHeaders (token, true), R"({"email":"ana@example.org"})", "auth/start: unexpected header Authorization" },
        { "POST", "/api/nvk/auth/start", { { "X-NVK-Version", "1" } }, R"({"email":"ana@example.org"})", "auth/start: missing header Content-Type" },
        { "POST", "/api/nvk/auth/verify", kitHeaders ({}, true), verifyBody (111111), "auth/verify: \"code\" is not a text" },
        { "POST", "/api/nvk/auth/verify", kitHeaders ({}, true, "t-1"), verifyBody ("1"), "auth/verify: unexpected header X-NVK-Turn" },
        { "POST", "/api/nvk/devices/revoke", kitHeaders ("x", true), R"({"all":true})", "devices/revoke: body members are all; expected " },
        { "POST", "/api/nvk/devices/revoke", kitHeaders ("x", true, "t-1"), "{}", "devices/revoke: unexpected header X-NVK-Turn" },
        { "POST", "/api/nvk/feedback", kitHeaders (token, true, "t-1"), feedback (true, "e", obj ({ { "outcome", "failed" } })), "" },
        { "POST", "/api/nvk/feedback", kitHeaders (token, true), feedback (false, "e", {}), "" }, // a report of no turn
        { "POST", "/api/nvk/feedback", kitHeaders (token, false, "t-1"), feedback (true, "e", {}), "feedback: missing header Content-Type" },
        { "POST", "/api/nvk/feedback", kitHeaders (token, true, " "), feedback (true, "e", {}), "feedback: empty header X-NVK-Turn" },
        { "POST", "/api/nvk/feedback", kitHeaders (token, true, "t-1"), feedback ("no", "e", {}), "feedback: \"anonymous\" is not a boolean" },
        { "POST", "/api/nvk/feedback", kitHeaders (token, true, "t-1"), feedback (true, juce::String::repeatedString ("e", 2001), {}),
          "feedback: \"expected\" is longer than 2000 characters" },
        { "POST", "/api/nvk/feedback", kitHeaders (token, true, "t-1"), feedback (true, "e", arr ({ 1 })), "feedback: \"details\" is not an object" },
        { "POST", "/api/nvk/feedback", { { "Content-Type", "text/plain" } }, feedback (true, "e", {}), "feedback: Content-Type is not application/json" },
        { "GET", "/api/nvk/chat", kitHeaders (token, false, "t-1"), "", "chat 1: GET is not the endpoint's method POST" },
    };
    for (const auto& c : cases)
    {
        // Without this, violations of earlier rows would still be listed and the conforming rows
        // would fail.
        client->post ("/aisim/reset", obj ({}));
        client->send (c.method, c.path, c.headers, c.body);
        const auto list = violations().joinIntoString ("\n");
        // A conforming row must leave the list empty. A faulty row only has to contain its text,
        // because one request may break several rules: the text/plain row also sends neither a
        // token nor a version.
        if (juce::String (c.violation).isEmpty())
            EXPECT_EQ (list, "") << c.method << " " << c.path;
        else
            EXPECT_TRUE (list.contains (c.violation)) << c.method << " " << c.path << " " << c.violation << ":\n" << list;
    }
}

TEST_F (AiFixture, ABodyNestedTooDeepIsRefusedAndTheServiceGoesOn)
{
    const auto token = signIn();
    // Two ways past the limit of 64: a very long run of unclosed brackets, which would take a
    // recursive reader dangerously deep, and 65 balanced pairs, valid JSON just one level too
    // deep.
    for (const auto& deep : { std::string (100000, '['), std::string (65, '[') + std::string (65, ']') })
    {
        client->post ("/aisim/reset", obj ({}));
        const auto reply = client->send ("POST", "/api/nvk/chat", chatHeaders (token), deep);
        expectErrorShape (reply, 400, "invalid_request");
        EXPECT_TRUE (reply.json()["error"]["message"].toString().contains ("nested more than 64 deep")) << reply.body;
        ASSERT_EQ (violations().size(), 1) << violations().joinIntoString ("\n");
        // The number restarts with the reset, which is why both rounds expect "chat 1".
        EXPECT_TRUE (violations()[0].startsWith ("chat 1: the body is not JSON the service reads")) << violations()[0];
    }
    // A fresh sign-in shows that the service still works and avoids relying on the token from
    // before the resets.
    EXPECT_EQ (client->get ("/api/nvk/account", kitHeaders (signIn(), false)).status, 200);
}

TEST_F (AiFixture, CreditsRunOutIntoNoCreditsWithTheAccountAndLinks)
{
    const auto token = signIn();
    // The script grants 3 credits at 1 per step, so three chats leave 2, 1 and 0. The body has no
    // tool answers, so the same first step plays each time. The trial balance falls in step
    // because the other balances are 0.
    for (int credits = 2; credits >= 0; --credits)
    {
        auto reply = chat (token, chatBody ("delete bars 2 to 3"));
        ASSERT_EQ (reply.status, 200) << reply.body;
        EXPECT_EQ ((int) reply.json()["nvk"]["creditsLeft"], credits);
        EXPECT_EQ ((int) reply.json()["nvk"]["trialBalance"], credits);
        EXPECT_EQ ((int) reply.json()["nvk"]["lastCost"], 1);
    }
    // The fourth request finds no credit and is refused. The count stays at 0 instead of going
    // negative.
    auto refused = chat (token, chatBody ("delete bars 2 to 3"));
    expectErrorShape (refused, 402, "no_credits");
    EXPECT_EQ ((int) refused.json()["nvk"]["creditsLeft"], 0);
    EXPECT_EQ (refused.json()["urls"]["topup"].toString(), "https://t");
}

TEST_F (AiFixture, ControlIsRefusedWithoutTheOption)
{
    // A service of its own, since the fixture's has control enabled.
    aisim::AiService plain (false);
    aisim::AiServer plainServer (plain);
    ASSERT_EQ (plainServer.start (0), "");
    HttpTestClient other (plainServer.port());
    // Control paths get the same 404 as an unknown route.
    for (auto* path : { "/aisim/records", "/aisim/violations" })
        expectErrorShape (other.get (path), 404, "not_found");
    expectErrorShape (other.post ("/aisim/reset", obj ({})), 404, "not_found");
    // Without control the attempts are ordinary requests, and so recorded.
    EXPECT_EQ (plain.records().size(), 3);
}

TEST_F (AiFixture, RefusesABodyAboveTheLimit)
{
    // Ten bytes above the limit. There is no token and the text is not JSON, so the 413 shows that
    // size decides before either of those.
    const std::string big (aisim::AiService::maxBodyBytes + 10, 'x');
    auto reply = client->send ("POST", "/api/nvk/feedback", {}, big);
    expectErrorShape (reply, 413, "too_large");
    // The refused request still leaves a record.
    EXPECT_EQ (client->get ("/aisim/records").json()["records"].size(), 1);
}
