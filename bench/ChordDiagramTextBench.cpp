// Writing a chord diagram's SVG text, names and all, for a long chord name against ten names a
// tenth as long: text built in linear time costs about the same for both.
// Run: build-release/bench/bench_ChordDiagramTextBench
#include <benchmark/benchmark.h>

#include "bench/JuceBenchmarkMain.h"
#include "bench/WallTime.h"
#include "products/fnc/SvgDiagramWriter.h"

namespace
{
using ov::bench::millisecondsOf;

/** A chord name of the given length made of sharps, flats, qualities and slashes. */
juce::String chordName (int length)
{
    const juce::String pattern ("F#m7b5/Bbmaj9#11/");
    juce::String name;
    while (name.length() < length)
        name << pattern;
    return name.substring (0, length);
}

fnc::FncFingering fingeringNamed (const juce::String& name)
{
    fnc::FncFingering f;
    f.setChordName (name);
    f.setBassNote ({ name.substring (0, (int) name.length() / 2), 3 });
    return f;
}

void BM_LongChordNameAgainstTenShort (benchmark::State& state)
{
    const int longLength = (int) state.range (0);
    const fnc::SvgDiagramWriter writer;
    const auto longName = fingeringNamed (chordName (longLength)), shortName = fingeringNamed (chordName (longLength / 10));
    // The first diagram of the process loads the fonts: not part of either figure.
    benchmark::DoNotOptimize (writer.writeDiagram (shortName, 1).length());
    double longMs = 0, tenShortMs = 0;
    for (auto _ : state)
    {
        const double ms = millisecondsOf ([&] { benchmark::DoNotOptimize (writer.writeDiagram (longName, 1).length()); });
        tenShortMs += millisecondsOf ([&]
        {
            for (int i = 0; i < 10; ++i)
                benchmark::DoNotOptimize (writer.writeDiagram (shortName, 1).length());
        });
        longMs += ms;
        state.SetIterationTime (ms / 1000.0);
    }
    using benchmark::Counter;
    state.counters["long_ms"] = Counter (longMs, Counter::kAvgIterations);
    state.counters["ten_short_ms"] = Counter (tenShortMs, Counter::kAvgIterations);
    state.counters["long_per_ten_short"] = longMs / tenShortMs;
}
} // namespace

BENCHMARK (BM_LongChordNameAgainstTenShort)->Arg (700)->Arg (2800)->UseManualTime()->Unit (benchmark::kMillisecond)->Iterations (5);

int main (int argc, char** argv) { return ov::bench::runWithJuce (argc, argv); }
