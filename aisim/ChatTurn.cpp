/*
 * Finds the last user message once, on construction, and derives the request text, step index and
 * last tool answer from its position.
 */
#include "aisim/ChatTurn.h"

namespace aisim
{
ChatTurn::ChatTurn (const juce::var& m) : messages (m)
{
    // Scanning from the end makes the latest user message win; without one, or when messages is
    // not an array, userIndex stays -1.
    for (int i = messages.size(); --i >= 0;)
        if (messages[i]["role"].toString() == "user")
        {
            userIndex = i;
            break;
        }
}

juce::String ChatTurn::requestText() const
{
    if (userIndex < 0)
        return {};
    const auto content = messages[userIndex]["content"].toString();
    const juce::String marker ("Request: ");
    return content.contains (marker) ? content.fromLastOccurrenceOf (marker, false, false) : content;
}

// With roles user, assistant, tool, assistant, tool the result is 2, the third step.
int ChatTurn::stepIndex() const
{
    int steps = 0;
    for (int i = userIndex + 1; i < messages.size(); ++i)
        steps += messages[i]["role"].toString() == "tool" ? 1 : 0;
    return steps;
}

juce::String ChatTurn::lastToolContent() const
{
    for (int i = messages.size(); --i > userIndex;)
        if (messages[i]["role"].toString() == "tool")
            return messages[i]["content"].toString();
    return {};
}
} // namespace aisim
