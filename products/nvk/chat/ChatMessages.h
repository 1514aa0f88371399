#pragma once

#include "products/nvk/client/State.h"

namespace nvk
{
/** The conversation as the window shows it: "MESSAGE" entries ("role", "text", "actions") in the
    state's "MESSAGES" child, oldest first, never more than this many after an append. */
constexpr int maxChatMessages = 50;

/** The "MESSAGES" child, created when missing. */
juce::ValueTree getMessagesTree (State state);
/** Appends an entry, first dropping the oldest while the store is full; the actions are stored as
    one comma-separated text, absent when there are none. */
juce::ValueTree addChatMessage (State state, const juce::String& role, const juce::String& text,
                                const juce::StringArray& actions = {});
void clearChatMessages (State state);
/** Once the user has signed in: drops the sign-in prompts ("info" entries offering "signIn") and
    takes the "signIn" button off every other entry, so no bubble still offers to sign in. */
void retireSignInPrompts (State state);
} // namespace nvk
