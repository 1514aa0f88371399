// The stand-in's page layout on a 2,000-bar, 30-staff score with multirests shown, against one
// walk over every bar of every staff in the same run. Run: build-release/bench/bench_ScoreLayoutBench
#include <benchmark/benchmark.h>

#include "hostsim/score/SimScore.h"

#include <chrono>

namespace
{
constexpr int layoutBenchBars = 2000;
constexpr int layoutBenchStaves = 30;

/** Notes on one staff in every fifth bar, so the empty bars between make multirests. */
hostsim::SimScore& layoutBenchScore()
{
    static hostsim::SimScore score = []
    {
        auto s = hostsim::SimScore::withBars (std::vector<int> (layoutBenchBars, 1024));
        for (int n = 0; n < layoutBenchStaves; ++n)
            s.addStaff ({});
        for (int bar = 1; bar <= layoutBenchBars; bar += 5)
        {
            hostsim::SimBarObject chord;
            chord.type = "NoteRest";
            chord.duration = 256;
            chord.notes.push_back ({});
            s.insert (s.staves[static_cast<size_t> (bar % layoutBenchStaves)].id, bar, chord);
        }
        s.layoutSettings.showMultiRests = true;
        s.layoutSettings.systemsPerPage = 5; // the pages the layout below asks for fit
        return s;
    }();
    return score;
}

template <typename Fn>
double layoutBenchMs (Fn&& fn)
{
    const auto start = std::chrono::steady_clock::now();
    fn();
    return std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - start).count();
}

/** The baseline: every bar of every staff looked at once. */
size_t walkEveryBar (const hostsim::SimScore& s)
{
    size_t objects = 0;
    for (auto& staff : s.staves)
        for (auto& bar : staff.bars)
            objects += bar.objects.size();
    return objects;
}

template <typename Fn>
void layoutAgainstWalk (benchmark::State& state, Fn&& work)
{
    auto& s = layoutBenchScore();
    benchmark::DoNotOptimize (s.layout()); // the music scan happens once, before timing
    double workMs = 0, walkMs = 0;
    for (auto _ : state)
    {
        walkMs += layoutBenchMs ([&] { benchmark::DoNotOptimize (walkEveryBar (s)); });
        const double ms = layoutBenchMs ([&] { work (s); });
        workMs += ms;
        state.SetIterationTime (ms / 1000.0);
    }
    const auto n = static_cast<double> (state.iterations());
    state.counters["layout_ms"] = workMs / n;
    state.counters["walk_ms"] = walkMs / n;
    state.counters["layout_per_walk"] = workMs / walkMs;
}

void BM_LayoutAfterOneBreakChange (benchmark::State& state)
{
    int bar = 1;
    layoutAgainstWalk (state, [&bar] (hostsim::SimScore& s)
    {
        bar = bar % layoutBenchBars + 1;
        auto* format = s.editBarFormat (bar);
        format->breakType = format->breakType == hostsim::breaks::none ? hostsim::breaks::endOfSystem : hostsim::breaks::none;
        s.formatChanged();
        benchmark::DoNotOptimize (s.pageCount());
    });
}

/** What a page-layout plug-in does: every bar's break written (20 bars a page in five systems),
    then every bar's page and system read. */
void BM_ApplyHundredPageLayout (benchmark::State& state)
{
    layoutAgainstWalk (state, [] (hostsim::SimScore& s)
    {
        for (int bar = 1; bar <= layoutBenchBars; ++bar)
        {
            s.editBarFormat (bar)->breakType = bar % 20 == 0 ? hostsim::breaks::endOfPage
                                             : bar % 4 == 0  ? hostsim::breaks::endOfSystem
                                                             : hostsim::breaks::middleOfSystem;
            s.formatChanged();
        }
        int pages = 0;
        for (int bar = 1; bar <= layoutBenchBars; ++bar)
            pages = std::max (pages, s.layout()[static_cast<size_t> (bar - 1)].page + 1);
        if (pages != 100)
            throw std::logic_error ("the layout did not give 100 pages");
    });
}
} // namespace

BENCHMARK (BM_LayoutAfterOneBreakChange)->UseManualTime()->Unit (benchmark::kMillisecond);
BENCHMARK (BM_ApplyHundredPageLayout)->UseManualTime()->Unit (benchmark::kMillisecond);
BENCHMARK_MAIN();
