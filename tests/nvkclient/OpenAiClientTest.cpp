#include "ServiceFixture.h"

#include <climits>

#include "products/nvk/client/OpenAiClient.h"
#include "products/nvk/client/ServiceAddress.h"
#include "products/nvk/commands/JsonLine.h"
#include "products/nvk/commands/ToolSchemas.h"

namespace nvk::test
{
namespace
{
// Status and body go out as given, which lets a case send text that is no valid completion. The
// array around the object is the list of steps for one request, here a single one.
juce::var rawStep (int status, const juce::String& body)
{
    return juce::Array<juce::var> { object ({ { "raw", object ({ { "status", status }, { "body", body } }) } }) };
}

juce::var redirectStep (int status, const juce::String& path)
{
    return juce::Array<juce::var> { object ({ { "raw", object ({ { "status", status }, { "body", "" },
                                                                 { "location", ServiceAddress::urlFor (path) } }) } }) };
}

// The arguments are a string holding JSON, not a nested object, as in the chat completions format.
// That is what lets the script put broken JSON inside a well-formed reply.
juce::var toolCall (const juce::String& id, const juce::String& name, const juce::String& arguments)
{
    return object ({ { "id", id }, { "type", "function" }, { "function", object ({ { "name", name }, { "arguments", arguments } }) } });
}

// Builds a whole completion body on one line. No calls means no "tool_calls" member and a void
// usage means no "usage" member, so their absence can be tested too. The "nvk" member is what the
// parsing test expects to find as the reply's service object; bodies written out by hand lack it.
juce::String completion (const juce::var& content, const juce::Array<juce::var>& calls, const juce::var& usage)
{
    auto message = object ({ { "role", "assistant" }, { "content", content } });
    if (! calls.isEmpty())
        message.getDynamicObject()->setProperty ("tool_calls", calls);
    auto reply = object ({ { "choices", juce::Array<juce::var> { object ({ { "index", 0 }, { "message", message } }) } },
                           { "nvk", object ({ { "plan", "trial" }, { "creditsLeft", 7 }, { "lastCost", 1 } }) } });
    if (! usage.isVoid())
        reply.getDynamicObject()->setProperty ("usage", usage);
    return toJsonLine (reply);
}

const juce::String executeArgs = "{\"summary\":\"Delete bars 2-3\",\"commands\":[{\"type\":\"deleteBars\",\"fromBar\":2}]}";
// The three counts differ, so a mix-up between them shows: 120, 64 and 9 must arrive as
// promptTokens, cachedTokens and completionTokens.
const auto fullUsage = object ({ { "prompt_tokens", 120 }, { "prompt_tokens_details", object ({ { "cached_tokens", 64 } }) }, { "completion_tokens", 9 } });

// The member names are the request texts that the tests pass to ask, so renaming one here means
// renaming it in the test as well.
juce::var replyScript()
{
    const auto nullContentCall = completion (juce::var(), { toolCall ("call_1", "execute_score_commands", executeArgs) }, fullUsage);
    // This usage has no "prompt_tokens_details", so the expected cachedTokens is 0 while the other
    // two counts are 50 and 4.
    const auto twoCalls = completion ("Looking.", { toolCall ("call_a", "getNotes", "{\"staff\":1}"), toolCall ("call_b", "getSignatures", "{}") },
                                      object ({ { "prompt_tokens", 50 }, { "completion_tokens", 4 } }));
    const auto brokenArgs = completion (juce::var(), { toolCall ("call_x", "execute_score_commands", "{\"summary\":") }, {});
    return clientScript (object ({
        { "no credits", juce::Array<juce::var> { object ({ { "error", object ({ { "status", 402 }, { "code", "no_credits" },
                                                                                 { "message", "You have no credits left." }, { "blocks", true } }) } }) } },
        { "not json", rawStep (200, "<html>busy</html>") },
        { "empty choices", rawStep (200, "{\"choices\":[],\"usage\":{\"prompt_tokens\":3}}") },
        { "null content", rawStep (200, nullContentCall) },
        { "two calls", rawStep (200, twoCalls) },
        { "broken arguments", rawStep (200, brokenArgs) },
        { "no usage", rawStep (200, completion ("Hi.", {}, {})) },
        { "huge usage", rawStep (200, "{\"choices\":[{\"message\":{\"content\":\"Hi.\"}}],\"usage\":{\"prompt_tokens\":1e300,"
                                      "\"prompt_tokens_details\":{\"cached_tokens\":-1e300},\"completion_tokens\":1e19}}") },
        { "server down", rawStep (503, "") },
        { "deep nesting", rawStep (200, juce::String::repeatedString ("[", 100000)) },
        { "deeply nested arguments", rawStep (200, completion (juce::var(), { toolCall ("call_d", "execute_score_commands", juce::String::repeatedString ("[", 100000)) }, {})) },
        { "lone minus arguments", rawStep (200, completion (juce::var(), { toolCall ("call_m", "execute_score_commands", "-") }, {})) },
        { "redirect to the account", redirectStep (302, "/api/nvk/account") },
        { "redirect keeping the method", redirectStep (307, "/api/nvk/chat") },
        { "plain answer", juce::Array<juce::var> { object ({ { "answer", "It is in G major." } }) } },
        { "slow", juce::Array<juce::var> { object ({ { "delayMs", 600 }, { "answer", "Late." } }) } },
        { "quick", juce::Array<juce::var> { object ({ { "delayMs", 100 }, { "answer", "Soon." } }) } },
    }));
}

class OpenAiClientTest : public ServiceFixture
{
protected:
    void SetUp() override
    {
        // The order matters: the base starts the service and points the client at it, the reply
        // script then replaces the default one, and the sign-in needs both. A fatal failure here
        // keeps the test body from running.
        ServiceFixture::SetUp();
        loadScript (replyScript());
        token = signInDirectly();
        ASSERT_TRUE (token.isNotEmpty());
    }

    // The URL is looked up on each call, so a test that changes the service address after SetUp
    // gets the new one here. The default turn id is the one the header test expects in X-NVK-Turn.
    OpenAiConnection connection (const juce::String& turnId = "turn-1") const
    {
        return { ServiceAddress::urlFor ("/api/nvk/chat"), token, turnId };
    }

    // The callback writes into a local, so the client lives in the same scope and is destroyed
    // with it. If no reply comes in time the test is marked failed and a default reply is
    // returned, which keeps the caller's checks from reading an empty optional.
    OpenAiReply ask (const juce::String& request)
    {
        OpenAiClient client;
        std::optional<OpenAiReply> reply;
        client.request (connection(), chatMessages (request), *getToolDefinitions().getArray(), [&] (OpenAiReply r) { reply = r; });
        EXPECT_TRUE (ov::test::runUntil ([&] { return reply.has_value(); }));
        return reply.value_or (OpenAiReply {});
    }

    juce::String token;
};

// One row of the parsing table: the scripted request, then the value expected in each reply field.
// An empty toolName also means that hasToolCall must be false.
struct ReplyCase
{
    const char* request;
    bool ok;
    const char* errorText;
    const char* errorCode;
    int status;
    const char* content;
    const char* toolName;
    const char* toolCallId;
    const char* summary;
    const char* commands;          // one-line JSON, empty for void
    const char* assistantMessage;  // one-line JSON, empty for void
    int promptTokens, cachedTokens, completionTokens;
    // Whether the reply's service and urls members are expected to be JSON objects.
    bool hasService, hasUrls;
};
} // namespace

TEST_F (OpenAiClientTest, ParsesEachKindOfServiceReply)
{
    const juce::String empty = "OpenAI returned an empty response.";
    // A 200 whose body yields no message counts as an empty response, yet "empty choices" still
    // reports its 3 prompt tokens. Of "two calls" the first alone is kept, in assistantMessage
    // too, so the history holds no call left unanswered. "broken arguments" stays ok and keeps the
    // raw string in assistantMessage, without summary or commands. In "huge usage" the counts are
    // clamped to the int range: 1e300 and 1e19 become INT_MAX, -1e300 becomes INT_MIN.
    const ReplyCase cases[] = {
        { "no credits", false, "You have no credits left.", "no_credits", 402, "", "", "", "", "", "", 0, 0, 0, true, true },
        { "not json", false, "OpenAI returned an empty response.", "", 200, "", "", "", "", "", "", 0, 0, 0, false, false },
        { "empty choices", false, "OpenAI returned an empty response.", "", 200, "", "", "", "", "", "", 3, 0, 0, false, false },
        { "null content", true, "", "", 200, "", "execute_score_commands", "call_1", "Delete bars 2-3",
          "[{\"type\":\"deleteBars\",\"fromBar\":2}]",
          "{\"role\":\"assistant\",\"tool_calls\":[{\"id\":\"call_1\",\"type\":\"function\",\"function\":{\"name\":\"execute_score_commands\",\"arguments\":\"{\\\"summary\\\":\\\"Delete bars 2-3\\\",\\\"commands\\\":[{\\\"type\\\":\\\"deleteBars\\\",\\\"fromBar\\\":2}]}\"}}]}",
          120, 64, 9, true, false },
        { "two calls", true, "", "", 200, "Looking.", "getNotes", "call_a", "", "",
          "{\"role\":\"assistant\",\"content\":\"Looking.\",\"tool_calls\":[{\"id\":\"call_a\",\"type\":\"function\",\"function\":{\"name\":\"getNotes\",\"arguments\":\"{\\\"staff\\\":1}\"}}]}",
          50, 0, 4, true, false },
        { "broken arguments", true, "", "", 200, "", "execute_score_commands", "call_x", "", "",
          "{\"role\":\"assistant\",\"tool_calls\":[{\"id\":\"call_x\",\"type\":\"function\",\"function\":{\"name\":\"execute_score_commands\",\"arguments\":\"{\\\"summary\\\":\"}}]}",
          0, 0, 0, true, false },
        { "no usage", true, "", "", 200, "Hi.", "", "", "", "", "", 0, 0, 0, true, false },
        { "huge usage", true, "", "", 200, "Hi.", "", "", "", "", "", INT_MAX, INT_MIN, INT_MAX, false, false },
        { "server down", false, "Nuvik server error 503.", "", 503, "", "", "", "", "", "", 0, 0, 0, false, false },
        { "deep nesting", false, "OpenAI returned an empty response.", "", 200, "", "", "", "", "", "", 0, 0, 0, false, false },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.request);
        const auto reply = ask (c.request);
        EXPECT_EQ (reply.ok, c.ok);
        EXPECT_EQ (reply.errorText, c.errorText);
        EXPECT_EQ (reply.errorCode, c.errorCode);
        EXPECT_EQ (reply.status, c.status);
        EXPECT_EQ (reply.content, c.content);
        EXPECT_EQ (reply.hasToolCall, juce::String (c.toolName).isNotEmpty());
        EXPECT_EQ (reply.toolName, c.toolName);
        EXPECT_EQ (reply.toolCallId, c.toolCallId);
        EXPECT_EQ (reply.summary, c.summary);
        // Void is compared as an empty string, which keeps it distinct from an empty array,
        // printed as "[]".
        EXPECT_EQ (reply.commands.isVoid() ? juce::String() : toJsonLine (reply.commands), c.commands);
        EXPECT_EQ (reply.assistantMessage.isVoid() ? juce::String() : toJsonLine (reply.assistantMessage), c.assistantMessage);
        EXPECT_EQ (reply.promptTokens, c.promptTokens);
        EXPECT_EQ (reply.cachedTokens, c.cachedTokens);
        EXPECT_EQ (reply.completionTokens, c.completionTokens);
        EXPECT_EQ (reply.service.isObject(), c.hasService);
        EXPECT_EQ (reply.urls.isObject(), c.hasUrls);
    }
    // The table has no column for toolArgs, so they are checked on their own from here on.
    EXPECT_EQ (ask ("broken arguments").toolArgs.isVoid(), true);
    // The arguments are the model's text: ones the framework's reader cannot take safely count as broken.
    for (const auto* request : { "deeply nested arguments", "lone minus arguments" })
    {
        SCOPED_TRACE (request);
        const auto reply = ask (request);
        EXPECT_TRUE (reply.ok);
        EXPECT_EQ (reply.toolName, "execute_score_commands");
        EXPECT_TRUE (reply.toolArgs.isVoid());
        EXPECT_TRUE (reply.commands.isVoid());
    }
    // For a tool other than execute_score_commands the parsed arguments are found in toolArgs,
    // while the table expects summary and commands to be empty. The value comes from the first
    // call, {"staff":1}.
    EXPECT_EQ (ask ("two calls").toolArgs["staff"], juce::var (1));
}

TEST_F (OpenAiClientTest, SendsOneLineBodyWithHeadersTheServiceAccepts)
{
    const auto reply = ask ("plain answer");
    EXPECT_TRUE (reply.ok);
    EXPECT_EQ (reply.content, "It is in G major.");
    // The scripted account starts with 30 credits and a step costs 1, which leaves 29.
    EXPECT_EQ ((int) reply.service["creditsLeft"], 29);
    EXPECT_GT (reply.promptTokens, 0);

    const auto list = records();
    // getLast returns a copy, and binding it to a const reference keeps that copy alive to the end
    // of the test. The chat is the last entry because the sign-in was recorded before it.
    const auto& chat = list.getLast();
    EXPECT_EQ (chat["path"].toString(), "/api/nvk/chat");
    EXPECT_EQ (chat["method"].toString(), "POST");
    // The names come back in the order they were recorded, so a missing, repeated or reordered
    // header fails here.
    EXPECT_EQ (kitHeadersOf (chat), juce::StringArray ({ "Authorization", "Content-Type", "X-NVK-Version", "X-NVK-Turn" }));
    EXPECT_EQ (headerOf (chat, "X-NVK-Turn"), "turn-1");
    const auto body = chat["body"].toString();
    // The body must match, character for character, what buildBody gives for the same messages and
    // tools.
    EXPECT_EQ (body, OpenAiClient::buildBody (chatMessages ("plain answer"), *getToolDefinitions().getArray()));
    // The message text itself contains line feeds. They must travel as JSON escapes, so a raw one
    // would mean that the body was split over lines.
    EXPECT_FALSE (body.containsChar ('\n'));
    EXPECT_TRUE (body.startsWith ("{\"messages\":[{\"role\":\"system\""));
    EXPECT_TRUE (body.endsWith ("],\"tool_choice\":\"auto\",\"parallel_tool_calls\":false}"));
    EXPECT_EQ (service.violations(), juce::StringArray());
}

// Clients commonly turn a 302 into a GET, while a 307 repeats the POST with its body, so both
// kinds are tried. Either must end as a plain server error carrying the redirect's own status.
TEST_F (OpenAiClientTest, ARedirectIsNotFollowedSoTheTokenGoesNowhereElse)
{
    const struct { const char* request; int status; } cases[] = { { "redirect to the account", 302 }, { "redirect keeping the method", 307 } };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.request);
        // Counted anew for each case, since the sign-in and the earlier case have already left
        // entries. One more is the chat itself; two more would mean that the target was asked.
        const auto before = records().size();
        const auto reply = ask (c.request);
        EXPECT_FALSE (reply.ok);
        EXPECT_EQ (reply.status, c.status);
        EXPECT_EQ (reply.errorText, "Nuvik server error " + juce::String (c.status) + ".");
        EXPECT_EQ (records().size(), before + 1) << "the redirect's target was asked";
    }
}

// The token was obtained from the working service in SetUp, so the chat is the request that fails.
// With no HTTP answer the status is 0, and the message names the public domain rather than the
// loopback address in use.
TEST_F (OpenAiClientTest, NotConnectedReplyNamesTheServiceDomain)
{
    useUnreachableService();
    const auto reply = ask ("plain answer");
    EXPECT_FALSE (reply.ok);
    EXPECT_EQ (reply.status, 0);
    EXPECT_EQ (reply.errorText, "Could not reach ai.orvanta.example. Check your internet connection.");
    EXPECT_TRUE (reply.service.isVoid());
}

TEST_F (OpenAiClientTest, AClientDestroyedBeforeItsReplyIsNeverCalledWhileAnotherCompletes)
{
    // The flag and the reply are declared before the clients, so they outlive them and the
    // callbacks' references stay valid.
    bool destroyedCalled = false;
    std::optional<OpenAiReply> survivorReply;
    auto doomed = std::make_unique<OpenAiClient>();
    OpenAiClient survivor;
    doomed->request (connection(), chatMessages ("quick"), *getToolDefinitions().getArray(), [&] (OpenAiReply) { destroyedCalled = true; });
    survivor.request (connection(), chatMessages ("slow"), *getToolDefinitions().getArray(), [&] (OpenAiReply r) { survivorReply = r; });
    // Destroyed before this test first waits for replies, so its answer, delayed by 100 ms, is
    // still to come. The survivor's takes 600 ms, which leaves the doomed one ample time to arrive
    // wrongly.
    doomed.reset();

    // The doomed request's answer is due well before the survivor's.
    ASSERT_TRUE (ov::test::runUntil ([&] { return survivorReply.has_value(); }));
    EXPECT_EQ (survivorReply->content, "Late.");
    // Sign-in and both chats reach the service.
    EXPECT_TRUE (ov::test::runUntil ([&] { return records().size() >= 3; })) << records().size();
    // Gives a late callback or a stray extra request time to show up before the final checks.
    ov::test::pumpFor (300);
    EXPECT_FALSE (destroyedCalled);
    EXPECT_EQ (records().size(), 3);
}
} // namespace nvk::test
