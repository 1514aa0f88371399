#include "ChatTurnHost.h"

#include "products/nvk/chat/ChatMessages.h"
#include "products/nvk/client/ServiceAddress.h"

namespace nvk::test
{
ChatTurnHost::ChatTurnHost()
{
    logFile = home.path().getChildFile (TurnLog::fileName);
    // The server has to run before its port can be read, and the sign-in at the end needs the
    // address. Failures are EXPECTs because GoogleTest's ASSERTs cannot be used in a constructor.
    EXPECT_EQ (aiServer.start (0), "");
    EXPECT_TRUE (ServiceAddress::useLocalService ("http://127.0.0.1:" + juce::String (aiServer.port())));
    openScore (plainScore (5));
    script (object ({}));
}

ChatTurnHost::~ChatTurnHost()
{
    // The controller goes first, while the server, the state and the account it works with still
    // exist.
    controller.reset();
    aiServer.stop();
    ServiceAddress::useLocalService ({});
}

void ChatTurnHost::script (const juce::var& requests, const juce::String& plan, int creditsLeft)
{
    auto text = clientScript (requests);
    auto* accountBlock = text["account"].getDynamicObject();
    accountBlock->setProperty ("plan", plan);
    // On a trial of 30 the two monthly figures are 0 and the other three are 30; on another plan
    // all five get the same number.
    for (auto* balance : { "creditsLeft", "trialBalance", "monthlyBalance", "monthlyAllowance", "estRequestsLeft" })
        accountBlock->setProperty (balance, plan == "trial" && juce::String (balance).startsWith ("monthly") ? 0 : creditsLeft);
    ASSERT_EQ (service.loadScript (text), "");
    bool done = false, ok = false;
    account.verify ("user" + juce::String (++addresses) + "@example.org", "111111", [&] (bool signedIn, juce::String)
    {
        ok = signedIn;
        done = true;
    });
    ASSERT_TRUE (ov::test::runUntil ([&] { return done; }));
    ASSERT_TRUE (ok);
    // A later script keeps the controller, and with it the conversation and any shorter host
    // watch.
    if (controller == nullptr)
        makeController();
}

void ChatTurnHost::makeController (int hostWatchMs)
{
    // Destroys the old controller before the new one is built; plain assignment would let two
    // share the state and the log for a moment.
    controller.reset();
    auto post = [this] (WebSocketAction& action)
    {
        // Held actions are kept as pointers, so they must stay alive until they are released.
        if (holdHostRequests)
            held.add (&action);
        else
            product->sendAction (action, false);
    };
    controller = std::make_unique<ChatController> (state, preferences, account, post, logFile,
                                                   ChatController::Timing { hostWatchMs, [this] { return now; } });
}

void ChatTurnHost::say (const juce::String& text)
{
    controller->send (text);
    settle();
}

void ChatTurnHost::settle()
{
    EXPECT_TRUE (ov::test::runUntil ([this] { return ! state.isBusy(); }));
}

void ChatTurnHost::releaseHeldRequests()
{
    // Cleared first, so that whatever the controller posts in answer to a released action goes
    // straight through.
    holdHostRequests = false;
    for (auto* action : held)
        product->sendAction (*action, false);
    held.clear();
    // Replies come back in order, so once this one is in, the released ones have been handled.
    ActionGetScoreContext marker;
    request (marker);
}

juce::StringArray ChatTurnHost::chat() const
{
    juce::StringArray lines;
    for (const auto& entry : getMessagesTree (state))
    {
        auto line = entry["role"].toString() + ": " + entry["text"].toString();
        if (entry.hasProperty ("actions"))
            line << " [" << entry["actions"].toString() << "]";
        lines.add (line);
    }
    return lines;
}

juce::String ChatTurnHost::lastMessage() const
{
    // An empty chat gives index -1, for which a StringArray returns an empty string.
    const auto lines = chat();
    return lines[lines.size() - 1];
}

juce::Array<juce::var> ChatTurnHost::logRecords() const
{
    juce::StringArray lines;
    logFile.readLines (lines);
    juce::Array<juce::var> records;
    for (auto& line : lines)
        if (line.isNotEmpty())
            records.add (juce::JSON::parse (line));
    return records;
}

juce::Array<juce::var> ChatTurnHost::chatBodies() const
{
    juce::Array<juce::var> bodies;
    // The local keeps the array alive while the loop walks it through a pointer.
    const auto recorded = service.records();
    if (auto* records = recorded.getArray())
        for (auto& record : *records)
            if (record["path"].toString() == "/api/nvk/chat")
                bodies.add (juce::JSON::parse (record["body"].toString()));
    return bodies;
}

juce::String ChatTurnHost::lastContent (const juce::var& body)
{
    const auto* messages = body["messages"].getArray();
    return messages == nullptr || messages->isEmpty() ? juce::String() : messages->getLast()["content"].toString();
}

juce::var executeStep (const juce::String& id, const juce::String& summary, const juce::String& commandsJson)
{
    return object ({ { "toolCall", object ({ { "id", id }, { "name", "execute_score_commands" },
                                             { "arguments", object ({ { "summary", summary }, { "commands", json (commandsJson) } }) } }) } });
}

juce::var toolStep (const juce::String& id, const juce::String& name, const juce::String& argumentsJson)
{
    return object ({ { "toolCall", object ({ { "id", id }, { "name", name }, { "arguments", json (argumentsJson) } }) } });
}

juce::var answerStep (const juce::String& text)
{
    return object ({ { "answer", text } });
}

juce::var expectingTool (juce::var step, const juce::String& contains)
{
    // The var shares its object, so the caller's step changes too, and an 'expect' already there
    // is replaced.
    step.getDynamicObject()->setProperty ("expect", object ({ { "lastToolContains", contains } }));
    return step;
}
} // namespace nvk::test
