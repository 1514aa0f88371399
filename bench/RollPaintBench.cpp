// Piano-roll speed: one paint of the visible roll (goal: under 8 ms with 50k notes, half a frame, in every view; also
// while the view scrolls at every paint, so nothing kept from the paint before helps) and the
// rebuild of note elements after a score load (goal: n log n or better, so 50k notes cost at most
// about 5.9 times 10k). Baselines come from the same run: the paint of the same roll without notes,
// and the rebuild of 10k notes. Times are the thread's CPU time. Run under a display: xvfb-run -a build-rel/bench/bench_RollPaintBench
#include "bench/JuceBenchmarkMain.h"
#include "bench/ThreadCpuTime.h"

#include <benchmark/benchmark.h>

#include "products/lmv/editor/roll/RollPort.h"
#include "products/lmv/model/Bar.h"
#include "products/lmv/model/KeyEditorContext.h"
#include "products/lmv/state/ScoreIds.h"
#include "products/lmv/model/SelectionSvc.h"
#include "products/lmv/model/TrackStyleSvc.h"
#include "products/lmv/state/ScoreIds.h"

#include <map>
#include <memory>

namespace
{
using ov::bench::threadCpuMs;
constexpr int viewWidth = 1200;
constexpr int viewHeight = 600;
constexpr int scrollBar = lmv::roll::RollPort::scrollBarWidth;

juce::ValueTree makeNote (int index, int notes, int bars)
{
    juce::ValueTree note (lmv::sid::NOTE);
    const int bar = 1 + (int) ((juce::int64) index * bars / notes);
    note.setProperty (lmv::sid::barId, bar, nullptr);
    note.setProperty (lmv::sid::pos, (index * 128) % 1024, nullptr);
    note.setProperty (lmv::sid::pitch, 36 + (index * 7) % 48, nullptr);
    note.setProperty (lmv::sid::dur, 192, nullptr);
    note.setProperty (lmv::sid::type, index % 10 == 0 ? 2 : 1, nullptr);
    note.setProperty (lmv::sid::selected, index % 17 == 0, nullptr);
    return note;
}

/** A score of 4/4 bars with one staff and a piano roll on it, 1200 x 600 pixels of canvas. */
struct RollScene
{
    RollScene (int notes, int bars)
    {
        auto list = score.getBarList();
        for (int id = 1; id <= bars; ++id)
        {
            juce::ValueTree bar (lmv::sid::BAR);
            bar.setProperty (lmv::sid::id, id, nullptr);
            bar.setProperty (lmv::sid::globalPos, (id - 1) * 1024, nullptr);
            bar.setProperty (lmv::sid::length, 1024, nullptr);
            bar.setProperty (lmv::sid::meter, "4/4", nullptr);
            list.appendChild (bar, nullptr);
        }
        staff = lmv::Staff (score.getOrCreateStaff (1));
        auto noteList = staff.getNoteList();
        for (int i = 0; i < notes; ++i)
            noteList.appendChild (makeNote (i, notes, bars), nullptr);
        context.laneContext.snapSettings.setProperty (lmv::sid::enabled, true, nullptr);
        port = std::make_unique<lmv::roll::RollPort> (staff, selection, context.laneContext, nullptr, styles);
        port->setSize (viewWidth + scrollBar, viewHeight);
        port->setScrollY (50 * 18.0f);
    }

    void zoomOut()
    {
        const float zoom = (float) viewWidth / (float) score.getTotalLength();
        context.laneContext.cameraState.setProperty (lmv::sid::zoomX, zoom, nullptr);
    }

    double paintMs()
    {
        juce::Graphics g (image);
        const double start = threadCpuMs();
        port->getGrid().paintEntireComponent (g, false);
        return threadCpuMs() - start;
    }

    lmv::Score score { juce::ValueTree (lmv::sid::SCORE) };
    lmv::KeyEditorContext context { score, nullptr };
    lmv::Staff staff { juce::ValueTree() };
    lmv::SelectionSvc selection { score };
    lmv::TrackStyleSvc styles;
    std::unique_ptr<lmv::roll::RollPort> port;
    juce::Image image { juce::Image::ARGB, viewWidth, viewHeight, true };
};

double medianPaintMs (RollScene& scene)
{
    return ov::bench::medianOf (15, [&scene] { return scene.paintMs(); });
}

/** Paint of the same roll and camera without notes: grid, rows and bands only. */
double emptyPaintMs (int bars, bool zoomedOut)
{
    static std::map<std::pair<int, bool>, double> cache;
    const auto key = std::make_pair (bars, zoomedOut);
    if (! cache.contains (key))
    {
        RollScene scene (0, bars);
        if (zoomedOut)
            scene.zoomOut();
        cache[key] = medianPaintMs (scene);
    }
    return cache[key];
}

/** Paints the roll of the state's notes, bars and view; scrolled by a row before each paint, the
    view changes every time, so the roll lays its notes out again at each paint as while a user scrolls. */
void paintRoll (benchmark::State& state, bool scrollEachPaint)
{
    const auto notes = (int) state.range (0);
    const auto bars = (int) state.range (1);
    const bool zoomedOut = state.range (2) != 0;
    RollScene scene (notes, bars);
    if (zoomedOut)
        scene.zoomOut();
    scene.paintMs(); // the first paint builds glyph caches
    double total = 0;
    int paints = 0;
    for (auto _ : state)
    {
        if (scrollEachPaint)
            scene.port->setScrollY ((50 + paints % 2) * 18.0f);
        const double ms = scene.paintMs();
        total += ms;
        ++paints;
        state.SetIterationTime (ms / 1000.0);
    }
    const double perPaint = total / (double) state.iterations();
    state.counters["ms_per_paint"] = perPaint;
    state.counters["goal_ms"] = 8.0;
    state.counters["ratio_to_empty_roll"] = perPaint / emptyPaintMs (bars, zoomedOut);
}

void BM_RollPaint (benchmark::State& state) { paintRoll (state, false); }
void BM_RollPaintScrolling (benchmark::State& state) { paintRoll (state, true); }

/** One score load: every note appended to the staff, the roll's elements brought up to date, then
    all removed again and the roll brought up to date. */
double rebuildMs (int notes, int bars)
{
    RollScene scene (0, bars);
    std::vector<juce::ValueTree> prepared;
    prepared.reserve ((std::size_t) notes);
    for (int i = 0; i < notes; ++i)
        prepared.push_back (makeNote (i, notes, bars));
    auto list = scene.staff.getNoteList();
    auto& grid = scene.port->getGrid();
    const double start = threadCpuMs();
    for (auto& note : prepared)
        list.appendChild (note, nullptr);
    benchmark::DoNotOptimize (grid.getNotes().size());
    list.removeAllChildren (nullptr);
    benchmark::DoNotOptimize (grid.getNotes().size());
    return threadCpuMs() - start;
}

double baselineRebuildMs (int bars)
{
    static std::map<int, double> cache;
    if (! cache.contains (bars))
    {
        std::vector<double> times;
        for (int i = 0; i < 5; ++i)
            times.push_back (rebuildMs (10000, bars));
        std::sort (times.begin(), times.end());
        cache[bars] = times[2];
    }
    return cache[bars];
}

void BM_RollRebuild (benchmark::State& state)
{
    const auto notes = (int) state.range (0);
    const auto bars = (int) state.range (1);
    double total = 0;
    for (auto _ : state)
    {
        const double ms = rebuildMs (notes, bars);
        total += ms;
        state.SetIterationTime (ms / 1000.0);
    }
    const double perRebuild = total / (double) state.iterations();
    state.counters["ms_per_rebuild"] = perRebuild;
    state.counters["ratio_to_10k"] = perRebuild / baselineRebuildMs (bars);
    state.counters["linear_ratio"] = notes / 10000.0;
}
} // namespace

BENCHMARK (BM_RollPaint)
    ->ArgNames ({ "notes", "bars", "zoomed_out" })
    ->ArgsProduct ({ { 1000, 10000, 50000 }, { 200, 2000 }, { 0, 1 } })
    ->UseManualTime()
    ->Unit (benchmark::kMillisecond);
BENCHMARK (BM_RollPaintScrolling)
    ->ArgNames ({ "notes", "bars", "zoomed_out" })
    ->ArgsProduct ({ { 10000, 50000 }, { 200, 2000 }, { 0, 1 } })
    ->UseManualTime()
    ->Unit (benchmark::kMillisecond);
BENCHMARK (BM_RollRebuild)
    ->ArgNames ({ "notes", "bars" })
    ->ArgsProduct ({ { 1000, 10000, 50000 }, { 200, 2000 } })
    ->UseManualTime()
    ->Unit (benchmark::kMillisecond)
    ->Iterations (3);

int main (int argc, char** argv) { return ov::bench::runWithJuce (argc, argv); }
