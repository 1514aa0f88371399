#pragma once

#include "aisim/HttpExchange.h"

namespace aisim
{
/** Checks a chat request's body against the protocol the kit must speak (its headers are
    RequestConformance's): the body's members and their order, the tools offered and the order of
    the turn's messages. Each deviation is one message; an empty list means the body conforms. */
class ChatConformance
{
public:
    static juce::StringArray check (const juce::var& body);
    /** What makes the tools' parameter schemas unreadable to a provider: it refuses such a request. */
    static juce::StringArray malformedTools (const juce::var& tools);

private:
    static void checkMembers (const juce::var& body, juce::StringArray& problems);
    static void checkTools (const juce::var& tools, juce::StringArray& problems);
    static void checkMessages (const juce::var& messages, juce::StringArray& problems);
    static void checkToolPairs (const juce::var& messages, int from, juce::StringArray& problems);
};
} // namespace aisim
