// The flute tool's preset load (the user's file read from disk and parsed, as at every "Auto"),
// against reading the same bytes into a text, both in this thread's CPU time (medians of the
// runs). Two files just under the size the reader accepts: many CR LF rows, and one row whose
// pattern takes the whole file.
// Goal: linear in the file whatever its shape, well under a second at the size limit (the split
// at line ends and the reading of a pattern used to be quadratic: minutes for either file).
// Run: build-release/bench/bench_TmlPresetLoadBench
#include <benchmark/benchmark.h>

#include "bench/ThreadCpuTime.h"
#include "products/tml/FingeringPresets.h"
#include "products/tml/TmlIds.h"


namespace
{
using ov::bench::median;

constexpr int fileBytes = 900 * 1024;

/** Rows "N123 = 111 111" with CR LF, each name its own, up to the size. */
juce::String manyRows()
{
    juce::MemoryOutputStream text;
    text << "[SixHole]\r\n";
    for (int i = 0; text.getDataSize() < (size_t) fileBytes - 32; ++i)
        text << "N" << i << " = 111 1H0\r\n";
    return text.toUTF8();
}

juce::String oneLongRow()
{
    return "[SixHole]\r\nF#4 = " + juce::String::repeatedString ("1", fileBytes - 32) + "\r\n";
}

void compareWithPlainRead (benchmark::State& state, juce::String (*makeText)(), const char* knownName)
{
    const auto file = juce::File::createTempFile (".tml-preset.txt");
    file.replaceWithText (makeText(), false, false, nullptr);
    juce::ValueTree preferences ("PREFERENCES");
    preferences.setProperty (tml::ids::presetMode, "User", nullptr)
        .setProperty (tml::ids::userPresetFile, file.getFullPathName(), nullptr);
    tml::FingeringPresets presets (preferences);

    ov::bench::TimedInTurns times;
    for (auto _ : state)
    {
        times.measure ([&]
        {
            presets.load();
            if (! presets.lookup (tml::FluteType::SixHole, knownName))
                state.SkipWithError ("the load lost a row");
        }, [&] { benchmark::DoNotOptimize (file.loadFileAsString().length()); });
        state.SetIterationTime (times.subjectMs.back() / 1000.0);
    }
    state.counters["bytes"] = (double) file.getSize();
    file.deleteFile();
    state.counters["plain_read_ms"] = median (times.baselineMs);
    state.counters["load_ms"] = median (times.subjectMs);
    state.counters["load_per_plain_read"] = median (times.subjectMs) / median (times.baselineMs);
}
} // namespace

BENCHMARK_CAPTURE (compareWithPlainRead, ManyCrLfRows, manyRows, "N1000")->UseManualTime()->Unit (benchmark::kMillisecond)->Iterations (5);
BENCHMARK_CAPTURE (compareWithPlainRead, OneLongRow, oneLongRow, "F#4")->UseManualTime()->Unit (benchmark::kMillisecond)->Iterations (5);
BENCHMARK_MAIN();
