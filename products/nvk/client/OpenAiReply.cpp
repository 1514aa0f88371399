/*
 * Turns a service response into an OpenAiReply. A connected response with status 200 goes through
 * readSuccess, which takes the token counts, the text and the first tool call; anything else
 * becomes an error text with the service's details. The JSON is read leniently: a missing member
 * gives void, empty text or 0.
 */
#include "products/nvk/client/OpenAiReply.h"

#include "core/OutsideJson.h"
#include "products/music/VarToInt.h"

namespace nvk
{
static constexpr const char* executeToolName = "execute_score_commands";

// The arguments are the model's own text inside the reply: outside JSON like the body around them.
static juce::var parseArguments (const juce::var& text)
{
    juce::var parsed;
    if (text.isString() && utils::parseOutsideJson (text.toString(), parsed, NvkHttp::maxJsonDepth).wasOk())
        return parsed;
    return {};
}

static juce::var makeAssistantMessage (const juce::String& content, const juce::var& call)
{
    auto* message = new juce::DynamicObject();
    message->setProperty ("role", "assistant");
    if (content.isNotEmpty())
        message->setProperty ("content", content);
    // Holds just the call that was read, so the history has no call left without an answer.
    message->setProperty ("tool_calls", juce::Array<juce::var> { call });
    return message;
}

static void readToolCall (OpenAiReply& reply, const juce::var& call)
{
    const auto function = call["function"];
    reply.toolArgs = parseArguments (function["arguments"]);
    reply.hasToolCall = true;
    reply.toolName = function["name"].toString();
    reply.toolCallId = call["id"].toString();
    // For other tools the summary and commands stay empty, and the caller has toolArgs to go by.
    if (reply.toolName == executeToolName)
    {
        reply.summary = reply.toolArgs["summary"].toString();
        reply.commands = reply.toolArgs["commands"];
    }
    // Uses reply.content, so readSuccess must set the text before it calls this function.
    reply.assistantMessage = makeAssistantMessage (reply.content, call);
}

static void readSuccess (OpenAiReply& reply, const juce::var& json)
{
    // Read before the choices are checked, so the token counts are kept even when the reply turns
    // out to be empty.
    const auto usage = json["usage"];
    reply.promptTokens = music::varToInt (usage["prompt_tokens"]);
    reply.cachedTokens = music::varToInt (usage["prompt_tokens_details"]["cached_tokens"]);
    reply.completionTokens = music::varToInt (usage["completion_tokens"]);
    reply.service = json["nvk"];

    const auto* choices = json["choices"].getArray();
    if (choices == nullptr || choices->isEmpty())
    {
        // Also reached when a 200 body is not JSON, since its "choices" then reads as void; ok
        // stays false.
        reply.errorText = "OpenAI returned an empty response.";
        return;
    }
    const auto message = choices->getReference (0)["message"];
    if (message["content"].isString())
        reply.content = message["content"].toString();
    if (const auto* calls = message["tool_calls"].getArray(); calls != nullptr && ! calls->isEmpty())
        readToolCall (reply, calls->getReference (0));
    reply.ok = true;
}

OpenAiReply parseOpenAiReply (const NvkHttpResponse& response)
{
    OpenAiReply reply;
    reply.status = response.status;
    // Only 200 counts as success: a 204 without a message takes the path below and gives a "server
    // error 204." text.
    if (response.connected && response.status == 200)
    {
        readSuccess (reply, response.json);
        return reply;
    }
    reply.errorText = describeHttpFailure (response);
    if (response.connected)
    {
        reply.errorCode = response.errorCode;
        reply.service = response.json["nvk"];
        reply.urls = response.json["urls"];
    }
    return reply;
}
} // namespace nvk
