#pragma once

#include "products/nvk/client/Preferences.h"

#include <functional>

namespace nvk
{
/** The assistant's local usage log: one JSON object per line describing each turn and the
    events after it, appended to a file beside the preferences while "logUsage" is on. The last
    closed turn's record stays in memory either way, for feedback reports. Message thread only. */
class TurnLog
{
public:
    using Clock = std::function<juce::Time()>;

    static constexpr const char* fileName = "nvk-usage-log.jsonl";
    /** A log larger than this moves to the backup ("<name>.1") before the next line. */
    static constexpr juce::int64 rotateAboveBytes = 5 * 1024 * 1024;
    /** An undo later than this after its execution is not logged. */
    static constexpr double undoWindowSeconds = 60.0;

    /** The clock is the current time unless one is given. */
    TurnLog (juce::File file, Preferences preferences, Clock clock = {});

    void startTurn (const juce::String& model, const juce::String& promptVersion, const juce::String& request);
    void logContext (const juce::var& scoreContext);
    void logProposal (const juce::var& commands, const juce::String& validationError);
    void logToolCall (const juce::String& toolName, const juce::var& args, int resultChars, const juce::String& error);
    void addUsage (int promptTokens, int cachedTokens, int completionTokens, int credits);
    /** Marks the open turn with a member of that name set to true (for example "jargon"). */
    void logEvent (const juce::String& name);
    void endTurn (const juce::String& outcome, const juce::String& detail, const juce::var& results);

    void logExecuted (const juce::var& results);
    /** Records results that arrive for a turn after it was closed otherwise (a batch the host
        applied after the kit stopped waiting for it). */
    void logExecutedLate (const juce::String& executedTurnId, const juce::var& results);
    void logCancelled();
    /** True when the undo came within the window after the last execution. */
    bool logUndone();
    void logFeedback (const juce::String& text, const juce::String& request);
    void logFeedbackRequest (const juce::String& reportTurnId, const juce::String& request,
                             const juce::String& actual, const juce::String& expected, bool uploaded);

    const juce::String& getTurnId() const noexcept { return turnId; }
    const juce::var& getLastTurn() const noexcept { return lastTurn; }
    bool isTurnOpen() const noexcept { return open; }
    const juce::File& getFile() const noexcept { return file; }

private:
    void appendLine (const juce::var& record);
    juce::var makeEventHeader (const juce::String& event, const juce::String& id) const;
    void setTurnField (const juce::String& id, const juce::Identifier& name, const juce::var& value);
    void markExecuted (const juce::String& executedTurnId);
    juce::Time now() const;

    juce::File file;
    Preferences preferences;
    Clock clock;

    juce::String turnId;
    juce::var current, lastTurn;
    juce::Array<juce::var> attempts, readSteps;
    juce::int64 calls = 0, promptTokens = 0, cachedTokens = 0, completionTokens = 0, credits = 0;
    bool open = false;
    juce::String lastExecutedTurnId;
    juce::int64 lastExecutedTime = 0;
};
} // namespace nvk
