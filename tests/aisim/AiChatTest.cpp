/*
 * Drives the chat endpoint of an in-process service with bodies shaped like the kit's own, and
 * checks two separate channels: the reply, and the protocol violations that the service records
 * beside it. A test usually signs in for a token, posts a body through the fixture and then
 * fetches the violations over HTTP. The script step that plays depends on the tool answers in the
 * body, so a test moves a conversation on by sending a longer body. Violations pile up in the
 * service, so the table-driven tests post to /aisim/reset before a case. Later tests inject faults
 * and put the service under a run of requests.
 */
#include "AiFixture.h"
#include "HangLimit.h"

using namespace ov::test;

TEST_F (AiFixture, AConversationRepliesTheSameBytesEveryTime)
{
    const auto token = signIn();
    const auto first = chat (token, chatBody ("what key?"));
    // One answered tool call in the body selects step 2 of the script. The body holds the whole
    // conversation, so this call does not continue the previous one by itself.
    const auto second = chat (token, chatBody ("what key?", { { "call_r", "Key: G major" } }));
    ASSERT_EQ (first.status, 200) << first.body;
    ASSERT_EQ (second.status, 200) << second.body;

    // Steps advance with tool messages: first the read tool, then the answer.
    const auto call = first.json()["choices"][0]["message"]["tool_calls"][0];
    EXPECT_EQ (call["id"].toString(), "call_r");
    EXPECT_EQ (call["function"]["name"].toString(), "getSignatures");
    // Tool arguments travel as JSON text inside the JSON reply, so they need a second parse before
    // their members can be read.
    const auto arguments = juce::JSON::parse (call["function"]["arguments"].toString());
    EXPECT_EQ (arguments["barNumbering"].toString(), "printed");
    // A missing property also reads as void, so hasProperty is what proves that the null was
    // written out explicitly.
    EXPECT_TRUE (arguments.hasProperty ("fromBar") && arguments["fromBar"].isVoid());
    EXPECT_TRUE (first.json()["choices"][0]["message"]["content"].isVoid());
    EXPECT_EQ (second.json()["choices"][0]["message"]["content"].toString(), "It is in G major.");
    EXPECT_FALSE (second.json()["choices"][0]["message"].hasProperty ("tool_calls"));
    EXPECT_TRUE (violations().isEmpty()) << violations().joinIntoString ("\n");

    // A second stand-in playing the same conversation answers byte for byte the same, account block included.
    aisim::AiService again (true);
    // The service is declared before the server that uses it, so it is destroyed after it. Port 0
    // lets the system choose a free port, which keeps the two servers from clashing.
    aisim::AiServer againServer (again);
    ASSERT_EQ (again.loadScript (testScript()), "");
    ASSERT_EQ (againServer.start (0), "");
    HttpTestClient other (againServer.port());
    // The sign-in code is fixed by the script, so verify works here without a prior auth/start.
    auto verify = other.post ("/api/nvk/auth/verify", obj ({ { "email", "ana@example.org" }, { "code", "111111" }, { "machineId", "m" }, { "appVersion", "1" } }));
    const auto otherToken = verify.json()["token"].toString().toStdString();
    // The two requests must go in the same order as on the first service. A chat step lowers the
    // credit count, and that count is part of the compared bytes: a first step leaves 2 of the 3
    // credits.
    EXPECT_EQ (other.post ("/api/nvk/chat", chatBody ("what key?"), chatHeaders (otherToken)).body, first.body);
    EXPECT_EQ (other.post ("/api/nvk/chat", chatBody ("what key?", { { "call_r", "Key: G major" } }), chatHeaders (otherToken)).body, second.body);
}

TEST_F (AiFixture, UnscriptedRequestsAndMissingStepsAreNotConfigured)
{
    const auto token = signIn();
    // The first request has no entry in the script. The second has one, but its list holds a
    // single step, and the one tool answer in the body asks for step 2.
    for (auto& [body, text] : { std::pair { chatBody ("play it louder"), "play it louder" },
                                std::pair { chatBody ("delete bars 2 to 3", { { "x", "done" } }), "has no step 2" } })
    {
        auto reply = chat (token, body);
        EXPECT_EQ (reply.status, 503);
        EXPECT_EQ (reply.json()["error"]["code"].toString(), "not_configured");
        EXPECT_TRUE (reply.json()["error"]["message"].toString().contains (text)) << reply.body;
        // The account block comes with an error reply too, so a client can refresh its plan
        // display from a failure.
        EXPECT_EQ (reply.json()["nvk"]["plan"].toString(), "trial");
    }
}

TEST_F (AiFixture, FailedExpectationsAreRecordedAndTheStepStillPlays)
{
    const auto token = signIn();
    // Breaks both expectations of the answer step at once: the tool text lacks "G major", and one
    // history pair adds two messages, a user and an assistant one, where the script expects 0.
    auto reply = chat (token, chatBody ("what key?", { { "call_r", "Key: D minor" } }, 1));
    EXPECT_EQ (reply.status, 200);
    const auto list = violations();
    ASSERT_EQ (list.size(), 2) << list.joinIntoString ("\n");
    EXPECT_TRUE (list[0].contains ("does not contain \"G major\""));
    EXPECT_TRUE (list[1].contains ("2 history entries came, expected 0"));
}

namespace
{
// Moves "messages" behind the other members. Properties keep their insertion order, and setting an
// existing one leaves it in place, so it has to be removed first. The var shares its object with
// the caller's, so the caller's body changes as well; pass a temporary.
juce::var reordered (juce::var body)
{
    auto* o = body.getDynamicObject();
    const auto messages = o->getProperty ("messages");
    o->removeProperty ("messages");
    o->setProperty ("messages", messages);
    return body;
}
} // namespace

TEST_F (AiFixture, ConformanceCatchesWhatTheKitGetsWrong)
{
    const auto token = signIn();
    struct Case
    {
        const char* name;
        // A function rather than a ready body, because some cases damage the headers and others
        // the JSON. The lambdas capture locals by reference and so must run within this test.
        std::function<HttpTestClient::Reply()> send;
        const char* violation;
    };
    // Returns a fresh copy of the chat headers with one name removed, the rest keeping their
    // order. Only the intended fault is then left for the check to find.
    auto headersWithout = [&] (const std::string& name)
    {
        auto h = chatHeaders (token);
        std::erase_if (h, [&] (auto& p) { return p.first == name; });
        return h;
    };
    const Case cases[] = {
        { "members out of order", [&] { return chat (token, reordered (chatBody ("delete bars 2 to 3"))); },
          "body members are tools, tool_choice, parallel_tool_calls, messages" },
        { "no version header", [&] { return client->post ("/api/nvk/chat", chatBody ("delete bars 2 to 3"), headersWithout ("X-NVK-Version")); },
          "missing header X-NVK-Version" },
        { "empty bearer", [&] {
              // The header goes back at the front, its usual place, so that the empty token is the
              // fault and not the order.
              auto h = headersWithout ("Authorization");
              h.insert (h.begin(), { "Authorization", "Bearer " });
              return client->post ("/api/nvk/chat", chatBody ("delete bars 2 to 3"), h); },
          "empty bearer token" },
        { "headers out of order", [&] {
              auto h = chatHeaders (token);
              // Positions follow kitHeaders: 0 Authorization, 1 Content-Type, 2 X-NVK-Version, 3
              // X-NVK-Turn. A change of order there changes what this swaps.
              std::swap (h[2], h[3]);
              return client->post ("/api/nvk/chat", chatBody ("delete bars 2 to 3"), h); },
          "headers out of order: Authorization, Content-Type, X-NVK-Turn, X-NVK-Version" },
        { "tool answer for no call", [&] {
              auto body = chatBody ("what key?", { { "call_r", "Key: G major" } });
              // With no history the messages are 0 system, 1 user, 2 assistant call, 3 tool
              // answer. Only the answer's id is changed, so the call keeps "call_r" and nothing
              // matches "call_zz". The indexed var shares the object inside body, so the write
              // reaches the request.
              body["messages"][3].getDynamicObject()->setProperty ("tool_call_id", "call_zz");
              return chat (token, body); },
          "tool_call_id \"call_zz\" matches no call" },
        { "tool not strict", [&] {
              auto body = chatBody ("delete bars 2 to 3");
              body["tools"][1]["function"].getDynamicObject()->setProperty ("strict", false);
              return chat (token, body); },
          "tools[1] (getNotes) is not strict" },
        { "required list incomplete", [&] {
              auto body = chatBody ("delete bars 2 to 3");
              // Drops the third required name. Removing an index past the end does nothing, so
              // this case relies on getNotes having at least three required members.
              body["tools"][1]["function"]["parameters"]["required"].getArray()->remove (2);
              return chat (token, body); },
          "\"required\" must list every property in order" },
        { "parallel tool calls", [&] {
              auto body = chatBody ("delete bars 2 to 3");
              body.getDynamicObject()->setProperty ("parallel_tool_calls", true);
              return chat (token, body); },
          "\"parallel_tool_calls\" is not false" },
    };
    for (auto& c : cases)
    {
        // Clears earlier violations, so that a match can only come from this case's request.
        client->post ("/aisim/reset", obj ({}));
        // The reply is ignored on purpose: this test is about what gets recorded, whatever status
        // comes back.
        c.send();
        const auto list = violations();
        EXPECT_TRUE (list.joinIntoString ("\n").contains (c.violation)) << c.name << ":\n" << list.joinIntoString ("\n");
    }
}

TEST_F (AiFixture, AScriptedCallThatBreaksTheKitsSchemaIsAnswered400)
{
    auto script = testScript();
    // A reference into the script tree, so the change below lands in the script that is loaded.
    // The text "3" stands where the kit's schema wants an integer or null.
    auto& arguments = script["requests"]["what key?"][0]["toolCall"]["arguments"];
    arguments.getDynamicObject()->setProperty ("toBar", "3");
    // Loading succeeds although the arguments do not fit, because the schema they are checked
    // against arrives with the chat request.
    ASSERT_EQ (service.loadScript (script), "");
    const auto token = signIn();
    auto reply = chat (token, chatBody ("what key?"));
    EXPECT_EQ (reply.status, 400);
    EXPECT_EQ (reply.json()["error"]["code"].toString(), "invalid_tool_arguments");
    EXPECT_TRUE (reply.json()["error"]["message"].toString().contains ("arguments.toBar: expected integer or null")) << reply.body;
    ASSERT_EQ (violations().size(), 1);
    EXPECT_TRUE (violations()[0].startsWith ("scripted call call_r (getSignatures) breaks the request's schema"));
}

TEST_F (AiFixture, AToolSchemaNoProviderCanReadIsRecordedAndAnswered400)
{
    struct Case
    {
        const char* name;
        const char* schema;
        const char* violation;
    };
    const Case cases[] = {
        { "anyOf not a list", R"({"anyOf":{"type":"integer"}})", "tools[2].parameters.fromBar: \"anyOf\" must be a list of schemas" },
        { "unknown type", R"({"type":["integer","float"]})", "tools[2].parameters.fromBar: \"type\" must be a type name" },
        { "not an object", R"("integer")", "tools[2].parameters.fromBar: a schema must be an object" },
    };
    for (const auto& c : cases)
    {
        client->post ("/aisim/reset", obj ({}));
        // Signing in after the reset means the case does not depend on a token outliving it.
        const auto token = signIn();
        // The scripted read call is checked against this very schema.
        auto body = chatBody ("what key?");
        // Replaces the schema of one property of the tool that the script calls and leaves its
        // siblings intact. The expected violation therefore names tools[2] and fromBar exactly.
        body["tools"][2]["function"]["parameters"]["properties"].getDynamicObject()->setProperty ("fromBar", juce::JSON::parse (c.schema));
        const auto reply = chat (token, body);
        EXPECT_EQ (reply.status, 400) << c.name << ": " << reply.body;
        // The code differs from "invalid_tool_arguments": here the schema itself cannot be read,
        // so the scripted arguments are not what is blamed.
        EXPECT_EQ (reply.json()["error"]["code"].toString(), "invalid_schema") << c.name;
        EXPECT_TRUE (violations().joinIntoString ("\n").contains (c.violation)) << c.name << ":\n" << violations().joinIntoString ("\n");
    }
}

TEST_F (AiFixture, FaultsDelayDropAndBreakReplies)
{
    const auto token = signIn();
    client->post ("/aisim/faults", obj ({ { "delayMs", 800 } }));
    // The client gives up after 200 ms while the reply is held for 800 ms, a gap wide enough for a
    // slow machine.
    auto late = client->send ("GET", "/api/nvk/account", { { "Authorization", "Bearer " + token } }, {}, std::chrono::milliseconds (200));
    EXPECT_EQ (late.error, boost::beast::error::timeout);

    // New clients take over after a timeout or a drop, so that later checks do not ride on a
    // connection that has already failed.
    HttpTestClient fresh (server.port());
    fresh.post ("/aisim/faults", obj ({ { "drop", true } }));
    HttpTestClient dropped (server.port());
    EXPECT_TRUE (dropped.get ("/api/nvk/account", { { "Authorization", "Bearer " + token } }).error);

    fresh.post ("/aisim/faults", obj ({ { "status", 503 } }));
    auto failing = fresh.get ("/api/nvk/account", { { "Authorization", "Bearer " + token } });
    EXPECT_EQ (failing.status, 503);
    EXPECT_EQ (failing.json()["error"]["code"].toString(), "injected");
    // The control route answers with its own 400 while the 503 fault is set, so injected faults
    // leave it reachable. A status of 200 is refused as a fault.
    EXPECT_EQ (fresh.post ("/aisim/faults", obj ({ { "status", 200 } })).status, 400);

    // An empty object clears the earlier fault; otherwise the scripted steps below would be hidden
    // behind the injected 503.
    fresh.post ("/aisim/faults", obj ({}));
    auto script = testScript();
    // These requests put the fault in a script step instead, so it strikes one conversation and
    // not the whole service. A "raw" step sends its body as it stands, even when that is not JSON.
    script["requests"].getDynamicObject()->setProperty ("not json", arr ({ obj ({ { "raw", obj ({ { "status", 200 }, { "body", "<html>oops" }, { "contentType", "text/html" } }) } }) }));
    script["requests"].getDynamicObject()->setProperty ("no choices", arr ({ obj ({ { "raw", obj ({ { "status", 200 }, { "body", "{\"usage\":{}}" } }) } }) }));
    script["requests"].getDynamicObject()->setProperty ("hang up", arr ({ obj ({ { "drop", true } }) }));
    script["requests"].getDynamicObject()->setProperty ("slow", arr ({ obj ({ { "delayMs", 600 }, { "answer", "late" } }) }));
    ASSERT_EQ (fresh.post ("/aisim/script", script).status, 200);
    EXPECT_EQ (fresh.post ("/api/nvk/chat", chatBody ("not json"), chatHeaders (token)).body, "<html>oops");
    EXPECT_EQ (fresh.post ("/api/nvk/chat", chatBody ("no choices"), chatHeaders (token)).json()["choices"].isVoid(), true);
    HttpTestClient caller (server.port());
    EXPECT_TRUE (caller.post ("/api/nvk/chat", chatBody ("hang up"), chatHeaders (token)).error);
    // The step waits 600 ms and the client 200 ms, so the answer "late" is not received. This goes
    // through send because the call needs its own timeout.
    EXPECT_EQ (fresh.send ("POST", "/api/nvk/chat", chatHeaders (token), juce::JSON::toString (chatBody ("slow"), true).toStdString(), std::chrono::milliseconds (200)).error,
               boost::beast::error::timeout);
}

TEST_F (AiFixture, AFewHundredRequestsFromOneClientAllGetAnswers)
{
    const auto token = signIn();
    // There is no version header here. That is recorded as a violation elsewhere, but it does not
    // change the 200 this test counts.
    const HttpTestClient::Headers bearer { { "Authorization", "Bearer " + token } };
    int ok = 0;
    // The deadline turns a stall into a failure: if time runs out after 200 requests, ok is at
    // most 200 and the final check reports it.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds (ov::test::hangLimitMs);
    for (int i = 0; i < 300 && std::chrono::steady_clock::now() < until; ++i)
        ok += client->get ("/api/nvk/account", bearer).status == 200 ? 1 : 0;
    EXPECT_EQ (ok, 300);
}
