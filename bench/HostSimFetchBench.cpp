// The host stand-in answering the main product's score request on a large score (400 bars of 30
// staves, 96,000 notes, all selected; scripts/large-score.py), its interpreter running the
// product's host plug-in in strict mode, against the stand-in's own C++ dump of the same score
// as the baseline. The reply's value is written as JSON text, as the Connect server sends it. Run: build-release/bench/bench_HostSimFetchBench
#include "bench/JuceBenchmarkMain.h"
#include "bench/WallTime.h"
#include "hostsim/members/HostMemberTable.h"
#include "hostsim/session/HostSession.h"
#include "hostsim/session/MemoryReuse.h"

#include <iostream>

namespace
{
using ov::bench::millisecondsOf;

juce::File writeLargeScore()
{
    const auto file = juce::File::createTempFile (".json");
    juce::ChildProcess python;
    if (! python.start (juce::StringArray { "/usr/bin/env", "python3", OV_SOURCE_DIR "/scripts/large-score.py", file.getFullPathName() })
        || ! python.waitForProcessToFinish (120000) || python.getExitCode() != 0)
        std::cerr << "scripts/large-score.py failed\n";
    return file;
}

struct LargeScoreHost
{
    static constexpr int expectedNotes = 96000; // scripts/large-score.py's default score
    juce::String openError;
    // Strict, as the tests run the plug-ins, trusting every assumed member: the checks cost the same.
    hostsim::HostSession host { hostsim::HostConfig::strictTrusting (hostsim::HostMemberTable::standard().assumedNames()) };

    LargeScoreHost()
    {
        const juce::File plugins (OV_SOURCE_DIR "/hostplugins");
        for (const auto& error : host.loadPluginFolder (plugins))
            std::cerr << error << "\n";
        host.runInitialize();
        const auto score = writeLargeScore();
        openError = host.openScoreFile (score);
        score.deleteFile();
        if (openError.isEmpty() && notesHeld() != expectedNotes)
            openError = "the score opened with " + juce::String (notesHeld()) + " of its " + juce::String (expectedNotes) + " notes";
    }

    /** The notes of the open score, as its dump lists them. */
    int notesHeld()
    {
        int notes = 0;
        const auto dump = host.dumpScore();
        for (auto& staff : *dump["staves"].getArray())
            for (auto& o : *staff["objects"].getArray())
                notes += o["notes"].size();
        return notes;
    }

    /** The reply's value as the Connect server takes it: written straight as JSON text. */
    hostsim::RunResult fetch()
    {
        return host.callMethod ("KLE", "callMethod", juce::Array<juce::var> { 1, "OV_Lumivar", "retrieveScore", juce::JSON::parse (R"({"dataStr": ""})") },
                                hostsim::RunResult::Form::text);
    }
};

void BM_LargeScoreFetchAgainstDump (benchmark::State& state)
{
    static LargeScoreHost large;
    if (large.openError.isNotEmpty())
    {
        state.SkipWithError (("the large score did not open whole: " + large.openError).toRawUTF8());
        return;
    }
    double fetchMs = 0, dumpMs = 0, frameMb = 0;
    for (auto _ : state)
    {
        dumpMs += millisecondsOf ([&] { benchmark::DoNotOptimize (large.host.dumpScore()); });
        hostsim::RunResult reply;
        const double ms = millisecondsOf ([&] { reply = large.fetch(); });
        if (! reply.ok() || reply.valueText.isEmpty() || reply.valueText.pieces().front().rfind (R"({"msgId": 1, "methodRes": {)", 0) != 0)
        {
            state.SkipWithError (("the fetch failed: " + reply.message).toRawUTF8());
            return;
        }
        frameMb = (double) reply.valueText.size() / (1024.0 * 1024.0);
        fetchMs += ms;
        state.SetIterationTime (ms / 1000.0);
    }
    const auto n = (double) state.iterations();
    state.counters["frame_MB"] = frameMb;
    state.counters["fetch_ms"] = fetchMs / n;
    state.counters["dump_ms"] = dumpMs / n;
    state.counters["fetch_per_dump"] = fetchMs / dumpMs;
}
} // namespace

BENCHMARK (BM_LargeScoreFetchAgainstDump)->UseManualTime()->Unit (benchmark::kMillisecond)->Iterations (2);

int main (int argc, char** argv)
{
    hostsim::keepFreedMemoryForReuse(); // as the hostsim program runs
    return ov::bench::runWithJuce (argc, argv);
}
