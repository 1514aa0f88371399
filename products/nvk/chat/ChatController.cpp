/*
 * Runs the assistant's conversation as a chain of asynchronous steps. A request fetches the score
 * context from the host, is sent to the model with the recent history, and ends in an answer, or
 * in commands that are validated and then executed or proposed to the user; read tools loop back
 * to the model with their results. The busy flag admits one turn or host action at a time, and a
 * separate flag marks a waiting proposal. Host requests are numbered and watched by a timer, so a
 * reply that comes after its time is told apart from the current one.
 */
#include "products/nvk/chat/ChatController.h"

#include "core/JsonObject.h"
#include "products/music/VarToInt.h"
#include "products/nvk/Nuvik.h"
#include "products/nvk/chat/ChatMessages.h"
#include "products/nvk/commands/ArgumentCheckers.h"
#include "products/nvk/client/ServiceAddress.h"
#include "products/nvk/commands/BatchValidation.h"
#include "products/nvk/commands/GuardRails.h"
#include "products/nvk/commands/JsonLine.h"
#include "products/nvk/commands/ReadTools.h"
#include "products/nvk/commands/ScoreContext.h"
#include "products/nvk/commands/SystemPrompt.h"
#include "products/nvk/commands/ToolSchemas.h"

#include <map>

namespace nvk
{
namespace
{
// An answered request adds two entries, so this keeps roughly the last six exchanges.
constexpr int maxHistoryEntries = 12;
// Five reads per turn return data, the sixth is told to stop reading, and a seventh fails the
// turn.
constexpr int readStepsWithData = 5;
// Counted over the whole turn: the third rejected batch ends it.
constexpr int maxValidationRetries = 2;
constexpr int maxToolResultCharacters = 30000;

const juce::String displayName (Nuvik::identity.displayName);
const juce::String notedText ("Noted for improvement.");
const juce::String undoneText ("Undid the last change.");
const juce::String noResultText ("Sibelius did not report any result.");

juce::String hostSilentText()
{
    return "Sibelius did not respond. Make sure a score is open and the " + displayName + " plug-in is installed.";
}

bool isTrue (const juce::var& value)
{
    // Accepts a real boolean only; a missing property, the number 1 or the text "true" all count
    // as false.
    return value.isBool() && (bool) value;
}

juce::var roleEntry (const juce::String& role, const juce::String& content)
{
    return utils::jsonObject ({ { "role", role }, { "content", content } });
}

juce::Array<juce::var> arrayOf (const juce::var& value)
{
    if (auto* array = value.getArray())
        return *array;
    return {};
}
} // namespace

juce::String confirmationWord (const juce::String& text)
{
    // "OK!" becomes "ok" and "Do it." becomes "do it". The word tests compare whole, lower-case
    // texts, so they rely on this step.
    return text.toLowerCase().trimCharactersAtEnd (".!?,;: ");
}

bool isCancelWord (const juce::String& word)
{
    return juce::StringArray { "cancel", "no", "stop", "never mind", "nevermind" }.contains (word);
}

bool isConfirmWord (const juce::String& word)
{
    // The whole text must match: "yes please" is no confirmation, and send treats it as a new
    // request.
    return juce::StringArray { "yes", "ok", "okay", "go", "do it", "execute" }.contains (word);
}

bool containsJargon (const juce::String& text)
{
    // Identifiers from the command format that a user should not have to read. A match is merely
    // logged; the text is still shown unchanged.
    static const juce::StringArray jargon { "staffNum", "instrumentTopStaffNum", "barNumbering", "selectPassage",
                                            "runSibeliusCommand", "fullInstrumentName", "staffList", "barlineGroups",
                                            "setBarlineGroup", "betweenStaves", "moveInstrument", "otherStaffNum" };
    for (auto& word : jargon)
        if (text.contains (word))
            return true;
    return false;
}

juce::String limitToolResult (const juce::String& text)
{
    if (text.length() <= maxToolResultCharacters)
        return text;
    // The note comes on top of the limit, so a cut result is slightly longer than the limit
    // itself. It tells the model how to get the rest.
    return text.substring (0, maxToolResultCharacters) + "\n[Result truncated. Ask for fewer staves or bars at a time.]";
}

bool hasPaidPlan (const AccountStatus& status)
{
    const auto plan = status.getPlan();
    return plan != "none" && plan != "trial";
}

// The account tree is kept as a member because JUCE ties listeners to the ValueTree object they
// were added to; a temporary would take the listener with it.
ChatController::ChatController (State chatState, Preferences prefs, AccountClient& account, PostAction post,
                                juce::File usageLogFile, Timing timing)
    : state (std::move (chatState)),
      accountTree (getAccountStatus (state).getTree()),
      preferences (std::move (prefs)),
      accountClient (account),
      postAction (std::move (post)),
      turnLog (std::move (usageLogFile), preferences, std::move (timing.clock)),
      hostWatchMs (timing.hostWatchMs)
{
    accountTree.addListener (this);
}

ChatController::~ChatController()
{
    accountTree.removeListener (this);
    // Replies still under way need no cancelling here, since their callbacks hold weak references
    // and find the controller gone.
    stopTimer();
}

void ChatController::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // Reacts to sign-in wherever it is set, because it listens to the tree itself. Signing out
    // passes through here without effect.
    if (tree == accountTree && property.toString() == "signedIn" && AccountStatus (accountTree).isSignedIn())
        retireSignInPrompts (state);
}

// ---------------------------------------------------------------------------------------------
// Sending and the start of a turn

void ChatController::send (const juce::String& text)
{
    JUCE_ASSERT_MESSAGE_THREAD
    const auto typed = text.trim();
    // Text sent during a turn is dropped, not queued.
    if (typed.isEmpty() || state.isBusy())
        return;
    if (state.isAwaitingConfirmation())
    {
        // While a proposal waits, a short reply can stand for the Cancel and Execute buttons.
        const auto word = confirmationWord (typed);
        if (isCancelWord (word))
        {
            addChatMessage (state, "user", typed);
            cancelProposal();
            return;
        }
        if (isConfirmWord (word))
        {
            addChatMessage (state, "user", typed);
            confirmProposal();
            return;
        }
        // Any other text withdraws the proposal and goes on as a new request. The cancellation has
        // to come first: it writes the old request text to the history, which startTurn is about
        // to overwrite.
        cancelProposal();
    }
    startTurn (typed);
}

void ChatController::startTurn (const juce::String& text)
{
    // The message is shown before the sign-in check, so a signed-out user sees the text followed
    // by the prompt. The request is not kept for later and has to be sent again.
    addChatMessage (state, "user", text);
    if (! isSignedIn())
    {
        showSignInPrompt();
        return;
    }
    requestText = text;
    // Both counters limit a single turn and so start again with each request.
    retries = 0;
    readSteps = 0;
    turnLog.startTurn ("proxy", getPromptVersion(), text);
    // Set before the first asynchronous step; from here each way out of the turn has to clear it,
    // or the chat would refuse all further input.
    setBusy (state, true);
    getContextAction.setArgs ({});
    postHostRequest (getContextAction, false, [] (ChatController& self, const juce::var& reply) { self.onScoreContext (reply); });
}

bool ChatController::isSignedIn() const
{
    // Checks just that a token is stored. One that the service no longer accepts shows up later as
    // the error code "signed_out".
    return preferences.getDeviceToken().trim().isNotEmpty();
}

void ChatController::showSignInPrompt()
{
    // A remembered e-mail address means there was an earlier sign-in, which selects the shorter
    // wording.
    const auto text = preferences.getAccountEmail().isNotEmpty()
                          ? juce::String ("You've been signed out. Sign in to continue.")
                          : "Welcome to " + displayName + " (Beta)! Sign in with your email to get free requests and start editing your score in plain English.";
    addChatMessage (state, "info", text, { "signIn" });
}

void ChatController::promptSignInIfNeeded()
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (isSignedIn())
        return;
    // Looks at the last message alone, so reopening the window does not stack up prompts. With no
    // messages the index is -1, for which JUCE returns an invalid tree.
    const auto messages = getMessagesTree (state);
    const auto last = messages.getChild (messages.getNumChildren() - 1);
    if (last.isValid() && juce::StringArray::fromTokens (last["actions"].toString(), ",", {}).contains ("signIn"))
        return;
    showSignInPrompt();
}

void ChatController::clearConversation()
{
    // Refused during a turn, whose later steps would otherwise write into the emptied
    // conversation.
    JUCE_ASSERT_MESSAGE_THREAD
    if (state.isBusy())
        return;
    // The flag and the pending commands are cleared together, so that no confirmation can follow
    // for a proposal that is gone.
    setAwaitingConfirmation (state, false);
    pendingCommands.clear();
    history.clear();
    clearChatMessages (state);
}

// ---------------------------------------------------------------------------------------------
// Host requests: numbered, one watched at a time

int ChatController::beginHostRequest (bool mayChangeScore)
{
    // Starting a request takes over the watch from an earlier one: the older number no longer
    // matches, so a reply to it is handled as late.
    hostRequestPending = true;
    hostRequestMayChangeScore = mayChangeScore;
    startTimer (hostWatchMs);
    return ++hostRequestNumber;
}

bool ChatController::endHostRequest (int number)
{
    // Succeeds at most once per request. If request 4 timed out and 5 is running, a reply to 4
    // fails the number test; if nothing is running, it fails the pending test.
    if (! hostRequestPending || number != hostRequestNumber)
        return false;
    hostRequestPending = false;
    stopTimer();
    return true;
}

void ChatController::postHostRequest (WebSocketAction& action, bool mayChangeScore, ReplyHandler onReply, ReplyHandler onLate)
{
    const int number = beginHostRequest (mayChangeScore);
    // The callback is set before posting, so that a quick reply finds it. A late reply is dropped
    // unless the caller supplied a handler for it.
    action.setCallback ([weak = juce::WeakReference<ChatController> (this), number, onReply, onLate] (juce::var reply)
    {
        auto* self = weak.get();
        if (self == nullptr)
            return;
        if (self->endHostRequest (number))
            onReply (*self, reply);
        else if (onLate)
            onLate (*self, reply);
    });
    postAction (action);
}

void ChatController::timerCallback()
{
    // JUCE timers repeat, and the watch must fire once.
    stopTimer();
    if (! hostRequestPending)
        return;
    // The request number stays as it is; clearing the pending flag is enough to make a reply that
    // still arrives count as late.
    hostRequestPending = false;
    // The host may still carry out a batch or an undo it received; a blind retry would apply it twice.
    failTurn (hostRequestMayChangeScore ? hostSilentText() + " The change may still be applied: check the score before trying again."
                                        : hostSilentText());
}

// ---------------------------------------------------------------------------------------------
// The context and the messages sent to the model

void ChatController::onScoreContext (const juce::var& reply)
{
    if (! isTrue (reply["success"]))
    {
        const auto error = reply["error"].toString();
        failTurn (error.isNotEmpty() ? error : juce::String ("Could not read the score from Sibelius."));
        return;
    }
    // The context has to be in place first, since building the messages reads it.
    setContext (reply);
    turnLog.logContext (context);
    turnMessages = buildTurnMessages();
    requestAi();
}

void ChatController::setContext (const juce::var& newContext)
{
    context = newContext;
    labelContext (context);
}

juce::Array<juce::var> ChatController::buildTurnMessages() const
{
    // The order is system prompt, earlier exchanges, then the current request. The score context
    // goes into the last message alone and is not stored in the history, so outdated contexts are
    // not sent again.
    juce::Array<juce::var> messages { roleEntry ("system", getSystemPrompt()) };
    messages.addArray (history);
    messages.add (roleEntry ("user", "Score context:\n" + toJsonLine (buildPromptContext (context)) + "\n\nRequest: " + requestText));
    return messages;
}

void ChatController::addToHistory (const juce::String& role, const juce::String& text)
{
    history.add (roleEntry (role, text));
    // Drops the oldest entries first.
    while (history.size() > maxHistoryEntries)
        history.remove (0);
}

OpenAiConnection ChatController::makeConnection() const
{
    return { ServiceAddress::urlFor ("/api/nvk/chat"), preferences.getDeviceToken().trim(), turnLog.getTurnId() };
}

void ChatController::requestAi()
{
    // The complete message list is sent each time, including the tool calls and results gathered
    // during this turn.
    aiClient.request (makeConnection(), turnMessages, arrayOf (getToolDefinitions()),
                      [weak = juce::WeakReference<ChatController> (this)] (OpenAiReply reply)
                      {
                          if (auto* self = weak.get())
                              self->onAiReply (reply);
                      });
}

// ---------------------------------------------------------------------------------------------
// The model's replies

void ChatController::onAiReply (const OpenAiReply& reply)
{
    // Usage and account data are taken over before the reply is examined, for failed replies too:
    // the credit messages and the usage warning further on read the account client's status.
    turnLog.addUsage (reply.promptTokens, reply.cachedTokens, reply.completionTokens, music::varToInt (reply.service["lastCost"]));
    accountClient.applyAccount (reply.service);
    accountClient.applyUrls (reply.urls);
    if (! reply.ok)
    {
        // A code means that the service itself refused and has a wording of its own; otherwise the
        // error text is shown as it came.
        if (reply.errorCode.isNotEmpty())
            handleServiceError (reply);
        else
            failTurn (reply.errorText);
    }
    else if (! reply.hasToolCall)
        answer (reply);
    else if (reply.toolName != "execute_score_commands")
        handleReadTool (reply);
    else
        handleBatch (reply);
}

void ChatController::answer (const OpenAiReply& reply)
{
    const auto text = reply.content.isNotEmpty() ? reply.content : juce::String ("I'm not sure what to do with that.");
    if (containsJargon (text))
        turnLog.logEvent ("jargon");
    // The exchange enters the history once it has succeeded, so a failed turn leaves nothing there
    // for the model to read.
    addToHistory ("user", requestText);
    addToHistory ("assistant", text);
    turnLog.endTurn ("text", text, {});
    addChatMessage (state, "assistant", text);
    finishTurn();
}

void ChatController::handleReadTool (const OpenAiReply& reply)
{
    // A tool result has to name the call it answers, so without an id the loop cannot continue.
    if (reply.toolCallId.isEmpty())
    {
        failTurn ("The AI returned an invalid tool call.");
        return;
    }
    if (readSteps > readStepsWithData)
    {
        failTurn ("The assistant needed too many steps. Try a more specific request.");
        return;
    }
    if (readSteps == readStepsWithData)
    {
        // Moves the counter past the limit, so that another read after this notice is caught by
        // the test above.
        readSteps = readStepsWithData + 1;
        appendToolResult (reply, "Read limit reached. Answer now with what you already know, or call execute_score_commands.");
        requestAi();
        return;
    }
    // Counted before the tool is looked up, so unknown tools and bad arguments use up steps too
    // and cannot loop without end.
    ++readSteps;
    const auto* tool = findReadTool (reply.toolName);
    if (tool == nullptr)
    {
        turnLog.logToolCall (reply.toolName, reply.toolArgs, 0, "unknown tool");
        appendToolResult (reply, "Error: unknown tool " + quoted (reply.toolName) + ".");
        requestAi();
    }
    else if (tool->local)
    {
        // A local tool is answered at once, without a host request.
        const auto text = runLocalReadTool (reply.toolName, reply.toolArgs);
        turnLog.logToolCall (reply.toolName, reply.toolArgs, text.length(), {});
        appendToolResult (reply, text);
        requestAi();
    }
    else
        readFromHost (reply);
}

void ChatController::readFromHost (const OpenAiReply& reply)
{
    juce::String error;
    const auto argument = buildReadToolRequest (reply.toolName, reply.toolArgs, context, error);
    // Bad arguments go back to the model as a tool result, giving it a chance to correct them
    // within the remaining steps.
    if (error.isNotEmpty())
    {
        turnLog.logToolCall (reply.toolName, reply.toolArgs, 0, error);
        appendToolResult (reply, "Invalid arguments: " + error + ". Fix them and call the tool again.");
        requestAi();
        return;
    }
    readAction.setArgs (argument);
    // The reply is captured by value because the reference ends with this call, long before the
    // host answers. No late handler is given: after a timeout the turn has already failed and the
    // data has no use.
    postHostRequest (readAction, false, [reply] (ChatController& self, const juce::var& hostReply)
    {
        const auto text = formatReadResult (reply.toolName, hostReply, reply.toolArgs, self.context);
        self.turnLog.logToolCall (reply.toolName, reply.toolArgs, text.length(), {});
        self.appendToolResult (reply, text);
        self.requestAi();
    });
}

void ChatController::appendToolResult (const OpenAiReply& reply, const juce::String& text)
{
    // The chat protocol expects the assistant's message with the call directly before the tool
    // message that carries the same id, so the two are added as a pair.
    turnMessages.add (reply.assistantMessage);
    turnMessages.add (utils::jsonObject ({ { "role", "tool" }, { "tool_call_id", reply.toolCallId }, { "content", limitToolResult (text) } }));
}

void ChatController::handleBatch (const OpenAiReply& reply)
{
    auto validation = validateCommandBatch (reply.commands, context);
    if (validation.ok)
    {
        // A batch can be valid and still not fit the request. Such a hint is turned into a
        // validation error and so takes the same way back to the model.
        const auto hint = checkRequestIntent (validation.commands, reply.summary, requestText, context);
        if (hint.isNotEmpty())
        {
            validation.ok = false;
            validation.error = hint;
        }
    }
    // Logs the commands as the model sent them, together with the reason for a rejection.
    turnLog.logProposal (reply.commands, validation.ok ? juce::String() : validation.error);
    if (! validation.ok)
    {
        sendValidationRetry (reply, validation.error);
        return;
    }
    // Commands meant for the assistant itself are handled here, and the host gets only the
    // remainder. When nothing remains, the turn ends without touching the score.
    const auto rest = takeLocalCommands (validation.commands);
    if (rest.isEmpty())
    {
        addToHistory ("user", requestText);
        addToHistory ("assistant", notedText);
        // The log keeps what the model said, while the chat shows the fixed note.
        juce::StringArray said { reply.summary, reply.content };
        said.removeEmptyStrings (true);
        turnLog.endTurn ("text", said.isEmpty() ? notedText : said.joinIntoString ("\n"), {});
        addChatMessage (state, "assistant", notedText);
        finishTurn();
        return;
    }
    // Some batches need consent whatever the preference says. The preference adds those that
    // change the score, so commands that leave it alone run without asking.
    const bool always = needsConfirmation (rest);
    if (always || (preferences.getConfirmBeforeExecute() && changesScore (rest)))
        propose (rest, reply.summary, always);
    else
        execute (rest, reply.summary);
}

bool ChatController::sendValidationRetry (const OpenAiReply& reply, const juce::String& error)
{
    // When the retries are used up, or there is no call id to answer, the validation error itself
    // is shown to the user.
    if (retries >= maxValidationRetries || reply.toolCallId.isEmpty())
    {
        failTurn (error);
        return false;
    }
    ++retries;
    // The bar count is repeated to help the model correct bar numbers out of range.
    appendToolResult (reply, "Validation failed: " + error + " The score has " + juce::String (music::varToInt (context["barCount"]))
                                 + " bars. Nothing was changed. Fix the commands and call the tool again. "
                                   "Ask the user a short question only if their intent is genuinely unclear.");
    requestAi();
    return true;
}

juce::Array<juce::var> ChatController::takeLocalCommands (const juce::Array<juce::var>& commands)
{
    juce::Array<juce::var> rest;
    bool noted = false;
    for (auto& command : commands)
    {
        if (! isLocalCommand (command))
        {
            rest.add (command);
            continue;
        }
        // A local command of any other type is taken out without further action.
        if (command["type"].toString() == "noteFeedback")
        {
            turnLog.logFeedback (command["text"].toString(), requestText);
            noted = true;
        }
    }
    // With nothing left over, handleBatch shows this note itself; adding it here as well would
    // show it twice.
    if (noted && ! rest.isEmpty())
        addChatMessage (state, "info", notedText);
    return rest;
}

juce::String ChatController::describeCommands (const juce::Array<juce::var>& commands) const
{
    juce::StringArray lines;
    for (auto& command : commands)
        lines.add ("- " + describeCommand (command, context));
    return lines.joinIntoString ("\n");
}

void ChatController::propose (const juce::Array<juce::var>& commands, const juce::String& summary, bool always)
{
    // Kept until the user decides; the turn itself ends here, so the wait does not count as busy.
    pendingCommands = commands;
    proposalSummary = summary;
    if (containsJargon (summary))
        turnLog.logEvent ("jargon");
    turnLog.endTurn ("proposed", summary, {});
    const auto list = describeCommands (commands);
    // Where confirmation is compulsory, the text is built from the commands themselves and leaves
    // out the model's summary.
    const auto text = always ? "This will:\n" + list : summary + "\n" + list;
    addChatMessage (state, "proposal", text + "\nPress Execute to apply, or Cancel.");
    // Set before finishTurn clears the busy flag, so isIdle is not true in between and a late
    // reply cannot replace the context this proposal was checked against.
    setAwaitingConfirmation (state, true);
    finishTurn();
}

// ---------------------------------------------------------------------------------------------
// Confirmation, execution and undo

void ChatController::confirmProposal()
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (! state.isAwaitingConfirmation() || state.isBusy())
        return;
    setAwaitingConfirmation (state, false);
    setBusy (state, true);
    // Copied out first, because the member is cleared before the commands are run.
    const auto commands = pendingCommands;
    pendingCommands.clear();
    execute (commands, proposalSummary);
}

void ChatController::cancelProposal()
{
    // Callers need not check for a proposal, since nothing happens without one. The busy flag is
    // left alone because the proposal's turn has already ended.
    JUCE_ASSERT_MESSAGE_THREAD
    if (! state.isAwaitingConfirmation())
        return;
    setAwaitingConfirmation (state, false);
    pendingCommands.clear();
    turnLog.logCancelled();
    // The request and its cancellation are recorded, so the model knows in later turns that the
    // change was not made.
    addToHistory ("user", requestText);
    addToHistory ("assistant", proposalSummary + " (cancelled by the user)");
    addChatMessage (state, "info", "Cancelled.");
}

void ChatController::execute (const juce::Array<juce::var>& commands, const juce::String& summary)
{
    // Expects the busy flag to be set already, by startTurn or by confirmProposal; onExecuteResult
    // clears it.
    makeExecutePayload (executeAction, commands);
    postHostRequest (
        executeAction, true,
        [summary] (ChatController& self, const juce::var& reply) { self.onExecuteResult (reply, summary); },
        [turnId = turnLog.getTurnId()] (ChatController& self, const juce::var& reply) { self.onLateExecuteResult (reply, turnId); });
}

ChatController::ExecutionReport ChatController::readExecutionReply (const juce::var& reply, bool takeContext)
{
    ExecutionReport report;
    juce::String staffText, barlineText;
    if (takeContext && reply["context"].isObject())
    {
        // Copying a var that holds an object copies a reference, and setContext points the member
        // at a new object, so the old one stays available for comparison.
        const auto old = context;
        setContext (reply["context"]);
        staffText = describeStaffChanges (old, context);
        barlineText = describeBarlineChanges (old, context);
    }
    report.results = arrayOf (reply["results"]);
    for (auto& result : report.results)
    {
        const bool succeeded = isTrue (result["success"]);
        // One failed command marks the whole report, while the lines still tell which commands
        // succeeded.
        report.failed = report.failed || ! succeeded;
        report.lines.add (succeeded ? result["summary"].toString() : "Failed: " + result["error"].toString());
    }
    // Tested before the staff and barline lines are added, so these cannot hide that the host
    // reported no result.
    if (report.lines.isEmpty())
    {
        report.lines.add (noResultText);
        report.failed = true;
    }
    if (staffText.isNotEmpty())
    {
        report.lines.add (staffText);
        report.results.add (utils::jsonObject ({ { "type", "staffChanges" }, { "success", true }, { "summary", staffText } }));
    }
    if (barlineText.isNotEmpty())
    {
        // The user sees one line about the layout, with staff changes taking precedence; the
        // results for the log receive both.
        if (staffText.isEmpty())
            report.lines.add (barlineText);
        report.results.add (utils::jsonObject ({ { "type", "barlineChanges" }, { "success", true }, { "summary", barlineText } }));
    }
    return report;
}

void ChatController::onExecuteResult (const juce::var& reply, const juce::String& summary)
{
    const auto report = readExecutionReply (reply, true);
    turnLog.logExecuted (report.results);
    const auto text = report.lines.joinIntoString ("\n");
    addToHistory ("user", requestText);
    // Failures go into the history as well, so that a follow-up request can refer to them.
    addToHistory ("assistant", summary + "\nResult:\n" + text);
    addChatMessage (state, report.failed ? "error" : "assistant", text);
    finishTurn();
}

// The context is taken over only when idle, because a running turn or a waiting proposal was built
// on the present one. The busy flag is not touched, as it may belong to a newer turn.
void ChatController::onLateExecuteResult (const juce::var& reply, const juce::String& executedTurnId)
{
    // The turn already failed on the watch; the user must still learn what the host did.
    const auto report = readExecutionReply (reply, isIdle());
    turnLog.logExecutedLate (executedTurnId, report.results);
    addChatMessage (state, "info", report.lines.joinIntoString ("\n"));
}

void ChatController::undo()
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (state.isBusy())
        return;
    // A waiting proposal was made for the score as it stands before the undo, so it is withdrawn
    // first.
    cancelProposal();
    setBusy (state, true);
    undoAction.setArgs ({});
    postHostRequest (
        undoAction, true,
        [] (ChatController& self, const juce::var& reply) { self.onUndoResult (reply, false); },
        [] (ChatController& self, const juce::var& reply) { self.onUndoResult (reply, true); });
}

void ChatController::onUndoResult (const juce::var& reply, bool late)
{
    // A late reply must not replace the context under a newer turn or proposal.
    if (reply["context"].isObject() && (! late || isIdle()))
        setContext (reply["context"]);
    // Only an undo the host confirms is one: it refuses when the assistant's last batch is no
    // longer the score's last change, and a reply of any other shape undid nothing we know of.
    if (! isTrue (reply["success"]))
    {
        const auto error = reply["error"].toString();
        addChatMessage (state, "error", error.isNotEmpty() ? error : noResultText);
        // After a timeout the flag was already cleared, and by now it may belong to another turn.
        if (! late)
            setBusy (state, false);
        return;
    }
    // Feedback is offered when the log reports that it marked a turn as undone.
    const auto actions = turnLog.logUndone() ? juce::StringArray { "feedback" } : juce::StringArray();
    addToHistory ("assistant", "(The user undid the last change.)");
    addChatMessage (state, "info", undoneText, actions);
    if (! late)
        setBusy (state, false);
}

bool ChatController::isIdle() const
{
    return ! state.isBusy() && ! state.isAwaitingConfirmation();
}

// ---------------------------------------------------------------------------------------------
// The end of a turn, service errors and feedback

void ChatController::failTurn (const juce::String& text, const juce::StringArray& actions)
{
    // Leaves the history unchanged and skips the usage warning, unlike a turn that ends through
    // finishTurn.
    turnLog.endTurn ("failed", text, {});
    addChatMessage (state, "error", text, actions);
    setBusy (state, false);
}

void ChatController::finishTurn()
{
    // Called after the turn's own message was added, so a warning about credits appears below it.
    setBusy (state, false);
    const auto warning = accountClient.usageWarning();
    if (warning.isNotEmpty())
        addChatMessage (state, "info", warning, creditActions());
}

juce::StringArray ChatController::creditActions() const
{
    juce::StringArray actions { "upgrade" };
    // Buying extra credits is offered only on top of a paid plan.
    if (hasPaidPlan (accountClient.getStatus()))
        actions.add ("topup");
    return actions;
}

void ChatController::handleServiceError (const OpenAiReply& reply)
{
    const auto& code = reply.errorCode;
    // Running out of credits is shown as information with ways to continue, not as an error, so
    // this branch ends the turn itself instead of calling failTurn.
    if (code == "no_credits")
    {
        const auto text = "You have no " + displayName + " credits left. "
                          + (hasPaidPlan (accountClient.getStatus()) ? "Upgrade your plan or buy more credits to keep going."
                                                                      : "Choose a plan to keep going.");
        turnLog.endTurn ("failed", reply.errorText, {});
        addChatMessage (state, "info", text, creditActions());
        setBusy (state, false);
        return;
    }
    if (code == "signed_out")
    {
        accountClient.handleSignedOut();
        failTurn ("You've been signed out.", { "signIn" });
        return;
    }
    static const std::map<juce::String, juce::String> texts {
        { "too_large", "This request is too large. Try a smaller passage." },
        { "upgrade_required", "Please update Orvanta Tools." },
        { "rate_limited", "Too many requests, wait a moment." },
        { "ai_unavailable", "The AI service didn't answer. Try again." },
        { "ai_busy", "The AI service is busy. Try again in a moment." },
        { "unavailable", displayName + " is temporarily unavailable." },
        { "not_configured", displayName + " is temporarily unavailable." },
    };
    // A code missing from the table falls back to the text the service sent.
    const auto known = texts.find (code);
    failTurn (known != texts.end() ? known->second : reply.errorText,
              code == "upgrade_required" ? juce::StringArray { "update" } : juce::StringArray());
}

FeedbackDraft ChatController::lastTurnDraft() const
{
    JUCE_ASSERT_MESSAGE_THREAD
    return makeFeedbackDraft (turnLog.getLastTurn());
}

void ChatController::submitFeedback (const FeedbackDraft& draft, const juce::String& expected, bool includeTechnicalDetails,
                                     bool anonymous, FeedbackDone done)
{
    JUCE_ASSERT_MESSAGE_THREAD
    const auto payload = makeFeedbackPayload (draft, expected, includeTechnicalDetails, anonymous);
    // The turn id and the payload are captured by value: another turn may begin while the feedback
    // is on its way, and the log must record what was sent.
    accountClient.sendFeedback (draft.turnId, payload,
                                [weak = juce::WeakReference<ChatController> (this), turnId = draft.turnId, payload, done] (bool sent, juce::String text)
                                {
                                    auto* self = weak.get();
                                    if (self == nullptr)
                                        return;
                                    // Logged whether or not sending worked, with the outcome
                                    // noted, before the caller is told. If the controller is gone,
                                    // neither happens.
                                    self->turnLog.logFeedbackRequest (turnId, payload["request"].toString(), payload["actual"].toString(),
                                                                      payload["expected"].toString(), sent);
                                    if (done)
                                        done (sent, text);
                                });
}
} // namespace nvk
