/*
 * Packs the messages and tools of a chat step into a JSON body, sends it through NvkHttp and
 * passes the parsed reply to the callback.
 */
#include "products/nvk/client/OpenAiClient.h"

#include "products/nvk/commands/JsonLine.h"

#include <juce_events/juce_events.h>

namespace nvk
{
OpenAiClient::OpenAiClient() = default;

// Pending requests hold the flag through their own shared pointer, so they can still read it once
// the client is gone.
OpenAiClient::~OpenAiClient()
{
    *alive = false;
}

juce::String OpenAiClient::buildBody (const juce::var& messages, const juce::Array<juce::var>& tools)
{
    auto* body = new juce::DynamicObject();
    body->setProperty ("messages", messages);
    body->setProperty ("tools", tools);
    body->setProperty ("tool_choice", "auto");
    // Asks for one tool call at a time, as the reply parser reads only the first.
    body->setProperty ("parallel_tool_calls", false);
    return toJsonLine (juce::var (body));
}

void OpenAiClient::request (const OpenAiConnection& connection, const juce::var& messages,
                            const juce::Array<juce::var>& tools, Callback callback)
{
    JUCE_ASSERT_MESSAGE_THREAD
    NvkHttp::Request request;
    request.url = connection.url;
    request.token = connection.token;
    request.body = buildBody (messages, tools);
    request.turnId = connection.turnId;
    request.timeoutMs = 90000;
    // The lambda captures only the callback, not the client.
    NvkHttp::performAsync (request, alive, [callback = std::move (callback)] (NvkHttpResponse response)
    {
        if (callback)
            callback (parseOpenAiReply (response));
    });
}
} // namespace nvk
