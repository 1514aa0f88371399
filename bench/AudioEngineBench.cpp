// Playback engine cost, each against a baseline measured in the same run:
//  - one 512-frame stereo block at 48 kHz with 1, 16, 64 and 256 clips sounding at once: mean, p99
//    and max against the 10.7 ms a block lasts, and against a bare loop doing the same
//    interpolated reads from plain arrays;
//  - allocations and lock acquisitions inside render, counted by hooks this binary installs
//    (operator new/delete, malloc/free and the pthread mutex and rwlock calls; goal 0 and 0);
//  - rebuilding the graph of 500 clips, against walking the same tree for the same properties.
// Run: build/bench/bench_AudioEngineBench
#include "bench/JuceBenchmarkMain.h"

#include "products/lmv/audio/engine/AudioPlaybackEngine.h"
#include "products/lmv/audio/engine/ScriptedPlayHead.h"
#include "products/lmv/state/ScoreIds.h"
#include "products/lmv/model/Track.h"

#include <algorithm>
#include <chrono>
#include <dlfcn.h>
#include <pthread.h>

extern "C" void* __libc_malloc (size_t);
extern "C" void* __libc_calloc (size_t, size_t);
extern "C" void* __libc_realloc (void*, size_t);
extern "C" void __libc_free (void*);

namespace
{
/** Set only on the thread and only for the span being counted. */
thread_local bool counting = false;
std::atomic<long> allocations { 0 }, frees { 0 }, locks { 0 };

inline void countAllocation() { if (counting) ++allocations; }
inline void countFree() { if (counting) ++frees; }
inline void countLock() { if (counting) ++locks; }

/** The library's own lock calls, looked up before main or at the first call (libraries may lock
    during their own start-up, before this file's constructor runs). */
int (*realMutexLock) (pthread_mutex_t*) = nullptr;
int (*realMutexTrylock) (pthread_mutex_t*) = nullptr;
int (*realRdlock) (pthread_rwlock_t*) = nullptr;
int (*realWrlock) (pthread_rwlock_t*) = nullptr;

template <typename Fn>
void lookUp (Fn& target, const char* name)
{
    target = reinterpret_cast<Fn> (dlsym (RTLD_NEXT, name));
}

__attribute__ ((constructor (101))) void lookUpLockCalls()
{
    lookUp (realMutexLock, "pthread_mutex_lock");
    lookUp (realMutexTrylock, "pthread_mutex_trylock");
    lookUp (realRdlock, "pthread_rwlock_rdlock");
    lookUp (realWrlock, "pthread_rwlock_wrlock");
}
} // namespace

extern "C"
{
void* malloc (size_t n) { countAllocation(); return __libc_malloc (n); }
void* calloc (size_t a, size_t b) { countAllocation(); return __libc_calloc (a, b); }
void* realloc (void* p, size_t n) { countAllocation(); return __libc_realloc (p, n); }
void free (void* p) { if (p != nullptr) countFree(); __libc_free (p); }

int pthread_mutex_lock (pthread_mutex_t* m)
{
    if (realMutexLock == nullptr)
        lookUpLockCalls();
    countLock();
    return realMutexLock (m);
}

int pthread_mutex_trylock (pthread_mutex_t* m)
{
    if (realMutexTrylock == nullptr)
        lookUpLockCalls();
    countLock();
    return realMutexTrylock (m);
}

int pthread_rwlock_rdlock (pthread_rwlock_t* l)
{
    if (realRdlock == nullptr)
        lookUpLockCalls();
    countLock();
    return realRdlock (l);
}

int pthread_rwlock_wrlock (pthread_rwlock_t* l)
{
    if (realWrlock == nullptr)
        lookUpLockCalls();
    countLock();
    return realWrlock (l);
}
}

void* operator new (std::size_t n) { return malloc (n == 0 ? 1 : n); }
void* operator new[] (std::size_t n) { return malloc (n == 0 ? 1 : n); }
void operator delete (void* p) noexcept { free (p); }
void operator delete[] (void* p) noexcept { free (p); }
void operator delete (void* p, std::size_t) noexcept { free (p); }
void operator delete[] (void* p, std::size_t) noexcept { free (p); }

namespace
{
constexpr double rate = 48000.0;
constexpr int blockSize = 512;
constexpr int sourceFrames = 48000 * 20;
constexpr double budgetNs = 1.0e9 * blockSize / rate;

juce::File mediaFolder()
{
    return juce::File::getSpecialLocation (juce::File::currentExecutableFile).getParentDirectory().getChildFile ("media");
}

/** 20 s of stereo noise as a 16-bit WAV (the engine maps it in place), written once. */
juce::File sourceFile()
{
    auto file = mediaFolder().getChildFile ("engine-source.wav");
    if (file.existsAsFile())
        return file;
    mediaFolder().createDirectory();
    std::unique_ptr<juce::AudioFormatWriter> writer (juce::WavAudioFormat().createWriterFor (
        file.createOutputStream().release(), rate, 2, 16, {}, 0));
    juce::Random random (7);
    juce::AudioBuffer<float> block (2, sourceFrames);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < sourceFrames; ++i)
            block.setSample (c, i, random.nextFloat() * 0.2f - 0.1f);
    writer->writeFromAudioSampleBuffer (block, 0, sourceFrames);
    return file;
}

void pumpUntil (const std::function<bool()>& done)
{
    for (int i = 0; i < 2000 && ! done(); ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
}

/** A score whose audio track holds the clips, all sounding from tick 0 for a long stretch. */
struct EngineSetup
{
    lmv::Score score { juce::ValueTree (lmv::sid::SCORE) };
    std::unique_ptr<lmv::AudioPlaybackEngine> engine;

    explicit EngineSetup (int numClips)
    {
        auto registry = lmv::ScoreMetaData (score.getMetaData()).getMediaRegistry();
        const auto id = registry.addOrFindMedia (sourceFile());
        lmv::Track track (score.addAudioTrack ("Bench"));
        for (int i = 0; i < numClips; ++i)
            track.addClip (id, -i, 100000, i * 10, sourceFrames - i * 10, 0.5f);
        engine = std::make_unique<lmv::AudioPlaybackEngine> (score);
        engine->prepare (rate, blockSize);
        pumpUntil ([this, numClips] { return engine->getGraph().clips.size() == (size_t) numClips; });
    }
};

/** The floor: the same interpolated reads and adds from plain float arrays. */
void bareRender (juce::AudioBuffer<float>& out, const juce::AudioBuffer<float>& source, int numClips, double startFrame)
{
    for (int k = 0; k < numClips; ++k)
        for (int i = 0; i < blockSize; ++i)
        {
            const auto at = startFrame + k * 10 + i * 0.5;
            const auto p = (int) at;
            const auto f = (float) (at - p);
            for (int c = 0; c < 2; ++c)
            {
                const auto a = source.getSample (c, p), b = source.getSample (c, p + 1);
                out.getWritePointer (c)[i] += ((b - a) * f + a) * 0.5f;
            }
        }
}

void BM_RenderBlock (benchmark::State& state)
{
    const auto numClips = (int) state.range (0);
    EngineSetup setup (numClips);
    lmv::ScriptedPlayHead head (120.0, 0.0, true);
    juce::AudioBuffer<float> buffer (2, blockSize), plain (2, sourceFrames);
    plain.clear();
    std::vector<double> times;
    times.reserve (100000);
    double bareNs = 0;
    long allocs = 0, locked = 0;
    for (auto _ : state)
    {
        buffer.clear();
        if (head.getPpq() > 300.0)
            head.setPpq (0.0);
        allocations = 0;
        frees = 0;
        locks = 0;
        counting = true;
        const auto start = std::chrono::steady_clock::now();
        setup.engine->render (buffer, &head);
        const auto ns = std::chrono::duration<double, std::nano> (std::chrono::steady_clock::now() - start).count();
        counting = false;
        allocs += allocations + frees;
        locked += locks;
        times.push_back (ns);
        state.SetIterationTime (ns * 1.0e-9);
        head.advance (blockSize, rate);

        buffer.clear();
        const auto bareStart = std::chrono::steady_clock::now();
        bareRender (buffer, plain, numClips, 0.0);
        bareNs += std::chrono::duration<double, std::nano> (std::chrono::steady_clock::now() - bareStart).count();
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }
    std::sort (times.begin(), times.end());
    double sum = 0;
    for (auto t : times)
        sum += t;
    const auto mean = sum / (double) times.size();
    const auto p99 = times[(size_t) (0.99 * (double) (times.size() - 1))];
    state.counters["clips"] = numClips;
    state.counters["mean_ns"] = mean;
    state.counters["p99_ns"] = p99;
    state.counters["max_ns"] = times.back();
    state.counters["max_of_budget"] = times.back() / budgetNs;
    state.counters["vs_bare_loop"] = sum / bareNs;
    state.counters["allocs_in_render"] = (double) allocs;
    state.counters["locks_in_render"] = (double) locked;
}

/** Proves the hooks count: one allocation and one lock, inside the counted span. */
void BM_HookSelfCheck (benchmark::State& state)
{
    std::mutex m;
    long allocs = 0, locked = 0;
    for (auto _ : state)
    {
        allocations = 0;
        locks = 0;
        counting = true;
        auto* p = new int (3);
        benchmark::DoNotOptimize (p);
        {
            const std::lock_guard<std::mutex> guard (m);
        }
        counting = false;
        delete p;
        allocs += allocations;
        locked += locks;
    }
    state.counters["allocs_per_iter"] = (double) allocs / (double) state.iterations();
    state.counters["locks_per_iter"] = (double) locked / (double) state.iterations();
}

/** The floor for a rebuild: walking the same tree for the same properties. */
double walkClips (lmv::Score& score)
{
    double sum = 0;
    for (const auto& track : score.getTrackList())
        for (const auto& clip : track)
            sum += (double) clip[lmv::sid::startTicks] + (double) clip[lmv::sid::lengthTicks]
                 + (double) clip[lmv::sid::sourceOffsetSamples] + (double) clip[lmv::sid::sourceLengthSamples]
                 + (double) clip[lmv::sid::gain] + clip[lmv::sid::mediaId].toString().length();
    return sum;
}

void BM_Rebuild500Clips (benchmark::State& state)
{
    EngineSetup setup (500);
    double rebuildSeconds = 0, walkSeconds = 0;
    for (auto _ : state)
    {
        auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize (walkClips (setup.score));
        walkSeconds += std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
        start = std::chrono::steady_clock::now();
        setup.engine->rebuildGraph();
        const auto seconds = std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
        rebuildSeconds += seconds;
        state.SetIterationTime (seconds);
    }
    state.counters["rebuild_us"] = 1.0e6 * rebuildSeconds / (double) state.iterations();
    state.counters["vs_tree_walk"] = rebuildSeconds / walkSeconds;
}
} // namespace

BENCHMARK (BM_HookSelfCheck)->Iterations (100);
BENCHMARK (BM_RenderBlock)->Arg (1)->Arg (16)->Arg (64)->Arg (256)->UseManualTime()->Unit (benchmark::kMicrosecond)->Iterations (2000);
BENCHMARK (BM_Rebuild500Clips)->UseManualTime()->Unit (benchmark::kMicrosecond)->Iterations (200);

int main (int argc, char** argv) { return ov::bench::runWithJuce (argc, argv); }
