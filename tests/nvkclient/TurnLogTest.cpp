/*
 * Checks the usage log that TurnLog writes as one JSON object per line, by reading the file back
 * from a temporary folder. The log gets its time from a lambda over the fixture's now, so advance
 * moves the clock without any waiting. A turn collects its data in memory and becomes a single
 * line when it ends, while later happenings such as an undo add lines of their own. The tests also
 * cover getLastTurn, rotation by size, the logging preference and the file's permissions.
 */
#include "TestSupport.h"

#include "products/nvk/client/TurnLog.h"
#include "products/nvk/commands/JsonLine.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace nvk::test
{
namespace
{
class TurnLogTest : public ::testing::Test
{
protected:
    // Cleaning up in the destructor removes the folder even when a fatal assertion has cut the
    // test short.
    ~TurnLogTest() override { folder.deleteRecursively(); }

    // The clock lambda captures this fixture, so a log must not outlive it. Each call gives a
    // fresh log with no turn behind it, on the same file.
    TurnLog makeLog() { return TurnLog (logFile, preferences, [this] { return now; }); }

    // Reads the file anew on every call, so it shows what has been written so far. A missing file
    // gives an empty list.
    juce::StringArray lines() const
    {
        juce::StringArray list;
        list.addLines (logFile.loadFileAsString());
        list.removeEmptyStrings();
        return list;
    }

    juce::var line (int index) const { return juce::JSON::parse (lines()[index]); }

    // Lists the names in the order of the JSON text, which makes the comparisons below sensitive
    // to member order. A record that is no object gives an empty list.
    static juce::StringArray membersOf (const juce::var& record)
    {
        juce::StringArray names;
        if (auto* object = record.getDynamicObject())
            for (auto& property : object->getProperties())
                names.add (property.name.toString());
        return names;
    }

    static juce::var context()
    {
        return juce::JSON::parse ("{\"success\":true,\"title\":\"T\",\"barCount\":4,\"staves\":[]}");
    }

    void advance (double seconds) { now = now + juce::RelativeTime::seconds (seconds); }

    // Must be declared before logFile, which is built from it. The Preferences/Nuvik folders below
    // it are not created here, so a test can tell whether the log made them.
    juce::File folder = ov::test::makeUniqueTempFolder ("nvk-turnlog");
    juce::File logFile = folder.getChildFile ("Preferences/Nuvik").getChildFile (TurnLog::fileName);
    Preferences preferences;
    // juce::Time counts months from 0, so 9 is October. The final true makes it local time.
    juce::Time now { 2026, 9, 7, 14, 3, 22, 519, true };
};
} // namespace

TEST_F (TurnLogTest, WritesEveryLineKindWithItsMembersInOrder)
{
    auto log = makeLog();
    // The surrounding spaces are deliberate: the logged request is expected without them.
    log.startTurn ("proxy", "0a1b2c3d", "  delete bars 2 to 3 ");
    log.logContext (context());
    // Two rejected proposals and an accepted one give 3 attempts and 2 retries. The accepted one
    // has no validationError member.
    log.logProposal (juce::JSON::parse ("[{\"type\":\"deleteBars\"}]"), "Command 1 (deleteBars): fromBar is missing.");
    log.logProposal (juce::JSON::parse ("[{\"type\":\"deleteBars\",\"fromBar\":9}]"), "Command 1 (deleteBars): bar 9 does not exist.");
    log.logProposal (juce::JSON::parse ("[{\"type\":\"deleteBars\",\"fromBar\":2}]"), {});
    log.logToolCall ("getNotes", juce::JSON::parse ("{\"staff\":1}"), 240, {});
    log.logToolCall ("getSignatures", juce::JSON::parse ("{}"), 0, "The score is closed.");
    // Usage adds up over the calls of a turn: 100+150=250 prompt, 40+60=100 cached and 10+12=22
    // completion tokens, 2+3=5 credits, in 2 calls.
    log.addUsage (100, 40, 10, 2);
    log.addUsage (150, 60, 12, 3);
    log.logEvent ("jargon");
    // Moves the clock between start and end, so the check on the turn's time can tell which of the
    // two was logged.
    advance (1.5);
    log.endTurn ("proposed", "Waiting for confirmation.", {});
    const auto turnId = log.getTurnId();
    log.logExecuted (juce::JSON::parse ("[{\"type\":\"deleteBars\",\"success\":true}]"));
    // The undo is timed from the execution, not from the start of the turn, so secondsAfterExecute
    // is 20.5 and not 22.
    advance (20.5);
    EXPECT_TRUE (log.logUndone());
    // One execution can be undone once; the second call reports false and adds no line, as the
    // line count below confirms.
    EXPECT_FALSE (log.logUndone());
    log.logCancelled();
    log.logFeedback ("The user meant printed bars.", "delete bars 2 to 3");
    // This event carries the id passed in, not the id of the current turn.
    log.logFeedbackRequest ("turn-x", "delete bars 2 to 3", "bars 3-4 went", "bars 2-3 gone", false);

    struct Expected
    {
        const char* event;
        const char* turnId;   // empty: the turn's own id
        juce::StringArray members;
    };
    const Expected expected[] = {
        { "turn", "", { "event", "turnId", "time", "model", "promptVersion", "request", "context", "jargon", "outcome", "detail",
                        "attempts", "retries", "readSteps", "calls", "promptTokens", "cachedTokens", "completionTokens", "credits" } },
        { "executed", "", { "event", "turnId", "time", "results" } },
        { "undone", "", { "event", "turnId", "time", "secondsAfterExecute" } },
        { "cancelled", "", { "event", "turnId", "time" } },
        { "feedback", "", { "event", "turnId", "time", "text", "request" } },
        { "feedbackRequest", "turn-x", { "event", "turnId", "time", "request", "actual", "expected", "uploaded" } },
    };
    // Fatal on a mismatch, because the loop below reads one line for each expected entry.
    ASSERT_EQ (lines().size(), (int) std::size (expected));
    for (int i = 0; i < (int) std::size (expected); ++i)
    {
        SCOPED_TRACE (expected[i].event);
        const auto record = line (i);
        EXPECT_EQ (membersOf (record), expected[i].members);
        EXPECT_EQ (record["event"].toString(), expected[i].event);
        EXPECT_EQ (record["turnId"].toString(), juce::String (expected[i].turnId).isEmpty() ? turnId : juce::String (expected[i].turnId));
    }

    const auto turn = line (0);
    EXPECT_TRUE (turnId.length() == 32 && turnId.containsOnly ("0123456789abcdef"));
    EXPECT_EQ (turn["time"].toString(), juce::Time (2026, 9, 7, 14, 3, 22, 519, true).toISO8601 (true)); // when the turn started
    EXPECT_EQ (turn["request"].toString(), "delete bars 2 to 3");
    EXPECT_EQ (turn["retries"], juce::var (2));
    EXPECT_EQ (turn["attempts"].size(), 3);
    EXPECT_EQ (membersOf (turn["attempts"][0]), juce::StringArray ({ "commands", "validationError" }));
    EXPECT_EQ (membersOf (turn["attempts"][2]), juce::StringArray ({ "commands" }));
    EXPECT_EQ (toJsonLine (turn["readSteps"]),
               "[{\"tool\":\"getNotes\",\"args\":{\"staff\":1},\"resultChars\":240},"
               "{\"tool\":\"getSignatures\",\"args\":{},\"resultChars\":0,\"error\":\"The score is closed.\"}]");
    EXPECT_EQ (toJsonLine (juce::Array<juce::var> { turn["calls"], turn["promptTokens"], turn["cachedTokens"], turn["completionTokens"], turn["credits"] }),
               "[2,250,100,22,5]");
    EXPECT_EQ (turn["outcome"].toString(), "proposed");
    // Compared as raw text to pin how the number is written, and that it is the last member of its
    // line.
    EXPECT_EQ (lines()[2].fromFirstOccurrenceOf ("\"secondsAfterExecute\":", false, false), "20.5}");

    // The turn's line was written before the results, undo and cancel came in, but the copy in
    // memory takes them on.
    const auto last = log.getLastTurn();
    EXPECT_EQ (toJsonLine (last["results"]), "[{\"type\":\"deleteBars\",\"success\":true}]");
    EXPECT_EQ (last["undone"], juce::var (true));
    EXPECT_EQ (last["cancelled"], juce::var (true));
}

TEST_F (TurnLogTest, TimesCarryMillisecondsAndTheUtcOffset)
{
    auto log = makeLog();
    log.startTurn ("proxy", "0a1b2c3d", "x");
    log.endTurn ("text", {}, {});
    const auto time = line (0)["time"].toString();
    // The date takes 10 characters, the T one and the time with milliseconds 12, so the offset
    // starts at index 23. It depends on the machine's time zone, hence the check on its form
    // alone: "Z", or a sign with hours and minutes such as +02:00.
    const auto offset = time.substring (23);
    EXPECT_TRUE (time.substring (0, 23).matchesWildcard ("2026-10-07T14:03:22.519", false)) << time;
    EXPECT_TRUE (offset == "Z" || (offset.length() == 6 && offset.containsOnly ("+-0123456789:") && offset[3] == ':')) << time;
}

TEST_F (TurnLogTest, AnOpenTurnIsAbandonedByTheNextAndOptionalMembersStayOut)
{
    auto log = makeLog();
    log.startTurn ("proxy", "0a1b2c3d", "first");
    const auto firstId = log.getTurnId();
    log.startTurn ("proxy", "0a1b2c3d", "second");
    EXPECT_NE (log.getTurnId(), firstId);
    EXPECT_TRUE (log.isTurnOpen());

    // The second turn is still open and has written nothing, so the one line is the first turn's.
    // It has no context, detail or readSteps, but attempts stays in as an empty array.
    ASSERT_EQ (lines().size(), 1);
    const auto abandoned = line (0);
    EXPECT_EQ (abandoned["turnId"].toString(), firstId);
    EXPECT_EQ (abandoned["outcome"].toString(), "abandoned");
    EXPECT_EQ (membersOf (abandoned), juce::StringArray ({ "event", "turnId", "time", "model", "promptVersion", "request", "outcome", "attempts",
                                                           "retries", "calls", "promptTokens", "cachedTokens", "completionTokens", "credits" }));
    EXPECT_EQ (toJsonLine (abandoned["attempts"]), "[]");
    EXPECT_EQ (abandoned["retries"], juce::var (0));
}

// The limit is inclusive: 60.0 seconds still counts, 61.0 does not. A refused undo leaves both the
// file and the last turn unchanged.
TEST_F (TurnLogTest, UndoIsLoggedOnlyWithinSixtySecondsOfTheExecution)
{
    struct Case
    {
        double seconds;
        bool logged;
    };
    for (const auto& c : { Case { 20.5, true }, Case { 60.0, true }, Case { 61.0, false } })
    {
        SCOPED_TRACE (c.seconds);
        // The cases share one file, so it is removed to make each line count start from zero.
        logFile.deleteFile();
        auto log = makeLog();
        EXPECT_FALSE (log.logUndone()); // nothing executed yet
        log.startTurn ("proxy", "0a1b2c3d", "delete bar 2");
        // Results passed to endTurn mark the turn as executed at that moment, without a separate
        // "executed" line. The file therefore holds 1 line, or 2 with the undo.
        log.endTurn ("executed", {}, juce::JSON::parse ("[{\"success\":true}]"));
        advance (c.seconds);
        EXPECT_EQ (log.logUndone(), c.logged);
        EXPECT_EQ (lines().size(), c.logged ? 2 : 1);
        EXPECT_EQ (log.getLastTurn()["undone"], c.logged ? juce::var (true) : juce::var());
    }
}

TEST_F (TurnLogTest, WithLoggingOffNothingIsWrittenYetTheLastTurnIsKept)
{
    preferences.setLogUsage (false);
    auto log = makeLog();
    log.startTurn ("proxy", "0a1b2c3d", "make it louder");
    log.logContext (context());
    log.endTurn ("failed", "The score is closed.", {});
    log.logCancelled();
    EXPECT_FALSE (logFile.exists());
    // With logging off not even the folder for the log may appear.
    EXPECT_FALSE (logFile.getParentDirectory().exists());
    EXPECT_EQ (log.getLastTurn()["request"].toString(), "make it louder");
    EXPECT_EQ (log.getLastTurn()["detail"].toString(), "The score is closed.");
    EXPECT_EQ (log.getLastTurn()["cancelled"], juce::var (true));
}

// The limit is 5 * 1024 * 1024 = 5242880 bytes. A file of exactly that size is still appended to,
// and one byte more moves it to the ".1" backup.
TEST_F (TurnLogTest, RotatesOnlyAFileLargerThanFiveMebibytes)
{
    struct Case
    {
        juce::int64 size;
        bool rotated;
    };
    for (const auto& c : { Case { 5242880, false }, Case { 5242881, true } })
    {
        SCOPED_TRACE (c.size);
        const auto backup = logFile.getSiblingFile (juce::String (TurnLog::fileName) + ".1");
        ASSERT_TRUE (logFile.getParentDirectory().createDirectory());
        // An older backup is put in place to show that rotation replaces it and that a plain
        // append leaves it alone.
        ASSERT_TRUE (backup.replaceWithText ("old backup\n"));
        juce::MemoryBlock filler ((size_t) c.size, true);
        ASSERT_TRUE (logFile.replaceWithData (filler.getData(), filler.getSize()));

        auto log = makeLog();
        log.logCancelled();
        // The line's opening, 20 characters, serves as a lower bound for the growth, since its id
        // and time follow. The file must end up larger than 5242880 + 20 bytes.
        const auto appended = juce::String ("{\"event\":\"cancelled\"").length();
        if (c.rotated)
        {
            EXPECT_EQ (backup.getSize(), c.size);
            EXPECT_TRUE (logFile.loadFileAsString().startsWith ("{\"event\":\"cancelled\""));
            EXPECT_EQ (lines().size(), 1);
        }
        else
        {
            EXPECT_EQ (backup.loadFileAsString().trimEnd(), "old backup");
            EXPECT_GT (logFile.getSize(), c.size + appended);
        }
    }
}

TEST_F (TurnLogTest, TheLogIsReadableByItsOwnerAlone)
{
    ASSERT_TRUE (logFile.getParentDirectory().createDirectory());
    ASSERT_TRUE (logFile.replaceWithText ("{\"event\":\"cancelled\"}\n"));
    // Starts from a mode that others can read, so the test shows that an existing file is
    // tightened as well as a new one being created with 0600.
    ASSERT_EQ (::chmod (logFile.getFullPathName().toRawUTF8(), 0644), 0);
    // The existing file comes first because the second pass deletes it.
    for (const bool existed : { true, false })
    {
        SCOPED_TRACE (existed ? "existing file" : "new file");
        if (! existed)
            logFile.deleteFile();
        auto log = makeLog();
        log.logCancelled();
        struct stat info {};
        ASSERT_EQ (::stat (logFile.getFullPathName().toRawUTF8(), &info), 0);
        // The mask drops the file type bits that st_mode also holds, leaving the permissions to
        // compare.
        EXPECT_EQ (info.st_mode & 0777, 0600u);
    }
}
} // namespace nvk::test
