#pragma once

#include "products/nvk/client/OpenAiReply.h"

namespace nvk
{
/** Where one chat step goes and on whose behalf. */
struct OpenAiConnection
{
    juce::String url;     // the service's base address followed by "/api/nvk/chat"
    juce::String token;   // the device token, trimmed
    juce::String turnId;  // the usage-log turn, sent as the turn header
};

/** Sends one step of a chat turn to the language model through the AI service. A reply that
    arrives after the client is gone is dropped. Message thread only. */
class OpenAiClient
{
public:
    using Callback = std::function<void (OpenAiReply)>;

    OpenAiClient();
    ~OpenAiClient();
    OpenAiClient (const OpenAiClient&) = delete;
    OpenAiClient& operator= (const OpenAiClient&) = delete;

    /** Returns at once; the callback runs on the message thread with the parsed reply. */
    void request (const OpenAiConnection& connection, const juce::var& messages,
                  const juce::Array<juce::var>& tools, Callback callback);

    /** The chat body: "messages", "tools", "tool_choice", "parallel_tool_calls", on one line. */
    static juce::String buildBody (const juce::var& messages, const juce::Array<juce::var>& tools);

private:
    std::shared_ptr<bool> alive = std::make_shared<bool> (true);
};
} // namespace nvk
