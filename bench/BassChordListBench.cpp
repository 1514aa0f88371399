// The walking-bass press on a fetch reply of 10,000 beats (2,500 bars of 4/4, its one chord
// carried through them all) whose chord lists `range(0)` pitches and suffix words: decoding, the selection checks and, when
// they pass, the generator, against parsing the reply's JSON text. Goal: lists longer than a chord
// can mean are refused, so the press stays within a small multiple of the parse whatever their length.
// Run: build-release/bench/bench_BassChordListBench
#include <benchmark/benchmark.h>

#include "bench/WallTime.h"
#include "products/brd/BassLineGenerator.h"
#include "products/brd/BrdCodec.h"
#include "products/brd/BrdIds.h"

namespace
{
using ov::bench::millisecondsOf;

juce::String replyText (int listLength)
{
    juce::StringArray pitches, suffixes, bars, staffBars;
    for (int i = 0; i < listLength; ++i)
    {
        pitches.add (juce::String (48 + i % 24));
        suffixes.add ("\"7\"");
    }
    const auto chord = R"({"pos": 0, "name": "C7", "chromaticBass": 48, "diatonicBass": 28, "diatonicRoot": 28, "chromaticRoot": 48, "pitchList": [)"
                       + pitches.joinIntoString (",") + R"(], "suffixList": [)" + suffixes.joinIntoString (",") + "]}";
    for (int bar = 1; bar <= 2500; ++bar)
    {
        bars.add (R"({"barNumber": )" + juce::String (bar) + R"(, "length": 1024})");
        staffBars.add (R"({"barNumber": )" + juce::String (bar) + R"(, "chordList": [)" + (bar == 1 ? chord : juce::String()) + "]}");
    }
    return R"({"barList": [)" + bars.joinIntoString (",") + R"(], "staffList": [{"staffNum": 1, "staffBarList": [)"
           + staffBars.joinIntoString (",") + "]}]}";
}

void BM_PressOnLongChordListsAgainstParse (benchmark::State& state)
{
    const auto text = replyText ((int) state.range (0));
    double parseMs = 0, pressMs = 0;
    bool refused = false;
    for (auto _ : state)
    {
        juce::var reply;
        parseMs += millisecondsOf ([&] { reply = juce::JSON::parse (text); });
        const double ms = millisecondsOf ([&] {
            juce::ValueTree selection (brd::ids::SCORE);
            brd::decodeFetchResult (selection, reply);
            const auto staff = selection.getChildWithName (brd::ids::STAFF_LIST).getChild (0);
            refused = brd::findSelectionProblem (selection, staff).isNotEmpty();
            if (refused)
                return;
            juce::ValueTree options (brd::ids::STATE);
            brd::BassLineGenerator generator (options);
            generator.setRange (28, 55);
            generator.generate (selection, staff);
        });
        pressMs += ms;
        state.SetIterationTime (ms / 1000.0);
    }
    const auto n = (double) state.iterations();
    state.counters["refused"] = refused ? 1 : 0;
    state.counters["press_ms"] = pressMs / n;
    state.counters["parse_ms"] = parseMs / n;
    state.counters["press_per_parse"] = pressMs / parseMs;
}
} // namespace

BENCHMARK (BM_PressOnLongChordListsAgainstParse)->Arg (4)->Arg (10000)->UseManualTime()->Unit (benchmark::kMillisecond)->Iterations (1);
BENCHMARK_MAIN();
