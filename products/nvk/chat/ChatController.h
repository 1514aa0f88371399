#pragma once

#include "products/nvk/ActionExecuteCommands.h"
#include "products/nvk/ActionGetScoreContext.h"
#include "products/nvk/ActionReadScore.h"
#include "products/nvk/ActionUndo.h"
#include "products/nvk/chat/FeedbackDraft.h"
#include "products/nvk/client/AccountClient.h"
#include "products/nvk/client/OpenAiClient.h"
#include "products/nvk/client/TurnLog.h"

#include <juce_events/juce_events.h>

namespace nvk
{
/** How long the host gets for each reply, and the clock of the usage log (which decides whether
    an undo still offers feedback). Tests shorten both. */
struct ChatTiming
{
    int hostWatchMs = 15000;
    TurnLog::Clock clock;
};

/** Runs the assistant's conversation one turn at a time: the score context from the host, the
    steps with the language model (answers, read tools, command batches), proposals and their
    confirmation, execution, undo, service errors and feedback. Everything it has to say goes
    into the state tree as chat messages and the "busy" and "awaitingConfirmation" flags, which
    the window listens to. Message thread only. */
class ChatController final : private juce::Timer, private juce::ValueTree::Listener
{
public:
    using PostAction = std::function<void (WebSocketAction&)>;
    using FeedbackDone = std::function<void (bool sent, juce::String message)>;

    using Timing = ChatTiming;

    ChatController (State state, Preferences preferences, AccountClient& accountClient, PostAction postAction,
                    juce::File usageLogFile, Timing timing = {});
    ~ChatController() override;

    void send (const juce::String& text);
    void clearConversation();
    /** Shows the sign-in prompt when signed out, unless it is already the last message. */
    void promptSignInIfNeeded();

    void confirmProposal();
    void cancelProposal();
    void undo();

    FeedbackDraft lastTurnDraft() const;
    void submitFeedback (const FeedbackDraft& draft, const juce::String& expected, bool includeTechnicalDetails,
                         bool anonymous, FeedbackDone done);

private:
    using ReplyHandler = std::function<void (ChatController&, const juce::var&)>;

    void startTurn (const juce::String& text);
    bool isSignedIn() const;
    void showSignInPrompt();

    int beginHostRequest (bool mayChangeScore);
    bool endHostRequest (int number);
    /** Posts a host request; onLate gets a reply that came after the watch gave up on it. */
    void postHostRequest (WebSocketAction& action, bool mayChangeScore, ReplyHandler onReply, ReplyHandler onLate = {});
    void timerCallback() override;
    /** A sign-in retires the bubbles that still offer it. */
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    void onScoreContext (const juce::var& reply);
    void setContext (const juce::var& newContext);
    juce::Array<juce::var> buildTurnMessages() const;
    void addToHistory (const juce::String& role, const juce::String& text);
    OpenAiConnection makeConnection() const;
    void requestAi();

    void onAiReply (const OpenAiReply& reply);
    void answer (const OpenAiReply& reply);
    void handleReadTool (const OpenAiReply& reply);
    void readFromHost (const OpenAiReply& reply);
    void appendToolResult (const OpenAiReply& reply, const juce::String& text);
    void handleBatch (const OpenAiReply& reply);
    bool sendValidationRetry (const OpenAiReply& reply, const juce::String& error);
    juce::Array<juce::var> takeLocalCommands (const juce::Array<juce::var>& commands);
    juce::String describeCommands (const juce::Array<juce::var>& commands) const;
    void propose (const juce::Array<juce::var>& commands, const juce::String& summary, bool always);
    void execute (const juce::Array<juce::var>& commands, const juce::String& summary);

    struct ExecutionReport
    {
        juce::Array<juce::var> results;
        juce::StringArray lines;
        bool failed = false;
    };
    ExecutionReport readExecutionReply (const juce::var& reply, bool takeContext);
    void onExecuteResult (const juce::var& reply, const juce::String& summary);
    void onLateExecuteResult (const juce::var& reply, const juce::String& executedTurnId);
    void onUndoResult (const juce::var& reply, bool late);

    void failTurn (const juce::String& text, const juce::StringArray& actions = {});
    void finishTurn();
    void handleServiceError (const OpenAiReply& reply);
    juce::StringArray creditActions() const;
    bool isIdle() const;

    State state;
    juce::ValueTree accountTree;
    Preferences preferences;
    AccountClient& accountClient;
    PostAction postAction;
    OpenAiClient aiClient;
    TurnLog turnLog;
    ActionGetScoreContext getContextAction;
    ActionExecuteCommands executeAction;
    ActionReadScore readAction;
    ActionUndo undoAction;
    juce::var context;
    juce::Array<juce::var> pendingCommands;
    juce::String proposalSummary;
    juce::String requestText;
    juce::Array<juce::var> history;
    juce::Array<juce::var> turnMessages;
    int retries = 0;
    int readSteps = 0;
    int hostRequestNumber = 0;
    bool hostRequestPending = false;
    bool hostRequestMayChangeScore = false;
    int hostWatchMs;

    JUCE_DECLARE_WEAK_REFERENCEABLE (ChatController)
};

/** The user's reply to a proposal reduced to the word that is matched: lower case, without the
    trailing punctuation and spaces. */
juce::String confirmationWord (const juce::String& text);
bool isCancelWord (const juce::String& word);
bool isConfirmWord (const juce::String& word);
/** Whether a text names one of the kit's internal parameters, which the user should never see. */
bool containsJargon (const juce::String& text);
/** A tool result as the model gets it: cut to its limit with a note saying so. */
juce::String limitToolResult (const juce::String& text);
bool hasPaidPlan (const AccountStatus& status);
} // namespace nvk
