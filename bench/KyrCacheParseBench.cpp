// The scan-list manager's reading of the engine's cache files, on a file of 3,000 lines of about
// 250 characters and on one line of 750,000 characters, against a plain one-pass split of the
// same text into lines and fields. Goal: at most 2x the plain split.
// Run: build-release/bench/bench_KyrCacheParseBench
#include <benchmark/benchmark.h>

#include "bench/WallTime.h"
#include "products/kyr/CacheFormats.h"

#include <utility>

namespace
{
using ov::bench::millisecondsOf;

/** VST cache lines: path, two names, vendor, load result; the path makes up the length. */
juce::String cacheText (int lines, int pathLength)
{
    juce::MemoryOutputStream text;
    const auto folder = juce::String::repeatedString ("d", pathLength - 20);
    for (int i = 0; i < lines; ++i)
        text << "/plugins/" << folder << "/P" << juce::String (i).paddedLeft ('0', 5) << ".so;Short;Plug " << i << ";Vendor;1\r\n";
    return text.toUTF8();
}

/** The floor: every line and every field cut out once, as texts. */
size_t plainSplit (const juce::String& text)
{
    size_t fields = 0;
    juce::StringArray line;
    auto start = text.getCharPointer();
    for (auto p = start;; ++p)
    {
        const auto c = *p;
        if (c == ';' || c == '\r' || c == '\n' || c == 0)
        {
            line.add (juce::String (start, p));
            start = p + 1;
        }
        if (c == '\r' || c == '\n' || c == 0)
        {
            fields += (size_t) line.size();
            line.clearQuick();
        }
        if (c == 0)
            return fields;
    }
}

void compareWithPlainSplit (benchmark::State& state, const juce::String& text, size_t expectedEntries)
{
    double plainMs = 0, parseMs = 0;
    bool parseFirst = false;
    for (auto _ : state)
    {
        const auto plain = [&] { return millisecondsOf ([&] { benchmark::DoNotOptimize (plainSplit (text)); }); };
        const auto parse = [&] { return millisecondsOf ([&]
        {
            const auto entries = kyr::readVstCacheFile (text);
            if (entries.size() != expectedEntries)
                state.SkipWithError ("the reader lost lines");
            benchmark::DoNotOptimize (entries.data());
        }); };
        // The second of the two reuses memory the first freed: alternate which goes first.
        double ms = 0;
        if (std::exchange (parseFirst, ! parseFirst))
            ms = parse(), plainMs += plain();
        else
            plainMs += plain(), ms = parse();
        parseMs += ms;
        state.SetIterationTime (ms / 1000.0);
    }
    const auto n = (double) state.iterations();
    state.counters["characters"] = (double) text.length();
    state.counters["plain_split_ms"] = plainMs / n;
    state.counters["parse_ms"] = parseMs / n;
    state.counters["parse_per_plain_split"] = parseMs / plainMs;
}

void BM_ThreeThousandLines (benchmark::State& state)
{
    static const auto text = cacheText (3000, 250);
    compareWithPlainSplit (state, text, 3000);
}

void BM_OneLineOf750000Characters (benchmark::State& state)
{
    static const auto text = cacheText (1, 750000);
    compareWithPlainSplit (state, text, 1);
}
} // namespace

BENCHMARK (BM_ThreeThousandLines)->UseManualTime()->Unit (benchmark::kMillisecond)->Iterations (20);
BENCHMARK (BM_OneLineOf750000Characters)->UseManualTime()->Unit (benchmark::kMillisecond)->Iterations (20);
BENCHMARK_MAIN();
