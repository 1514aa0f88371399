// The scan-list manager's readers of the engine's cache and filter files, each on a file of 3,000
// lines of about 250 characters and on one line of 750,000 characters, against a plain one-pass
// split of the same text into lines and fields, both in this thread's CPU time (medians of the
// runs). The length sits in a field the reader keeps: the path, the AU name, the AU filter's text.
// Goal: at most 2x the plain split.
// The rows depend on whether freed memory stays with the process from run to run: when it goes
// back to the system, each text the size of a line costs its page faults again, one for the plain
// split, the file list and the VST cache (their entries hold the line and cut the path from it
// when asked), two for the AU readers, and the ratio follows that count.
// Run: build-release/bench/bench_KyrCacheParseBench
#include <benchmark/benchmark.h>

#include "bench/ThreadCpuTime.h"
#include "products/kyr/CacheFormats.h"

#include <vector>

namespace
{
using ov::bench::median;

/** One reader: its field separator, a line i whose long field is `filler`, and the reader itself. */
struct Reader
{
    char separator;
    juce::String (*line) (int i, const juce::String& filler);
    size_t (*read) (const juce::String& text);
};

juce::String number (int i) { return juce::String (i).paddedLeft ('0', 5); }

const Reader vstCache { ';',
    [] (int i, const juce::String& filler) { return "/plugins/" + filler + "/P" + number (i) + ".so;Short;Plug " + juce::String (i) + ";Vendor;1"; },
    [] (const juce::String& text) { return kyr::readVstCacheFile (text).size(); } };

const Reader fileList { '|',
    [] (int i, const juce::String& filler) { return "/plugins/" + filler + "/P" + number (i) + ".so|1048576|1700000000"; },
    [] (const juce::String& text) { return kyr::readFileListFile (text).size(); } };

const Reader auCache { ';',
    [] (int i, const juce::String& filler) { return "aumu;1;Maker;P" + number (i) + ";0;1;2;3;Vendor;" + filler + " " + juce::String (i) + ";10"; },
    [] (const juce::String& text) { return kyr::readAuCacheFile (text).size(); } };

const Reader auFilter { ';',
    [] (int i, const juce::String& filler) { return "Maker;P" + number (i) + ";aumu;1;" + filler; },
    [] (const juce::String& text) { return kyr::readAuFilterFile (text).size(); } };

/** `lines` lines of about `length` characters each, CR LF ended. */
juce::String fileText (const Reader& reader, int lines, int length)
{
    juce::MemoryOutputStream text;
    const auto filler = juce::String::repeatedString ("d", length - 40);
    for (int i = 0; i < lines; ++i)
        text << reader.line (i, filler) << "\r\n";
    return text.toUTF8();
}

/** The floor: every line and every field cut out once, as texts, scanning the bytes. */
size_t plainSplit (const juce::String& text, char separator)
{
    size_t fields = 0;
    juce::StringArray line;
    const char* start = text.toRawUTF8();
    for (const char* p = start;; ++p)
    {
        if (*p != separator && *p != '\r' && *p != '\n' && *p != 0)
            continue;
        line.add (juce::String (juce::CharPointer_UTF8 (start), juce::CharPointer_UTF8 (p)));
        if (*p != separator)
        {
            fields += (size_t) line.size();
            line.clearQuick();
        }
        if (*p == 0)
            return fields;
        start = p + 1;
    }
}

void compareWithPlainSplit (benchmark::State& state, const Reader& reader, int lines, int length)
{
    const auto text = fileText (reader, lines, length);
    std::vector<double> plainMs, parseMs;
    bool parseFirst = false;
    ov::bench::TimedInTurns times;
    for (auto _ : state)
    {
        times.measure ([&]
        {
            const auto entries = reader.read (text);
            if (entries != (size_t) lines)
                state.SkipWithError ("the reader lost lines");
            benchmark::DoNotOptimize (entries);
        }, [&] { benchmark::DoNotOptimize (plainSplit (text, reader.separator)); });
        state.SetIterationTime (times.subjectMs.back() / 1000.0);
    }
    state.counters["characters"] = (double) text.length();
    state.counters["plain_split_ms"] = median (times.baselineMs);
    state.counters["parse_ms"] = median (times.subjectMs);
    state.counters["parse_per_plain_split"] = median (times.subjectMs) / median (times.baselineMs);
}
} // namespace

#define KYR_PARSE_BENCHMARKS(reader)                                                                                    \
    BENCHMARK_CAPTURE (compareWithPlainSplit, reader##_ThreeThousandLines, reader, 3000, 250)                         \
        ->UseManualTime()->Unit (benchmark::kMillisecond)->Iterations (20);                                            \
    BENCHMARK_CAPTURE (compareWithPlainSplit, reader##_OneLineOf750000Characters, reader, 1, 750000)                  \
        ->UseManualTime()->Unit (benchmark::kMillisecond)->Iterations (20)

KYR_PARSE_BENCHMARKS (vstCache);
KYR_PARSE_BENCHMARKS (fileList);
KYR_PARSE_BENCHMARKS (auCache);
KYR_PARSE_BENCHMARKS (auFilter);
BENCHMARK_MAIN();
