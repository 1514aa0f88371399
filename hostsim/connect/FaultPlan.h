#pragma once

#include <juce_core/juce_core.h>

namespace hostsim
{
/** Faults the Connect server injects, so tests can see the kit's reaction to each. All off by
    default. As JSON (control message "setFaults", option --faults) the field names are the same. */
struct FaultPlan
{
    bool notListening = false;      // nothing listens on the port: connecting is refused (read by start())
    bool acceptNeverAnswer = false; // TCP is accepted, the WebSocket upgrade is never answered
    int resetAfterMessages = 0;     // > 0: the connection is reset (TCP RST) on receiving message N
    bool noIntroReply = false;      // the intro is read and never answered
    bool introWithoutToken = false; // the intro reply carries no "sessionToken"
    int replyDelayMs = 0;           // invokePlugin replies are sent this much later
    int dropReplyEvery = 0;         // > 0: every N-th invokePlugin reply is never sent (1 = all)
    bool replyIdZero = false;       // invokePlugin replies carry "msgId" 0
    bool nonJsonBeforeReply = false; // a text frame that is not JSON goes before every invokePlugin reply
    int closeCode = 0;              // > 0: the server closes with this code ...
    int closeAfterMessages = 0;     // ... once it has handled this many messages (0: right after the upgrade)

    juce::var toJson() const;
    /** False with an error naming the field when a field is unknown or of the wrong kind. */
    static bool fromJson (const juce::var& json, FaultPlan& into, juce::String& error);
};
} // namespace hostsim
