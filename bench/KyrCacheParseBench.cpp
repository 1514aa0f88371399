// The scan-list manager's reading of the engine's cache files, on a file of 3,000 lines of about
// 250 characters and on one line of 750,000 characters, against a plain one-pass split of the
// same text into lines and fields, both in this thread's CPU time (medians of the runs).
// Goal: at most 2x the plain split.
// Run: build-release/bench/bench_KyrCacheParseBench
#include <benchmark/benchmark.h>

#include "bench/ThreadCpuTime.h"
#include "products/kyr/CacheFormats.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace
{
/** This thread's CPU time of one call in ms: the machine may be shared. */
template <typename Fn>
double cpuMillisecondsOf (Fn&& fn)
{
    const auto start = ov::bench::threadCpuMs();
    fn();
    return ov::bench::threadCpuMs() - start;
}

double median (std::vector<double> values)
{
    std::sort (values.begin(), values.end());
    return values[values.size() / 2];
}

/** VST cache lines: path, two names, vendor, load result; the path makes up the length. */
juce::String cacheText (int lines, int pathLength)
{
    juce::MemoryOutputStream text;
    const auto folder = juce::String::repeatedString ("d", pathLength - 20);
    for (int i = 0; i < lines; ++i)
        text << "/plugins/" << folder << "/P" << juce::String (i).paddedLeft ('0', 5) << ".so;Short;Plug " << i << ";Vendor;1\r\n";
    return text.toUTF8();
}

/** The floor: every line and every field cut out once, as texts, scanning the bytes. */
size_t plainSplit (const juce::String& text)
{
    size_t fields = 0;
    juce::StringArray line;
    const char* start = text.toRawUTF8();
    for (const char* p = start;; ++p)
    {
        if (*p != ';' && *p != '\r' && *p != '\n' && *p != 0)
            continue;
        line.add (juce::String (juce::CharPointer_UTF8 (start), juce::CharPointer_UTF8 (p)));
        if (*p != ';')
        {
            fields += (size_t) line.size();
            line.clearQuick();
        }
        if (*p == 0)
            return fields;
        start = p + 1;
    }
}

void compareWithPlainSplit (benchmark::State& state, const juce::String& text, size_t expectedEntries)
{
    std::vector<double> plainMs, parseMs;
    bool parseFirst = false;
    for (auto _ : state)
    {
        const auto plain = [&] { return cpuMillisecondsOf ([&] { benchmark::DoNotOptimize (plainSplit (text)); }); };
        const auto parse = [&] { return cpuMillisecondsOf ([&]
        {
            const auto entries = kyr::readVstCacheFile (text);
            if (entries.size() != expectedEntries)
                state.SkipWithError ("the reader lost lines");
            benchmark::DoNotOptimize (entries.data());
        }); };
        // The second of the two reuses memory the first freed: alternate which goes first.
        if (std::exchange (parseFirst, ! parseFirst))
            parseMs.push_back (parse()), plainMs.push_back (plain());
        else
            plainMs.push_back (plain()), parseMs.push_back (parse());
        state.SetIterationTime (parseMs.back() / 1000.0);
    }
    state.counters["characters"] = (double) text.length();
    state.counters["plain_split_ms"] = median (plainMs);
    state.counters["parse_ms"] = median (parseMs);
    state.counters["parse_per_plain_split"] = median (parseMs) / median (plainMs);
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
