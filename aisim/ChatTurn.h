#pragma once

#include <juce_core/juce_core.h>

namespace aisim
{
/** Where a chat request stands in its turn: the last user message opens the turn, and every
    "tool" message after it is one answered step. */
class ChatTurn
{
public:
    explicit ChatTurn (const juce::var& messages);

    bool hasUserMessage() const { return userIndex >= 0; }
    /** The text after "Request: " in the last user message (its whole text without that marker). */
    juce::String requestText() const;
    /** How many tool answers came after the user message: the index of the step to play. */
    int stepIndex() const;
    /** Entries between the system message and the user message. */
    int historyEntries() const { return juce::jmax (0, userIndex - 1); }
    /** The content of the last tool message, empty when there is none. */
    juce::String lastToolContent() const;

private:
    juce::var messages;
    int userIndex = -1;
};
} // namespace aisim
