/*
 * Starts the built hostsim binary as a child process and judges it from outside: by its standard
 * output, exit code, files, processor time and WebSocket answers. Servers are started on port 0,
 * so the system picks a free port, and the test parses it from the "hostsim listening" line before
 * a client connects. A plug-in call needs a connect request naming the plug-in first, then
 * invokePlugin. The two SIGTERM tests share startRunningAndWaiting, which leaves one call running
 * and a second one queued before the signal goes out.
 */
#include "RunningProcess.h"
#include "ScoreModelHost.h"
#include "WsTestClient.h"

#include "TestSupport.h"
#include "hostsim/score/ScoreFile.h"
#include "hostsim/score/SimScore.h"
#include "platform/Platform.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>
#include <unistd.h>

namespace
{
/** The program on a free port with these extra options; its port, or 0 when it did not start. */
int startProgram (juce::ChildProcess& child, juce::StringArray options)
{
    // Port 0 leaves the choice of port to the system, so tests running side by side do not
    // collide.
    juce::StringArray command { OV_BINARY_DIR "/bin/hostsim", "--port", "0", "--no-installed" };
    command.addArray (options);
    // Standard output has to be captured because the port is read from it. The child stays with
    // the caller, who kills it and waits for it at the end of the test.
    if (! child.start (ov::test::dieWithParent (command), juce::ChildProcess::wantStdOut))
        return 0;
    // The program prints this line once it listens, so reading it doubles as the wait for startup.
    // A line ending in ":41234" gives 41234, the text after the last colon; a different first
    // line, such as an error, gives 0.
    const auto line = ov::test::readFirstLine (child);
    return line.startsWith ("hostsim listening on 127.0.0.1:") ? line.fromLastOccurrenceOf (":", false, false).getIntValue() : 0;
}

/** The processor time the process has used (its threads together), in milliseconds. */
long long processorTimeMsOf (int pid)
{
    // The second field of stat is the process name in parentheses, which may itself hold spaces or
    // parentheses, so the split starts after the last closing one.
    const auto stat = juce::File ("/proc/" + juce::String (pid) + "/stat").loadFileAsString().fromLastOccurrenceOf (")", false, false);
    // The remaining text begins with a space, so token 0 is empty and token n is field n + 2 of
    // the stat line: tokens 12 and 13 are fields 14 and 15, the user and the system time.
    const auto fields = juce::StringArray::fromTokens (stat, " ", "");
    // Both times count clock ticks: at 100 ticks a second, 30 ticks make 300 ms. Multiplying
    // before dividing keeps the fractions of a second. A process that is gone leaves too few
    // fields, which gives 0.
    return fields.size() > 13 ? (fields[12].getLargeIntValue() + fields[13].getLargeIntValue()) * 1000 / ::sysconf (_SC_CLK_TCK) : 0;
}

/** The notes of a four-note chord on `root`. */
juce::String chord (int root)
{
    juce::StringArray notes;
    // Semitone steps of a major triad with the octave on top: root 36 gives the pitches 36, 40, 43
    // and 48. The result carries no brackets; the caller adds them.
    for (int step : { 0, 4, 7, 12 })
        notes.add ("{\"pitch\":" + juce::String (root + step) + "}");
    return notes.joinIntoString (",");
}

/** A score file saved as `path`: 30 staves of 400 bars of four-note chords in eighths, 384,000
    notes, a save of seconds. */
juce::String largeScore (const juce::String& path)
{
    juce::String staves;
    for (int staff = 1; staff <= 30; ++staff)
    {
        juce::StringArray objects;
        for (int bar = 1; bar <= 400; ++bar)
            for (int i = 0; i < 8; ++i)
                objects.add ("{\"bar\":" + juce::String (bar) + ",\"type\":\"NoteRest\",\"position\":" + juce::String (i * 128)
                             + ",\"duration\":128,\"notes\":[" + chord (36 + (staff * 5 + bar + i * 3) % 36) + "]}");
        staves << (staff > 1 ? "," : "") << "{\"fullName\":\"Violin " << staff << "\",\"instrument\":" << staff
               << ",\"instrumentStyleId\":\"instrument.strings.violin.1\",\"clef\":\"clef.treble\",\"objects\":["
               << objects.joinIntoString (",") << "]}";
    }
    // The path goes through JSON::toString to be quoted and escaped. The bar lengths are 400 times
    // 1024; without trim the last space would yield an empty token and so a trailing comma in the
    // array.
    return "{\"format\":\"hostsim-score\",\"version\":1,\"fileName\":" + juce::JSON::toString (path) + ",\"title\":\"Large\",\"bars\":["
         + juce::StringArray::fromTokens (juce::String::repeatedString ("1024 ", 400).trim(), false).joinIntoString (",")
         + "],\"staves\":[" + staves + "]}";
}
/** On the program serving tests/hostsim/runaway: connects both clients, calls `method` for the
    first and, once the host has it, a quick method for the second, which waits its turn. */
testing::AssertionResult startRunningAndWaiting (RunningProcess& host, ov::test::WsTestClient& running, ov::test::WsTestClient& waiting,
                                                 const juce::String& method)
{
    const juce::String listening ("hostsim listening on 127.0.0.1:");
    if (! host.waitForOutput (listening))
        return testing::AssertionFailure() << "not listening: " << host.output();
    // getIntValue takes the leading digits and stops at the first other character, so log lines
    // after the port do not disturb it.
    const int port = host.output().fromFirstOccurrenceOf (listening, false, false).getIntValue();
    const auto invoke = [] (const juce::String& m) {
        return juce::JSON::toString (ov::test::jsonObject ({ { "message", "invokePlugin" }, { "name", "Runaway" }, { "method", m } }));
    };
    for (auto* client : { &running, &waiting })
    {
        // A true result means failure here, as it does for send below, whereas waitForOutput
        // returns true on success.
        if (client->connect (port))
            return testing::AssertionFailure() << "no connection";
        client->request (ov::test::jsonObject ({ { "message", "connect" }, { "plugins", juce::Array<juce::var> ({ "Runaway" }) } }));
    }
    // The short-circuit keeps the order: the second call goes out after the host has logged the
    // first as received, so it cannot overtake it. Success means that both calls are pending;
    // their replies are left unread for the caller. Both callers start the host with
    // --log-timings, and the waits here rest on its log lines.
    if (running.send (invoke (method)) || ! host.waitForOutput ("call received: Runaway." + method) || waiting.send (invoke ("Quick"))
        || ! host.waitForOutput ("call waiting: Runaway.Quick"))
        return testing::AssertionFailure() << "the calls were not sent: " << host.output();
    return testing::AssertionSuccess();
}
} // namespace

TEST (HostSimProgram, NamesItselfLikeTheHostAndServesConnect)
{
    juce::ChildProcess child;
    ASSERT_TRUE (child.start (ov::test::dieWithParent ({ OV_BINARY_DIR "/bin/hostsim", "--port", "0", "--no-installed", "--strict",
                                                         "--control", "--trust", "utils.Pos", "--plugins", OV_SOURCE_DIR "/tests/hostsim/plugins" }),
                              juce::ChildProcess::wantStdOut));
    const auto line = ov::test::readFirstLine (child);
    ASSERT_TRUE (line.startsWith ("hostsim listening on 127.0.0.1:")) << line;
    const int port = line.fromLastOccurrenceOf (":", false, false).getIntValue();

    ov::test::WsTestClient client;
    ASSERT_FALSE (client.connect (port));
    // The host reports its own process id, a control command that it answers because --control was
    // given.
    auto pid = client.request (ov::test::jsonObject ({ { "message", "hostsimControl" }, { "command", "processId" } }))["result"];
    // The kernel ends comm with a newline, hence the trim, and keeps at most 15 characters of a
    // name, so the expected name has to fit in that.
    EXPECT_EQ (juce::File ("/proc/" + pid.toString() + "/comm").loadFileAsString().trim(), platform::hostProcessName());
    EXPECT_TRUE (platform::isProcessRunning (platform::hostProcessName()));
    auto reply = client.request (ov::test::jsonObject ({ { "message", "hostsimControl" }, { "command", "menuEntries" } }));
    EXPECT_EQ (reply["result"][0]["text"].toString(), "Bridge calls");

    EXPECT_TRUE (child.kill());
    child.waitForProcessToFinish (5000);
}

TEST (HostSimProgram, RefusesBadOptions)
{
    // The same JSON text follows each option as the next argument, so an option that takes a value
    // gets an unsuitable one.
    for (auto* bad : { "--port=12", "--faults", "--program-version", "--call-time-limit" })
    {
        juce::ChildProcess child;
        ASSERT_TRUE (child.start (ov::test::dieWithParent ({ OV_BINARY_DIR "/bin/hostsim", bad, "{\"nope\": 1}" }), juce::ChildProcess::wantStdOut));
        // The exit code can be read once the process has ended; for one still running juce reports
        // 0, which would fail the check below.
        child.waitForProcessToFinish (5000);
        // Code 2 marks a refused command line, as opposed to 0 for --help and for an orderly end
        // after SIGTERM.
        EXPECT_EQ (child.getExitCode(), 2u) << bad;
    }
}

TEST (HostSimProgram, HelpIsAnOptionAndControlNeedsItsOwn)
{
    juce::ChildProcess help;
    ASSERT_TRUE (help.start (ov::test::dieWithParent ({ OV_BINARY_DIR "/bin/hostsim", "--help" }), juce::ChildProcess::wantStdOut));
    // This reads until the program closes its output, so the exit code is asked for after the text
    // is complete.
    const auto text = help.readAllProcessOutput();
    EXPECT_EQ (help.getExitCode(), 0u);
    EXPECT_TRUE (text.startsWith ("usage: hostsim")) << text;
    EXPECT_TRUE (text.contains ("--control")) << text;
    EXPECT_TRUE (text.contains ("--call-time-limit MS")) << text;

    juce::ChildProcess child;
    // Started without --control, so the command below must be refused.
    const int port = startProgram (child, {});
    ASSERT_NE (port, 0);
    ov::test::WsTestClient client;
    ASSERT_FALSE (client.connect (port));
    auto reply = client.request (ov::test::jsonObject ({ { "message", "hostsimControl" }, { "command", "processId" } }));
    // An integer result would mean that the process id was given out after all. The error must
    // also name the option that permits the command.
    EXPECT_FALSE (reply.hasProperty ("result") && reply["result"].isInt()) << juce::JSON::toString (reply);
    EXPECT_TRUE (reply["error"].toString().contains ("--control")) << juce::JSON::toString (reply);
    EXPECT_TRUE (child.kill());
    child.waitForProcessToFinish (5000);
}

// SIGTERM ends the program even while a plug-in call runs that would not end by itself for ten
// minutes (a loop of statements, one long built-in, the writing of an answer whose containers
// share their parts, or one statement of 900 operators each over a text of 32 MiB): within the
// hang limit, long before the call would, however busy the machine. The client of the call and
// one waiting its turn each get an answer.
TEST (HostSimProgram, SigtermEndsItLongBeforeARunningCallWouldAndAnswersEveryClient)
{
    for (const auto* method : { "Spin", "Split", "Nest", "Chain" })
    {
        // Each method gets a fresh host, since the signal ends the one before. The limit of
        // 600,000 ms is the ten minutes, so the host's own time limit cannot be what stops the
        // call during the wait.
        RunningProcess host ({ OV_BINARY_DIR "/bin/hostsim", "--port", "0", "--no-installed", "--log-timings", "--call-time-limit", "600000",
                               "--plugins", OV_SOURCE_DIR "/tests/hostsim/runaway" });
        ov::test::WsTestClient running, waiting;
        ASSERT_TRUE (startRunningAndWaiting (host, running, waiting, method));

        ASSERT_TRUE (host.signal (SIGTERM));
        EXPECT_TRUE (host.waitForExit()) << method << ": still running " << ov::test::hangLimitMs / 1000
                                          << " s after SIGTERM, early in a call of up to 600 s";
        EXPECT_EQ (host.exitCode(), 0u) << method << ": " << host.output();
        for (auto* client : { &running, &waiting })
        {
            // The host has already exited here, so an answer can be read only if it was sent
            // before the process ended.
            const auto reply = client->readJson();
            EXPECT_TRUE (reply["error"].toString().contains ("the host is closing"))
                << method << ", the " << (client == &running ? "running" : "waiting") << " call: " << juce::JSON::toString (reply);
        }
    }
}

// The program plays in real time: a client polling the play line every 100 ms sees it advance at
// the tempo map's rate (q=120: 512 ticks a second), measured as a ratio to the wall clock.
TEST (HostSimProgram, PlaybackAdvancesAtTheTempoMapsRate)
{
    juce::StringArray options { "--strict", "--plugins", OV_SOURCE_DIR "/tests/hostsim/scoremodel",
                                "--score", OV_SOURCE_DIR "/tests/hostsim/scoremodel/small.json" };
    // In strict mode the playback members are trusted by name, with one --trust option for each.
    for (auto& member : ov::test::ScoreModelHost::playbackMembers())
        options.addArray ({ "--trust", member });
    juce::ChildProcess child;
    const int port = startProgram (child, options);
    ASSERT_NE (port, 0);
    ov::test::WsTestClient client;
    ASSERT_FALSE (client.connect (port));
    client.request (ov::test::jsonObject ({ { "message", "connect" }, { "clientName", "tests" }, { "handshakeVersion", "1.0" },
                                            { "plugins", juce::Array<juce::var> ({ "Chunks" }) } }));
    auto invoke = [&client] (const char* method)
    {
        return client.request (ov::test::jsonObject ({ { "message", "invokePlugin" }, { "name", "Chunks" }, { "method", method },
                                                       { "args", juce::Array<juce::var>() } }))["returnValue"];
    };
    ASSERT_TRUE (static_cast<bool> (invoke ("PlayAll")));

    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    // PlayLine answers an array: whether the score is playing, the score time in ms, the bar
    // counted from 1 and the position in that bar. This first reading is the zero point for the
    // score time, which removes whatever had played before it.
    auto first = invoke ("PlayLine");
    double lastMs = first[1];
    for (int poll = 0; poll < 15; ++poll)
    {
        // The deadlines are counted from the start and not from the previous poll, so the time
        // spent in calls does not add up: poll 0 wakes at 100 ms, poll 14 at 1500 ms.
        std::this_thread::sleep_until (start + std::chrono::milliseconds (100 * (poll + 1)));
        auto line = invoke ("PlayLine");
        ASSERT_TRUE (static_cast<bool> (line[0])) << "stopped early";
        EXPECT_GE (static_cast<double> (line[1]), lastMs); // never backwards
        lastMs = line[1];
    }
    const double wallMs = std::chrono::duration<double, std::milli> (Clock::now() - start).count();
    const double scoreMs = lastMs - static_cast<double> (first[1]);
    // Over 1500 ms of wall time the score may advance between 1200 and 1800 ms. A ratio keeps the
    // check valid when a slow machine stretches the polling.
    EXPECT_NEAR (scoreMs / wallMs, 1.0, 0.2) << scoreMs << " score ms in " << wallMs << " ms";
    // The line itself (bar and position) moves at 512 ticks a second.
    const auto end = invoke ("PlayLine");
    // Bars are 1024 ticks long and counted from 1, so bar 1, position 768 is 768 ticks, and bar 2,
    // position 0 is 1024.
    const double ticks = (static_cast<int> (end[2]) - 1) * 1024.0 + static_cast<double> (end[3]);
    // Ticks count from the beginning of the score, not from the first reading, so the little that
    // played before the clock was started falls within the tolerance. After 1.5 s, 768 ticks are
    // expected, give or take 192.
    EXPECT_NEAR (ticks / (std::chrono::duration<double> (Clock::now() - start).count() * 512.0), 1.0, 0.25) << ticks;
    EXPECT_TRUE (child.kill());
    child.waitForProcessToFinish (5000);
}

TEST (HostSimProgram, ListsTheTranspositionChordAndLyricMembersWithTheirEvidence)
{
    juce::ChildProcess child;
    ASSERT_TRUE (child.start (ov::test::dieWithParent ({ OV_BINARY_DIR "/bin/hostsim", "--list-members" }), juce::ChildProcess::wantStdOut));
    const auto lines = juce::StringArray::fromLines (child.readAllProcessOutput());
    const std::pair<const char*, const char*> expected[] = {
        { "Note.Transpose", "attested" }, { "NoteRest.Transpose", "assumed" }, { "Selection.Transpose", "assumed" },
        { "Sibelius.CalculateDegree", "assumed" }, { "Sibelius.CalculateInterval", "assumed" },
        { "IntervalMinor", "assumed" }, { "IntervalDiminished", "assumed" }, { "IntervalMajor", "assumed" },
        { "IntervalPerfect", "assumed" }, { "IntervalAugmented", "assumed" },
        { "GuitarFrame.ChordNameAsPlainText", "attested" }, { "GuitarFrame.ChromaticRoot", "assumed" },
        { "GuitarFrame.DiatonicRoot", "assumed" }, { "GuitarFrame.ChromaticBass", "assumed" },
        { "GuitarFrame.DiatonicBass", "assumed" }, { "GuitarFrame.CopyOutSuffixes", "assumed" },
        { "GuitarFrame.GetChromaticPitchesOfChordInClosePosition", "assumed" }, { "GuitarFrame.VisibleComponents", "assumed" },
        { "TextOnly", "assumed" }, { "FrameOnly", "assumed" }, { "FrameAndText", "assumed" }, { "InstrumentDependent", "assumed" },
        { "Bar.AddGuitarFrame", "assumed" }, { "Bar.AddLyric", "attested" }, { "LyricItem.Text", "attested" },
        { "LyricItem.SyllableType", "attested" }, { "LyricItem.NumNotes", "assumed" }, { "utils.CastToInt", "assumed" },
    };
    for (auto& [member, evidence] : expected)
    {
        // A listed line is the member, its evidence and a note, separated by tabs. The tab after
        // the member makes the match exact, so a longer name with the same beginning does not
        // count, and a changed evidence fails as well.
        const auto prefix = juce::String (member) + "\t" + evidence + "\t";
        auto found = std::find_if (lines.begin(), lines.end(), [&] (const juce::String& l) { return l.startsWith (prefix); });
        // This has to be an ASSERT, because found is dereferenced below.
        ASSERT_NE (found, lines.end()) << member;
        if (juce::String (evidence) == "assumed")
        {
            // An assumed member must explain itself: more than 10 characters have to follow the
            // second tab. Attested members are not held to this.
            EXPECT_GT (found->fromFirstOccurrenceOf (prefix, false, false).length(), 10) << member << " has no note";
        }
    }
}

// The open measurement dates the steps of a menu click by these lines.
TEST (HostSimProgram, LogTimingsDatesEachCallAndItsReply)
{
    RunningProcess program (ov::test::dieWithParent ({ OV_BINARY_DIR "/bin/hostsim", "--port", "0", "--no-installed", "--log-timings",
                                                       "--plugins", OV_SOURCE_DIR "/tests/hostsim/scoremodel",
                                                       "--score", OV_SOURCE_DIR "/tests/hostsim/scoremodel/small.json" }));
    const juce::String listening ("hostsim listening on 127.0.0.1:");
    ASSERT_TRUE (program.waitForOutput (listening)) << program.output();
    ov::test::WsTestClient client;
    ASSERT_FALSE (client.connect (program.output().fromFirstOccurrenceOf (listening, false, false).getIntValue()));
    client.request (ov::test::jsonObject ({ { "message", "connect" }, { "clientName", "tests" }, { "handshakeVersion", "1.0" },
                                            { "plugins", juce::Array<juce::var> ({ "Chunks" }) } }));
    client.request (ov::test::jsonObject ({ { "message", "invokePlugin" }, { "name", "Chunks" }, { "method", "WalkBars" },
                                            { "args", juce::Array<juce::var>() } }));

    // The reply travels over the socket and the log over a pipe, so having the reply does not mean
    // that the log line has been read yet.
    ASSERT_TRUE (program.waitForOutput ("hostsim: reply ready: Chunks.WalkBars")) << program.output();
    const auto output = program.output();
    const auto received = output.indexOf ("hostsim: call received: Chunks.WalkBars");
    // This check gives the next one its meaning: if the line were missing, both searches would
    // return -1 and compare equal. Together they show that the call was logged exactly once.
    EXPECT_GE (received, 0) << output;
    EXPECT_EQ (received, output.lastIndexOf ("hostsim: call received: Chunks.WalkBars")) << output;
    EXPECT_LT (received, output.indexOf ("hostsim: reply ready: Chunks.WalkBars")) << output;
}

// SIGTERM while a plug-in saves a large score (seconds of work): the save under way finishes, so the file is whole
// and no hidden file is left beside it, and the client of the call and one waiting its turn each
// get an answer.
TEST (HostSimProgram, SigtermDuringASaveLetsItFinishAndAnswersEveryClient)
{
    const auto folder = ov::test::makeUniqueTempFolder ("hostsim-sigterm-save");
    const auto file = folder.getChildFile ("score.json");
    // The score holds its own path as fileName, and the folder is new, so this is the one file in
    // it before the save.
    ASSERT_TRUE (file.replaceWithText (largeScore (file.getFullPathName())));
    RunningProcess host ({ OV_BINARY_DIR "/bin/hostsim", "--port", "0", "--no-installed", "--log-timings", "--call-time-limit", "600000", "--score",
                           file.getFullPathName(), "--plugins", OV_SOURCE_DIR "/tests/hostsim/runaway" });
    ov::test::WsTestClient running, waiting;
    ASSERT_TRUE (startRunningAndWaiting (host, running, waiting, "Save"));
    // A save takes seconds of processor time; 300 ms in, it is under way.
    const auto processorMs = [&host] { return processorTimeMsOf (host.processId()); };
    // Loading the large score has used processor time already, so the count starts from here.
    const auto atCall = processorMs();
    ASSERT_TRUE (ov::test::runUntil ([&] { return processorMs() - atCall > 300; })) << host.output();

    ASSERT_TRUE (host.signal (SIGTERM));
    EXPECT_TRUE (host.waitForExit()) << "still running " << ov::test::hangLimitMs / 1000 << " s after SIGTERM";
    EXPECT_EQ (host.exitCode(), 0u) << host.output();
    for (auto* client : { &running, &waiting })
    {
        // As the host has exited, these answers must have been sent before it ended, for the
        // queued call as well as the saving one.
        const auto reply = client->readJson();
        EXPECT_TRUE (reply["error"].toString().contains ("the host is closing"))
            << "the " << (client == &running ? "running" : "waiting") << " call: " << juce::JSON::toString (reply) << "; the host said: " << host.output();
    }
    // findFiles without ignoreHiddenFiles counts hidden files too, so a temporary file left by the
    // save would make this 2.
    EXPECT_EQ (folder.findChildFiles (juce::File::findFiles, false).size(), 1) << "files left beside the score";
    hostsim::SimScore saved;
    juce::String error;
    // Reading the file back as a score shows that it is whole; one cut short would not parse as
    // JSON.
    EXPECT_TRUE (hostsim::ScoreFile::read (juce::JSON::parse (file), saved, error)) << error;
    folder.deleteRecursively();
}
