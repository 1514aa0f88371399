/*
 * Keeps the conversation as child entries of the state tree: addChatMessage appends and trims,
 * retireSignInPrompts edits entries in place. Changes are made with a null undo manager, so they
 * leave no undo steps.
 */
#include "products/nvk/chat/ChatMessages.h"

namespace nvk
{
juce::ValueTree getMessagesTree (State state)
{
    return state.getMessages();
}

juce::ValueTree addChatMessage (State state, const juce::String& role, const juce::String& text, const juce::StringArray& actions)
{
    auto messages = getMessagesTree (state);
    // Room is made before the append: with 50 stored, one goes and the new entry makes 50 again.
    while (messages.getNumChildren() >= maxChatMessages)
        messages.removeChild (0, nullptr);
    juce::ValueTree message ("MESSAGE");
    message.setProperty ("role", role, nullptr);
    message.setProperty ("text", text, nullptr);
    if (! actions.isEmpty())
        message.setProperty ("actions", actions.joinIntoString (","), nullptr);
    messages.appendChild (message, nullptr);
    return message;
}

void clearChatMessages (State state)
{
    getMessagesTree (state).removeAllChildren (nullptr);
}

void retireSignInPrompts (State state)
{
    auto messages = getMessagesTree (state);
    // Runs backwards because removing entry i shifts only the entries after it, which were already
    // visited.
    for (int i = messages.getNumChildren(); --i >= 0;)
    {
        auto message = messages.getChild (i);
        auto actions = juce::StringArray::fromTokens (message["actions"].toString(), ",", {});
        if (! actions.contains ("signIn"))
            continue;
        actions.removeString ("signIn");
        // The role is tested first, so an "info" entry goes even when other actions remain.
        if (message["role"].toString() == "info")
            messages.removeChild (i, nullptr);
        else if (actions.isEmpty())
            message.removeProperty ("actions", nullptr);
        else
            message.setProperty ("actions", actions.joinIntoString (","), nullptr);
    }
}
} // namespace nvk
