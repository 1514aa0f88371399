#pragma once

#include "NvkPluginHost.h"
#include "ServiceFixture.h"

#include "products/nvk/chat/ChatController.h"

namespace nvk::test
{
/** Whole chat turns without a window: the kit's controller here, the assistant's host plug-in in
    the strict host stand-in over a real socket, and the AI service stand-in playing a script. The
    controller's host requests can be held back to play a silent host and let go later. */
class ChatTurnHost : public NvkPluginHost
{
protected:
    ChatTurnHost();
    ~ChatTurnHost() override;

    /** Loads a script of requests (text → steps) with an account of that plan and signs in a new
        address, so the account starts from the script's. */
    void script (const juce::var& requests, const juce::String& plan = "trial", int creditsLeft = 30);
    /** A new controller, for a shorter host watch. */
    void makeController (int hostWatchMs = 15000);

    /** Types a sentence and waits until the controller is no longer busy. */
    void say (const juce::String& text);
    /** Runs the message loop until the state is no longer busy. */
    void settle();
    /** Lets the held host requests go to the host, and waits until the host has answered them. */
    void releaseHeldRequests();

    /** The chat as "role: text", with " [actions]" when an entry has buttons. */
    juce::StringArray chat() const;
    juce::String lastMessage() const;
    /** The usage log, one parsed record per line. */
    juce::Array<juce::var> logRecords() const;
    /** The bodies of the chat requests the service received, in order. */
    juce::Array<juce::var> chatBodies() const;
    /** The content of the last message of a chat request body. */
    static juce::String lastContent (const juce::var& body);
    int barCount() const { return dump()["bars"].size(); }

    aisim::AiService service { true };
    aisim::AiServer aiServer { service };
    State state;
    Preferences preferences;
    AccountClient account { state, preferences, [] {} };
    juce::File logFile;
    juce::Time now { juce::Time::getCurrentTime() };
    bool holdHostRequests = false;
    juce::Array<WebSocketAction*> held;
    std::unique_ptr<ChatController> controller;

private:
    int addresses = 0;
};

/** A scripted tool call of execute_score_commands. */
juce::var executeStep (const juce::String& id, const juce::String& summary, const juce::String& commandsJson);
/** A scripted tool call of another tool. */
juce::var toolStep (const juce::String& id, const juce::String& name, const juce::String& argumentsJson);
juce::var answerStep (const juce::String& text);
/** Adds an expectation on the last tool message to a step. */
juce::var expectingTool (juce::var step, const juce::String& contains);
} // namespace nvk::test
