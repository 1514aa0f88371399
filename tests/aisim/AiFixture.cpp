#include "AiFixture.h"

#include "core/JsonObject.h"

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

juce::var testScript()
{
    const auto deleteCall = obj ({ { "toolCall", obj ({ { "id", "call_1" }, { "name", "execute_score_commands" },
                                                        { "arguments", obj ({ { "summary", "Delete bars 2-3" },
                                                                              { "commands", arr ({ obj ({ { "type", "deleteBars" }, { "barNumbering", "printed" },
                                                                                                          { "fromBar", 2 }, { "toBar", 3 } }) }) } }) } }) } });
    const auto readCall = obj ({ { "toolCall", obj ({ { "id", "call_r" }, { "name", "getSignatures" },
                                                      { "arguments", obj ({ { "barNumbering", "printed" }, { "fromBar", juce::var() }, { "toBar", juce::var() } }) } }) } });
    const auto answer = obj ({ { "expect", obj ({ { "lastToolContains", "G major" }, { "historyEntries", 0 } }) }, { "answer", "It is in G major." } });
    return obj ({ { "version", 1 }, { "code", "111111" }, { "stepCost", 1 },
                  { "account", obj ({ { "plan", "trial" }, { "creditsLeft", 3 }, { "monthlyAllowance", 0 }, { "monthlyBalance", 0 },
                                      { "topupBalance", 0 }, { "trialBalance", 3 }, { "estRequestsLeft", 3 }, { "periodEndsAt", "" } }) },
                  { "urls", obj ({ { "upgrade", "https://u" }, { "topup", "https://t" }, { "manage", "https://m" }, { "download", "https://d" } }) },
                  { "requests", obj ({ { "delete bars 2 to 3", arr ({ deleteCall }) },
                                       { "what key?", arr ({ readCall, answer }) } }) } });
}

namespace
{
juce::var nullable (const char* type)
{
    return arr ({ type, "null" });
}

juce::var strictObject (std::initializer_list<std::pair<juce::Identifier, juce::var>> properties)
{
    juce::Array<juce::var> required;
    for (auto& p : properties)
        required.add (p.first.toString());
    return obj ({ { "type", "object" }, { "properties", obj (properties) }, { "required", required }, { "additionalProperties", false } });
}

juce::var tools()
{
    const auto bars = obj ({ { "type", "string" }, { "enum", arr ({ "printed", "internal" }) } });
    const auto deleteBars = strictObject ({ { "type", obj ({ { "type", "string" }, { "enum", arr ({ "deleteBars" }) } }) },
                                            { "barNumbering", bars },
                                            { "fromBar", obj ({ { "type", "integer" } }) },
                                            { "toBar", obj ({ { "type", nullable ("integer") } }) } });
    const auto execute = strictObject ({ { "summary", obj ({ { "type", "string" } }) },
                                         { "commands", obj ({ { "type", "array" }, { "items", obj ({ { "anyOf", arr ({ deleteBars }) } }) } }) } });
    const auto signatures = strictObject ({ { "barNumbering", bars }, { "fromBar", obj ({ { "type", nullable ("integer") } }) },
                                            { "toBar", obj ({ { "type", nullable ("integer") } }) } });
    auto tool = [] (const char* name, const juce::var& parameters)
    {
        return obj ({ { "type", "function" },
                      { "function", obj ({ { "name", name }, { "description", "d" }, { "strict", true }, { "parameters", parameters } }) } });
    };
    return arr ({ tool ("execute_score_commands", execute), tool ("getSignatures", signatures) });
}
} // namespace

juce::var chatBody (const juce::String& request, const std::vector<std::pair<juce::String, juce::String>>& answered, int historyPairs)
{
    juce::Array<juce::var> messages { obj ({ { "role", "system" }, { "content", "You edit scores." } }) };
    for (int i = 0; i < historyPairs; ++i)
    {
        messages.add (obj ({ { "role", "user" }, { "content", "earlier " + juce::String (i) } }));
        messages.add (obj ({ { "role", "assistant" }, { "content", "reply " + juce::String (i) } }));
    }
    messages.add (obj ({ { "role", "user" }, { "content", "Score context:\n{\"bars\":8}\n\nRequest: " + request } }));
    for (auto& [id, text] : answered)
    {
        const auto call = obj ({ { "id", id }, { "type", "function" }, { "function", obj ({ { "name", "getSignatures" }, { "arguments", "{}" } }) } });
        messages.add (obj ({ { "role", "assistant" }, { "tool_calls", arr ({ call }) } }));
        messages.add (obj ({ { "role", "tool" }, { "tool_call_id", id }, { "content", text } }));
    }
    return obj ({ { "messages", messages }, { "tools", tools() }, { "tool_choice", "auto" }, { "parallel_tool_calls", false } });
}

void AiFixture::SetUp()
{
    ASSERT_EQ (service.loadScript (testScript()), "");
    ASSERT_EQ (server.start (0), "");
    client = std::make_unique<HttpTestClient> (server.port());
}

std::string AiFixture::signIn (const juce::String& email)
{
    client->post ("/api/nvk/auth/start", obj ({ { "email", email } }));
    auto reply = client->post ("/api/nvk/auth/verify", obj ({ { "email", email }, { "code", "111111" }, { "machineId", "m" }, { "appVersion", "1" } }));
    return reply.json()["token"].toString().toStdString();
}

HttpTestClient::Headers AiFixture::chatHeaders (const std::string& token)
{
    return { { "Authorization", "Bearer " + token }, { "Content-Type", "application/json" }, { "X-NVK-Version", "2026.10.15" }, { "X-NVK-Turn", "t-1" } };
}

juce::StringArray AiFixture::violations()
{
    const auto reply = client->get ("/aisim/violations").json();
    juce::StringArray list;
    for (auto& v : *reply["violations"].getArray())
        list.add (v.toString());
    return list;
}
} // namespace ov::test
