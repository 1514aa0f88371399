// How the score reader's rebuild grows with the score: a frame of 50,000 notes against one of
// 10,000 (the same shape, five times the bars), read alternately in the same run.
// counter nlogn_ratio = time(50k) / (time(10k) x 5 x log(50k) / log(10k)); at most 1 is n log n.
// Run: build-release/bench/bench_ScoreRebuildBench
#include <benchmark/benchmark.h>

#include "bench/WallTime.h"
#include "products/lmv/model/ScoreReader.h"
#include "products/lmv/state/ScoreIds.h"
#include "tests/codec/ScoreFrameGenerator.h"

#include <cmath>

namespace
{
using ov::bench::millisecondsOf;

constexpr int notesPerBar = 40; // 10 staves of 4 single-note chords

juce::var frameOfNotes (int notes)
{
    ov::test::FrameShape shape;
    shape.bars = notes / notesPerBar;
    shape.staves = 10;
    shape.chordsPerBar = 4;
    shape.notesPerChord = 1;
    shape.controllerCommandsPerBar = 4;
    shape.phantomNotesPerBar = 1;
    shape.hitPoints = shape.bars / 10;
    shape.tempoPoints = shape.bars / 20;
    return juce::JSON::parse (ov::test::generateScoreFrame (shape, 2026));
}

double rebuildMs (const juce::var& frame)
{
    lmv::Score score { juce::ValueTree (lmv::sid::SCORE) };
    lmv::ScoreReader reader (score);
    return millisecondsOf ([&] { benchmark::DoNotOptimize (reader.read (frame, lmv::ScoreReader::fullRead)); });
}

void BM_RebuildOf50kAgainst10kNotes (benchmark::State& state)
{
    juce::Logger::setCurrentLogger (nullptr);
    const auto small = frameOfNotes (10'000), large = frameOfNotes (50'000);
    double smallMs = 0, largeMs = 0;
    for (auto _ : state)
    {
        smallMs += rebuildMs (small);
        const auto ms = rebuildMs (large);
        largeMs += ms;
        state.SetIterationTime (ms / 1000.0);
    }
    const auto n = (double) state.iterations();
    const double nlogn = 5.0 * std::log (50'000.0) / std::log (10'000.0);
    state.counters["rebuild_10k_ms"] = smallMs / n;
    state.counters["rebuild_50k_ms"] = largeMs / n;
    state.counters["nlogn_ratio"] = largeMs / (smallMs * nlogn);
}
} // namespace

BENCHMARK (BM_RebuildOf50kAgainst10kNotes)->UseManualTime()->Unit (benchmark::kMillisecond)->Iterations (5);
BENCHMARK_MAIN();
