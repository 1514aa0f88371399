// The stand-in's text built-ins on one long text handed to a plug-in, against copying that text
// (the least any of them does). Goal: linear, so each ratio stays flat as the text grows from
// 32 KiB to 2 MiB (a quadratic built-in's ratio grows eightfold at each step): SplitString of a
// text without its delimiter, utils.Pos of a 4 KiB near match, utils.Replace of every character.
// Run: build-release/bench/bench_HostSimBuiltinsBench
#include <benchmark/benchmark.h>

#include "bench/WallTime.h"
#include "hostsim/session/HostSession.h"

#include <iostream>

namespace
{
using ov::bench::millisecondsOf;

struct BuiltinsHost
{
    hostsim::HostSession host;

    BuiltinsHost()
    {
        const auto error = host.loadPluginText ("B", "{\n"
                                                      "\tSplit \"(s, near) { return SplitString(s, ',').NumChildren; }\"\n"
                                                      "\tFind \"(s, near) { return utils.Pos(near, s); }\"\n"
                                                      "\tSwap \"(s, near) { return Length(utils.Replace(s, 'x', 'yz')); }\"\n"
                                                      "}\n");
        if (error.isNotEmpty())
            std::cerr << error << "\n";
    }
};

void runBuiltin (benchmark::State& state, const char* method)
{
    static BuiltinsHost b;
    const auto text = juce::String::repeatedString ("x", static_cast<int> (state.range (0)));
    const auto near = juce::String::repeatedString ("x", 1 << 12) + "y";
    double copyMs = 0, callMs = 0;
    for (auto _ : state)
    {
        copyMs += millisecondsOf ([&] { benchmark::DoNotOptimize (juce::String::fromUTF8 (text.toRawUTF8(), (int) text.getNumBytesAsUTF8())); });
        hostsim::RunResult result;
        const double ms = millisecondsOf ([&] { result = b.host.callMethod ("B", method, juce::Array<juce::var> { text, near }); });
        if (! result.ok())
        {
            state.SkipWithError (result.message.toRawUTF8());
            return;
        }
        callMs += ms;
        state.SetIterationTime (ms / 1000.0);
    }
    const auto n = (double) state.iterations();
    state.counters["text_KiB"] = (double) state.range (0) / 1024.0;
    state.counters["call_ms"] = callMs / n;
    state.counters["copy_ms"] = copyMs / n;
    state.counters["call_per_copy"] = callMs / copyMs;
}

void BM_SplitStringWithoutDelimiterAgainstCopy (benchmark::State& state) { runBuiltin (state, "Split"); }
void BM_PosOfANearMatchAgainstCopy (benchmark::State& state) { runBuiltin (state, "Find"); }
void BM_ReplaceEveryCharacterAgainstCopy (benchmark::State& state) { runBuiltin (state, "Swap"); }
} // namespace

BENCHMARK (BM_SplitStringWithoutDelimiterAgainstCopy)->Arg (1 << 15)->Arg (1 << 18)->Arg (1 << 21)->UseManualTime()->Unit (benchmark::kMillisecond)->Iterations (2);
BENCHMARK (BM_PosOfANearMatchAgainstCopy)->Arg (1 << 15)->Arg (1 << 18)->Arg (1 << 21)->UseManualTime()->Unit (benchmark::kMillisecond)->Iterations (2);
BENCHMARK (BM_ReplaceEveryCharacterAgainstCopy)->Arg (1 << 15)->Arg (1 << 18)->Arg (1 << 21)->UseManualTime()->Unit (benchmark::kMillisecond)->Iterations (2);
BENCHMARK_MAIN();
