// Automation and velocity lane speed: one paint of a 1200 x 100 lane with 5k controller nodes and
// with 10k notes (goal: under 8 ms each, half a frame, in every view). The baseline comes from the same run: the paint of the
// same lane and camera without nodes or notes (bar grid, frame). "zoomed_out" fits the whole score
// in view, so nodes and stalks crowd the pixel columns. Times are the thread's CPU time.
// Run under a display: xvfb-run -a build-release/bench/bench_CurveLanePaintBench
#include "bench/JuceBenchmarkMain.h"
#include "bench/ThreadCpuTime.h"

#include "products/lmv/curves/automation/AuCon.h"
#include "products/lmv/curves/velocity/VelocityLane.h"
#include "products/lmv/model/KeyEditorContext.h"
#include "products/lmv/state/ScoreIds.h"
#include "tests/automation/FakeLumivar.h"

#include <map>
#include <memory>

namespace
{
using ov::bench::threadCpuMs;
constexpr int viewWidth = 1200;
constexpr int viewHeight = 100;
constexpr int bars = 400;
constexpr int volTab = 3, panTab = 4;

/** A score of 4/4 bars with one staff, its automation lanes (the built-in tabs) and its velocity lane. */
struct LaneScene
{
    LaneScene (int nodes, int notes, bool zoomedOut)
    {
        auto list = lumivar.score.getBarList();
        for (int id = 1; id <= bars; ++id)
        {
            juce::ValueTree bar (lmv::sid::BAR);
            bar.setProperty (lmv::sid::id, id, nullptr).setProperty (lmv::sid::globalPos, (id - 1) * 1024, nullptr);
            bar.setProperty (lmv::sid::length, 1024, nullptr).setProperty (lmv::sid::meter, "4/4", nullptr);
            list.appendChild (bar, nullptr);
        }
        lmv::Staff staff (lumivar.score.getOrCreateStaff (1));
        for (int controller : { 7, 10 })
        {
            auto curve = staff.getCurve (controller);
            for (int i = 0; i < nodes; ++i)
                curve.addNode (1 + i * bars / std::max (nodes, 1), (i * 64) % 1024, (i * 37) % 128, 1 + i % 2);
        }
        auto noteList = staff.getNoteList();
        for (int i = 0; i < notes; ++i)
        {
            juce::ValueTree note (lmv::sid::NOTE);
            note.setProperty (lmv::sid::barId, 1 + i * bars / notes, nullptr).setProperty (lmv::sid::pos, (i * 128) % 1024, nullptr);
            note.setProperty (lmv::sid::pitch, 40 + i % 40, nullptr).setProperty (lmv::sid::type, i % 10 == 0 ? 2 : 1, nullptr);
            note.setProperty (lmv::sid::vel, 20 + i % 100, nullptr).setProperty (lmv::sid::soundVel, 30 + i % 90, nullptr);
            note.setProperty (lmv::sid::useSoundVel, i % 3 != 0, nullptr).setProperty (lmv::sid::selected, i % 17 == 0, nullptr);
            noteList.appendChild (note, nullptr);
        }
        lumivar.tabs.reload();
        if (zoomedOut)
            context.laneContext.cameraState.setProperty (lmv::sid::zoomX, (float) viewWidth / (float) (bars * 1024), nullptr);
        automation = std::make_unique<lmv::au::AuCon> (staff, lumivar, context.laneContext);
        automation->setSize (viewWidth, viewHeight);
        velocity = std::make_unique<lmv::VelocityLane> (staff, lumivar, context.laneContext);
        velocity->setSize (viewWidth, viewHeight);
    }

    double paintMs (juce::Component& lane)
    {
        juce::Graphics g (image);
        const double start = threadCpuMs();
        lane.paintEntireComponent (g, false);
        return threadCpuMs() - start;
    }

    juce::Component& lane (int kind) // 0 volume, 1 pan, 2 velocity
    {
        if (kind == 2)
            return velocity->getContainer().getLane();
        return *automation->getLane (kind == 0 ? volTab : panTab);
    }

    ov::test::FakeLumivar lumivar { juce::File() };
    lmv::KeyEditorContext context { lumivar.score, nullptr };
    std::unique_ptr<lmv::au::AuCon> automation;
    std::unique_ptr<lmv::VelocityLane> velocity;
    juce::Image image { juce::Image::ARGB, viewWidth, viewHeight, true };
};

/** The same lane and camera with nothing on it. */
double emptyPaintMs (int kind, bool zoomedOut)
{
    static std::map<std::pair<int, bool>, double> cache;
    const auto key = std::make_pair (kind, zoomedOut);
    if (! cache.contains (key))
    {
        LaneScene scene (0, 0, zoomedOut);
        cache[key] = ov::bench::medianOf (15, [&scene, kind] { return scene.paintMs (scene.lane (kind)); });
    }
    return cache[key];
}

void runPaint (benchmark::State& state, int kind, int nodes, int notes)
{
    const bool zoomedOut = state.range (0) != 0;
    LaneScene scene (nodes, notes, zoomedOut);
    scene.paintMs (scene.lane (kind)); // the first paint builds glyph caches and grows the paths
    double total = 0;
    for (auto _ : state)
    {
        const double ms = scene.paintMs (scene.lane (kind));
        total += ms;
        state.SetIterationTime (ms / 1000.0);
    }
    const double perPaint = total / (double) state.iterations();
    state.counters["ms_per_paint"] = perPaint;
    state.counters["goal_ms"] = 8.0;
    state.counters["ratio_to_empty_lane"] = perPaint / emptyPaintMs (kind, zoomedOut);
}

void BM_VolumeLanePaint5kNodes (benchmark::State& state) { runPaint (state, 0, 5000, 0); }
void BM_PanLanePaint5kNodes (benchmark::State& state) { runPaint (state, 1, 5000, 0); }
void BM_VelocityLanePaint10kNotes (benchmark::State& state) { runPaint (state, 2, 0, 10000); }
} // namespace

BENCHMARK (BM_VolumeLanePaint5kNodes)->ArgName ("zoomed_out")->Arg (0)->Arg (1)->UseManualTime()->Unit (benchmark::kMillisecond);
BENCHMARK (BM_PanLanePaint5kNodes)->ArgName ("zoomed_out")->Arg (0)->Arg (1)->UseManualTime()->Unit (benchmark::kMillisecond);
BENCHMARK (BM_VelocityLanePaint10kNotes)->ArgName ("zoomed_out")->Arg (0)->Arg (1)->UseManualTime()->Unit (benchmark::kMillisecond);

int main (int argc, char** argv) { return ov::bench::runWithJuce (argc, argv); }
