#pragma once

#include "products/nvk/client/NvkHttp.h"

namespace nvk
{
/** One parsed reply of the language model (or the service's refusal of it). */
struct OpenAiReply
{
    bool ok = false;                // a status-200 reply with at least one choice
    juce::String errorText;         // the user-facing text when not ok
    juce::String errorCode;         // the service's code, on error statuses
    juce::String content;           // the message's text; empty when null or absent
    bool hasToolCall = false;
    juce::String toolName;          // of the first tool call
    juce::var toolArgs;             // its arguments parsed; void when not JSON
    juce::String summary;           // "execute_score_commands" only
    juce::var commands;             // "execute_score_commands" only, as sent
    juce::String toolCallId;
    juce::var assistantMessage;     // the entry that precedes the tool's answer in "messages"
    int status = 0;
    int promptTokens = 0;
    int cachedTokens = 0;
    int completionTokens = 0;
    juce::var service;              // the reply's "nvk" block
    juce::var urls;                 // the reply's "urls" block (error statuses only)
};

/** Turns the service's answer to a chat request into a reply. Never throws. */
OpenAiReply parseOpenAiReply (const NvkHttpResponse& response);
} // namespace nvk
