// Score reader speed and memory on a large generated frame, against juce::JSON::parse of the same
// text as the floor. Run: build/bench/bench_ScoreReaderBench
#include <benchmark/benchmark.h>

#include "bench/LargeScoreFrame.h"
#include "bench/WallTime.h"
#include "products/lmv/state/ScoreIds.h"
#include "products/lmv/model/ScoreReader.h"

#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <new>

namespace
{
using ov::bench::millisecondsOf;

/** Counts live heap bytes of the whole process and their peak. */
std::atomic<std::size_t> liveBytes { 0 }, peakBytes { 0 };

// Adds a fresh block to the live count at the size the allocator really gave it, then raises the
// peak if this total tops it.
void* track (void* p)
{
    // operator new may not return null, so a failed allocation has to throw here.
    if (p == nullptr)
        throw std::bad_alloc();
    const auto now = liveBytes += malloc_usable_size (p);
    auto peak = peakBytes.load();
    // A failed exchange reloads peak, so the loop ends once this total is stored or another thread
    // has stored one at least as high.
    while (now > peak && ! peakBytes.compare_exchange_weak (peak, now)) {}
    return p;
}

void untrack (void* p)
{
    // Deleting null is legal and counts nothing; the size must be read before free, while the
    // block is still valid.
    if (p != nullptr)
        liveBytes -= malloc_usable_size (p);
    std::free (p);
}

/** Peak heap growth (bytes) above the level at construction. */
struct PeakMeter
{
    std::size_t base = liveBytes.load();
    // Every meter resets the one shared peak, so two must not overlap: an inner one would wipe the
    // outer one's reading.
    PeakMeter() { peakBytes = base; }
    double megabytes() const { return (double) (peakBytes.load() - base) / (1024.0 * 1024.0); }
};

void BM_ScoreReaderAgainstJsonParse (benchmark::State& state)
{
    const auto& text = ov::bench::largeScoreFrame();
    juce::Logger::setCurrentLogger (nullptr);
    double parseMs = 0, readMs = 0, parseMb = 0, readMb = 0;
    for (auto _ : state)
    {
        // Outlives the first block, so the parsed tree is already in the second meter's base and
        // the read peak shows only what reading adds.
        juce::var frame;
        {
            PeakMeter meter;
            parseMs += millisecondsOf ([&] { frame = juce::JSON::parse (text); });
            parseMb = meter.megabytes();
        }
        {
            PeakMeter meter;
            lmv::Score score { juce::ValueTree (lmv::sid::SCORE) };
            lmv::ScoreReader reader (score);
            const double ms = millisecondsOf ([&] { benchmark::DoNotOptimize (reader.read (frame, lmv::ScoreReader::fullRead)); });
            readMs += ms;
            // Overwritten each round: the memory counters report the last iteration, while the
            // times are averaged.
            readMb = meter.megabytes();
            state.SetIterationTime (ms / 1000.0);
        }
    }
    const auto n = (double) state.iterations();
    state.counters["frame_MB"] = (double) text.getNumBytesAsUTF8() / (1024.0 * 1024.0);
    state.counters["parse_ms"] = parseMs / n;
    state.counters["read_ms"] = readMs / n;
    state.counters["read_per_parse"] = readMs / parseMs;
    state.counters["parse_peak_MB"] = parseMb;
    state.counters["read_peak_MB"] = readMb;
    state.counters["read_peak_per_parse_peak"] = readMb / parseMb;
}
} // namespace

// malloc (0) may return null, which track would take for a failure, so an empty request asks for
// one byte.
void* operator new (std::size_t n) { return track (std::malloc (n == 0 ? 1 : n)); }
void* operator new[] (std::size_t n) { return track (std::malloc (n == 0 ? 1 : n)); }
// The size is rounded up to a multiple of the alignment, as aligned_alloc expects: 100 bytes at 64
// become 128.
void* operator new (std::size_t n, std::align_val_t a) { return track (std::aligned_alloc ((std::size_t) a, ((n + (std::size_t) a - 1) / (std::size_t) a) * (std::size_t) a)); }
void* operator new[] (std::size_t n, std::align_val_t a) { return operator new (n, a); }
// Each delete form ends in untrack, since free releases both malloc and aligned_alloc blocks; the
// size passed in is not needed.
void operator delete (void* p) noexcept { untrack (p); }
void operator delete[] (void* p) noexcept { untrack (p); }
void operator delete (void* p, std::size_t) noexcept { untrack (p); }
void operator delete[] (void* p, std::size_t) noexcept { untrack (p); }
void operator delete (void* p, std::align_val_t) noexcept { untrack (p); }
void operator delete[] (void* p, std::align_val_t) noexcept { untrack (p); }
void operator delete (void* p, std::size_t, std::align_val_t) noexcept { untrack (p); }
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept { untrack (p); }

BENCHMARK (BM_ScoreReaderAgainstJsonParse)->UseManualTime()->Unit (benchmark::kMillisecond)->Iterations (3);
BENCHMARK_MAIN();
