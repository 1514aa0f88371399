// Reading outside JSON (checked, in one pass from the UTF-8 bytes) on the large score frame the host
// sends, against the framework's parse alone of the same text.
// Run: build-release/bench/bench_OutsideJsonBench
#include <benchmark/benchmark.h>

#include "bench/LargeScoreFrame.h"
#include "bench/WallTime.h"
#include "core/OutsideJson.h"

#include <utility>

namespace
{
using ov::bench::millisecondsOf;

void BM_OutsideJsonAgainstJsonParse (benchmark::State& state)
{
    const auto text = ov::bench::largeScoreFrame().toStdString();
    double parseMs = 0, checkedMs = 0;
    bool checkedFirst = false;
    for (auto _ : state)
    {
        const auto parse = [&] { return millisecondsOf ([&]
        {
            juce::var parsed;
            benchmark::DoNotOptimize (juce::JSON::parse (juce::String::fromUTF8 (text.data(), (int) text.size()), parsed).wasOk());
        }); };
        const auto checked = [&] { return millisecondsOf ([&]
        {
            juce::var parsed;
            benchmark::DoNotOptimize (utils::parseOutsideJson (text, parsed).wasOk());
        }); };
        // The second of the two reuses memory the first freed: alternate which goes first.
        double ms = 0;
        if (std::exchange (checkedFirst, ! checkedFirst))
            ms = checked(), parseMs += parse();
        else
            parseMs += parse(), ms = checked();
        checkedMs += ms;
        state.SetIterationTime (ms / 1000.0);
    }
    const auto n = (double) state.iterations();
    state.counters["frame_MB"] = (double) text.size() / (1024.0 * 1024.0);
    state.counters["parse_ms"] = parseMs / n;
    state.counters["checked_parse_ms"] = checkedMs / n;
    state.counters["checked_per_parse"] = checkedMs / parseMs;
}
} // namespace

BENCHMARK (BM_OutsideJsonAgainstJsonParse)->UseManualTime()->Unit (benchmark::kMillisecond)->Iterations (6);
BENCHMARK_MAIN();
