#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <string>

/** The messages the kit exchanges with the host's WebSocket interface. */
namespace comm::wire
{
/** The first message after the opening handshake; the token form when a token is stored. */
std::string makeIntro (const juce::String& sessionToken);

/** The token the host granted in its answer to the intro; empty when it gave none. */
juce::String readIntroReplyToken (const std::string& text);

/** One request: the companion's callMethod with the message id, plug-in, routine and argument. */
std::string makeRequestFrame (int msgId, const juce::String& plugin, const juce::String& method, const juce::var& args);

struct Reply
{
    int msgId = 0;
    juce::var methodRes;
};

/** A reply to a request, or nothing when the message is anything else. */
std::optional<Reply> readReply (const std::string& text);
} // namespace comm::wire
