#pragma once

#include "aisim/HttpExchange.h"

namespace aisim
{
/** Checks a chat request against the protocol the kit must speak: its headers, the body's
    members and their order, the tools offered and the order of the turn's messages. Each
    deviation is one message; an empty list means the request conforms. */
class ChatConformance
{
public:
    static juce::StringArray check (const RecordedRequest& request, const juce::var& body);

private:
    static void checkHeaders (const RecordedRequest& request, juce::StringArray& problems);
    static void checkMembers (const juce::var& body, juce::StringArray& problems);
    static void checkTools (const juce::var& tools, juce::StringArray& problems);
    static void checkMessages (const juce::var& messages, juce::StringArray& problems);
    static void checkToolPairs (const juce::var& messages, int from, juce::StringArray& problems);
};
} // namespace aisim
