/*
 * Collects one assistant turn in memory and writes it as a JSON line when the turn closes.
 * startTurn() opens a record, the calls during the turn add to it or to the running lists and
 * sums, and endTurn() joins them, keeps a copy as lastTurn and appends the line. What happens
 * afterwards, such as an undo or feedback, gets a line of its own with the turn's id. Late
 * results, a cancel and an undo are also set on lastTurn while its id still matches.
 */
#include "products/nvk/client/TurnLog.h"

#include "platform/FileWriting.h"
#include "products/nvk/commands/JsonLine.h"
#include "products/nvk/commands/ScoreContext.h"

#include <cstring>

#include <juce_events/juce_events.h>

namespace nvk
{
TurnLog::TurnLog (juce::File logFile, Preferences prefs, Clock turnClock)
    : file (std::move (logFile)), preferences (std::move (prefs)), clock (std::move (turnClock))
{
}

juce::Time TurnLog::now() const
{
    return clock ? clock() : juce::Time::getCurrentTime();
}

// The record must hold a DynamicObject, as those from makeEventHeader() do; the pointer is not
// checked here.
static juce::DynamicObject& membersOf (juce::var& record)
{
    return *record.getDynamicObject();
}

juce::var TurnLog::makeEventHeader (const juce::String& event, const juce::String& id) const
{
    // The returned var takes the object over by reference count, so nothing deletes it by hand.
    auto* header = new juce::DynamicObject();
    header->setProperty ("event", event);
    header->setProperty ("turnId", id);
    header->setProperty ("time", now().toISO8601 (true));
    return header;
}

void TurnLog::startTurn (const juce::String& model, const juce::String& promptVersion, const juce::String& request)
{
    // A turn still open is closed as abandoned first, while turnId, the lists and the sums still
    // belong to it.
    JUCE_ASSERT_MESSAGE_THREAD
    if (open)
        endTurn ("abandoned", {}, {});
    turnId = juce::Uuid().toString();
    attempts.clear();
    readSteps.clear();
    calls = promptTokens = cachedTokens = completionTokens = credits = 0;
    open = true;
    current = makeEventHeader ("turn", turnId);
    auto& turn = membersOf (current);
    turn.setProperty ("model", model);
    turn.setProperty ("promptVersion", promptVersion);
    turn.setProperty ("request", request.trim());
}

void TurnLog::logContext (const juce::var& scoreContext)
{
    if (open)
        membersOf (current).setProperty ("context", summarizeContextForLog (scoreContext));
}

void TurnLog::logProposal (const juce::var& commands, const juce::String& validationError)
{
    if (! open)
        return;
    auto* attempt = new juce::DynamicObject();
    attempt->setProperty ("commands", commands);
    if (validationError.isNotEmpty())
        attempt->setProperty ("validationError", validationError);
    attempts.add (attempt);
}

void TurnLog::logToolCall (const juce::String& toolName, const juce::var& args, int resultChars, const juce::String& error)
{
    if (! open)
        return;
    auto* step = new juce::DynamicObject();
    step->setProperty ("tool", toolName);
    step->setProperty ("args", args);
    step->setProperty ("resultChars", resultChars);
    if (error.isNotEmpty())
        step->setProperty ("error", error);
    readSteps.add (step);
}

void TurnLog::addUsage (int prompt, int cached, int completion, int cost)
{
    if (! open)
        return;
    ++calls;
    promptTokens += prompt;
    cachedTokens += cached;
    completionTokens += completion;
    credits += cost;
}

// The name shares the record with the fixed members, so a name such as "model" would overwrite
// that member.
void TurnLog::logEvent (const juce::String& name)
{
    if (open && name.isNotEmpty())
        membersOf (current).setProperty (name, true);
}

void TurnLog::endTurn (const juce::String& outcome, const juce::String& detail, const juce::var& results)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (! open)
        return;
    open = false;
    auto& turn = membersOf (current);
    turn.setProperty ("outcome", outcome);
    if (detail.isNotEmpty())
        turn.setProperty ("detail", detail);
    turn.setProperty ("attempts", attempts);
    // The first proposal is no retry: three attempts give 2, and no attempt gives 0 rather than
    // -1.
    turn.setProperty ("retries", juce::jmax (0, attempts.size() - 1));
    if (! readSteps.isEmpty())
        turn.setProperty ("readSteps", readSteps);
    turn.setProperty ("calls", calls);
    turn.setProperty ("promptTokens", promptTokens);
    turn.setProperty ("cachedTokens", cachedTokens);
    turn.setProperty ("completionTokens", completionTokens);
    turn.setProperty ("credits", credits);
    if (! results.isVoid())
        turn.setProperty ("results", results);
    // A deep copy, so what setTurnField() adds later stays out of the record in current.
    lastTurn = current.clone();
    appendLine (current);
    if (outcome == "executed")
        markExecuted (turnId);
}

void TurnLog::markExecuted (const juce::String& executedTurnId)
{
    lastExecutedTurnId = executedTurnId;
    lastExecutedTime = now().toMilliseconds();
}

void TurnLog::logExecuted (const juce::var& results)
{
    // Results for an open turn close it and go into its own line; after that they become a
    // separate "executed" line.
    if (open)
    {
        endTurn ("executed", {}, results);
        return;
    }
    logExecutedLate (turnId, results);
}

void TurnLog::logExecutedLate (const juce::String& executedTurnId, const juce::var& results)
{
    auto line = makeEventHeader ("executed", executedTurnId);
    membersOf (line).setProperty ("results", results);
    appendLine (line);
    // Changes nothing when another turn has closed since, but the line above still names the right
    // turn.
    setTurnField (executedTurnId, "results", results);
    markExecuted (executedTurnId);
}

// The mark reaches lastTurn only once the turn has closed; before that lastTurn is an earlier turn
// or void, and only the line is written.
void TurnLog::logCancelled()
{
    appendLine (makeEventHeader ("cancelled", turnId));
    setTurnField (turnId, "cancelled", true);
}

bool TurnLog::logUndone()
{
    if (lastExecutedTurnId.isEmpty())
        return false;
    const double seconds = (double) (now().toMilliseconds() - lastExecutedTime) / 1000.0;
    // The limit itself still counts: 60000 ms gives 60.0 and is logged, 60001 ms is not.
    const bool withinWindow = seconds <= undoWindowSeconds;
    if (withinWindow)
    {
        auto line = makeEventHeader ("undone", lastExecutedTurnId);
        membersOf (line).setProperty ("secondsAfterExecute", seconds);
        appendLine (line);
        setTurnField (lastExecutedTurnId, "undone", true);
    }
    // Forgotten in both cases, so a second undo returns false until another execution is recorded.
    lastExecutedTurnId.clear();
    return withinWindow;
}

void TurnLog::logFeedback (const juce::String& text, const juce::String& request)
{
    auto line = makeEventHeader ("feedback", turnId);
    membersOf (line).setProperty ("text", text);
    membersOf (line).setProperty ("request", request);
    appendLine (line);
}

void TurnLog::logFeedbackRequest (const juce::String& reportTurnId, const juce::String& request,
                                  const juce::String& actual, const juce::String& expected, bool uploaded)
{
    auto line = makeEventHeader ("feedbackRequest", reportTurnId);
    auto& members = membersOf (line);
    members.setProperty ("request", request);
    members.setProperty ("actual", actual);
    members.setProperty ("expected", expected);
    members.setProperty ("uploaded", uploaded);
    appendLine (line);
}

void TurnLog::setTurnField (const juce::String& id, const juce::Identifier& name, const juce::var& value)
{
    // lastTurn is void until the first turn closes, and the null test comes first so that nothing
    // is looked up in it then.
    if (auto* turn = lastTurn.getDynamicObject(); turn != nullptr && id.isNotEmpty() && lastTurn["turnId"].toString() == id)
        turn->setProperty (name, value);
}

void TurnLog::appendLine (const juce::var& record)
{
    // Read for each line through the shared preferences tree, so switching the log on or off takes
    // effect at the next line.
    if (! preferences.getLogUsage())
        return;
    if (! file.getParentDirectory().createDirectory())
        return;
    // Measured before the new line is added, so the file can pass 5242880 bytes by that one line.
    // The old backup is deleted first, which leaves one earlier log at most.
    if (file.getSize() > rotateAboveBytes)
    {
        const auto backup = file.getSiblingFile (file.getFileName() + ".1");
        backup.deleteFile();
        file.moveFileTo (backup);
    }
    const auto line = toJsonLine (record) + "\n";
    // The pointer belongs to line, which must stay alive until the write is done; strlen counts
    // bytes, where the string's length would count characters.
    const auto* utf8 = line.toRawUTF8();
    platform::appendToFile (file, utf8, std::strlen (utf8), true);
}
} // namespace nvk
