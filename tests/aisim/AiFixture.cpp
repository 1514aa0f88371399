/*
 * Builds the script and request bodies that the service tests share, and starts a service, server
 * and client for each test. The script and the chat bodies depend on each other: a request text
 * has to match a script entry, and the number of answered calls selects the step. Sign-in sends
 * conforming headers, so a test begins with an empty violation list. Violations are read back over
 * HTTP through the control routes, which the fixture's service has enabled.
 */
#include "AiFixture.h"

#include "JsonShape.h"

#include "core/JsonObject.h"
#include "products/nvk/commands/ToolSchemas.h"

namespace ov::test
{
juce::var obj (std::initializer_list<std::pair<juce::Identifier, juce::var>> members)
{
    return utils::jsonObject (members);
}

juce::var arr (std::initializer_list<juce::var> items)
{
    return juce::Array<juce::var> (items);
}

// Builds a new tree on each call, so a test may alter its copy without affecting others. Many
// tests rely on these numbers: 3 credits at a cost of 1 allow exactly three steps.
juce::var testScript()
{
    // Arguments that fit the kit's own schemas whatever commands its table holds.
    const auto deleteCall = obj ({ { "toolCall", obj ({ { "id", "call_1" }, { "name", "execute_score_commands" },
                                                        { "arguments", obj ({ { "summary", "Delete bars 2-3" }, { "commands", juce::Array<juce::var>() } }) } }) } });
    // The bars are explicit nulls, because the kit's schema requires every property to be present
    // and allows null for no value.
    const auto readCall = obj ({ { "toolCall", obj ({ { "id", "call_r" }, { "name", "getSignatures" },
                                                      { "arguments", obj ({ { "barNumbering", "printed" }, { "fromBar", juce::var() }, { "toBar", juce::var() } }) } }) } });
    // The expectations are compared with the incoming request. A mismatch is recorded, but the
    // answer is still sent.
    const auto answer = obj ({ { "expect", obj ({ { "lastToolContains", "G major" }, { "historyEntries", 0 } }) }, { "answer", "It is in G major." } });
    return obj ({ { "version", 1 }, { "code", "111111" }, { "stepCost", 1 },
                  { "account", obj ({ { "plan", "trial" }, { "creditsLeft", 3 }, { "monthlyAllowance", 0 }, { "monthlyBalance", 0 },
                                      { "topupBalance", 0 }, { "trialBalance", 3 }, { "estRequestsLeft", 3 }, { "periodEndsAt", "" } }) },
                  { "urls", obj ({ { "upgrade", "https://u" }, { "topup", "https://t" }, { "manage", "https://m" }, { "download", "https://d" } }) },
                  { "requests", obj ({ { "delete bars 2 to 3", arr ({ deleteCall }) },
                                       { "what key?", arr ({ readCall, answer }) } }) } });
}

// Member order is part of the contract: messages, tools, tool_choice, parallel_tool_calls. Tests
// also index the messages: without history the request is at 1 and the first tool answer at 3, and
// a history pair shifts both by 2.
juce::var chatBody (const juce::String& request, const std::vector<std::pair<juce::String, juce::String>>& answered, int historyPairs)
{
    juce::Array<juce::var> messages { obj ({ { "role", "system" }, { "content", "You edit scores." } }) };
    for (int i = 0; i < historyPairs; ++i)
    {
        messages.add (obj ({ { "role", "user" }, { "content", "earlier " + juce::String (i) } }));
        messages.add (obj ({ { "role", "assistant" }, { "content", "reply " + juce::String (i) } }));
    }
    // Script entries are keyed by the bare text that follows "Request: ", so the lead-in has to
    // stay as the service expects it.
    messages.add (obj ({ { "role", "user" }, { "content", "Score context:\n{\"bars\":8}\n\nRequest: " + request } }));
    for (auto& [id, text] : answered)
    {
        // The call names getSignatures with empty arguments whatever the request is; the id is
        // what ties it to the tool answer below.
        const auto call = obj ({ { "id", id }, { "type", "function" }, { "function", obj ({ { "name", "getSignatures" }, { "arguments", "{}" } }) } });
        messages.add (obj ({ { "role", "assistant" }, { "tool_calls", arr ({ call }) } }));
        messages.add (obj ({ { "role", "tool" }, { "tool_call_id", id }, { "content", text } }));
    }
    // The kit's real tools, so that the stand-in's checks and the kit cannot drift apart.
    return obj ({ { "messages", messages }, { "tools", nvk::getToolDefinitions() }, { "tool_choice", "auto" }, { "parallel_tool_calls", false } });
}

// The client comes last because the port is known only once the server has started on port 0.
void AiFixture::SetUp()
{
    ASSERT_EQ (service.loadScript (testScript()), "");
    ASSERT_EQ (server.start (0), "");
    client = std::make_unique<HttpTestClient> (server.port());
}

// Statuses are not checked: a failed sign-in returns an empty token, and kitHeaders then leaves
// out the bearer. The two calls also add two entries to the request records.
std::string AiFixture::signIn (const juce::String& email)
{
    client->post ("/api/nvk/auth/start", obj ({ { "email", email } }), kitHeaders ({}, true));
    auto reply = client->post ("/api/nvk/auth/verify", obj ({ { "email", email }, { "code", "111111" }, { "machineId", "m" }, { "appVersion", "1" } }),
                               kitHeaders ({}, true));
    return reply.json()["token"].toString().toStdString();
}

// The order of these lines is the order on the wire, which the service checks. A turn of one space
// is not empty, so it is sent.
HttpTestClient::Headers AiFixture::kitHeaders (const std::string& token, bool post, const std::string& turn)
{
    HttpTestClient::Headers headers;
    if (! token.empty())
        headers.push_back ({ "Authorization", "Bearer " + token });
    if (post)
        headers.push_back ({ "Content-Type", "application/json" });
    headers.push_back ({ "X-NVK-Version", "2026.10.15" });
    if (! turn.empty())
        headers.push_back ({ "X-NVK-Turn", turn });
    return headers;
}

juce::StringArray AiFixture::violations()
{
    // Kept in a named variable so that the parsed tree outlives the loop reading from it. The
    // result is a snapshot; call again after further requests.
    const auto reply = client->get ("/aisim/violations").json();
    juce::StringArray list;
    for (auto& v : ov::test::elementsOf (reply["violations"]))
        list.add (v.toString());
    return list;
}
} // namespace ov::test
