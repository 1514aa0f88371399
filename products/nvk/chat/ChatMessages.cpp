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
} // namespace nvk
