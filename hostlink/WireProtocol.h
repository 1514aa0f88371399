#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/** The messages the kit exchanges with the host's WebSocket interface. */
namespace comm::wire
{
/** The largest message the kit reads from the host. It holds the score frame of far more than the
    main product's largest score (500 bars of 30 staves make about 31 MB); a larger message ends
    the connection, and the requests still awaiting a reply get tooLargeRefusal() instead. */
constexpr std::uint64_t maxMessageBytes = 256u * 1024u * 1024u;

/** The result handed to the requests awaiting a reply when the host sent a message larger than
    maxMessageBytes: an object whose "error" says so, as the host's own refusals do. */
juce::var tooLargeRefusal();

/** The first message after the opening handshake; the token form when a token is stored. */
std::string makeIntro (const juce::String& sessionToken);

/** The token the host granted in its answer to the intro; empty when it gave none. */
juce::String readIntroReplyToken (std::string_view text);

/** One request: the companion's callMethod with the message id, plug-in, routine and argument. */
std::string makeRequestFrame (int msgId, const juce::String& plugin, const juce::String& method, const juce::var& args);

struct Reply
{
    int msgId = 0;
    juce::var methodRes;
};

/** A reply to a request, or nothing when the message is anything else. */
std::optional<Reply> readReply (std::string_view text);
} // namespace comm::wire
