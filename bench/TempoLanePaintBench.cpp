// Tempo lane speed: one paint of a 1200 x 200 lane over a curve of 2k points (goal: under 8 ms, half a
// frame), with the whole score in view and at the default zoom. The baseline, measured in the same
// run, is the paint of the same lane and camera over an empty curve: grid, level line and first label.
// Times are the thread's CPU time. Run under a display: xvfb-run -a build-rel/bench/bench_TempoLanePaintBench
#include "bench/JuceBenchmarkMain.h"
#include "bench/ThreadCpuTime.h"

#include "products/lmv/curves/tempo/TempoLane.h"
#include "products/lmv/model/Bar.h"
#include "products/lmv/state/LmvTempoState.h"
#include "products/lmv/state/ScoreIds.h"

#include <map>
#include <memory>

namespace
{
constexpr int laneWidth = 1200, laneHeight = 200, bars = 200;

/** Every tenth point a tempo mark (every fortieth a line over a bar), every seventh a probe, the
    rest nodes alternating jumps and ramps, spread evenly over the bars. */
juce::ValueTree makePoint (int index, int points)
{
    const juce::int64 tick = (juce::int64) index * bars * 1024 / points;
    const lmv::Poser at ((int) (tick / 1024) + 1, (int) (tick % 1024));
    const bool mark = index % 10 == 0, probe = ! mark && index % 7 == 0;
    juce::ValueTree p (lmv::sid::CURVEPOINT);
    p.setProperty (lmv::sid::type, mark ? "M" : probe ? "P" : "N", nullptr);
    p.setProperty (lmv::sid::barId, at.barId, nullptr);
    p.setProperty (lmv::sid::pos, at.pos, nullptr);
    p.setProperty (lmv::sid::val, 60.0 + (index * 37) % 120, nullptr);
    p.setProperty (lmv::sid::reachShape, probe || index % 2 == 1 ? "R" : "J", nullptr);
    if (mark)
    {
        const bool line = index % 40 == 0;
        p.setProperty (lmv::sid::label, line ? "rit." : "q=120", nullptr);
        p.setProperty (lmv::sid::muted, index % 30 == 0 ? "M" : "P", nullptr);
        p.setProperty (lmv::sid::spanToPoser, lmv::Poser (at.barId + (line ? 1 : 0), at.pos).toString(), nullptr);
    }
    return p;
}

struct TempoScene
{
    TempoScene (int points, bool wholeScore)
    {
        for (int id = 1; id <= bars; ++id)
        {
            lmv::Bar (score.getOrCreateBar (id)).setMeter (4, 4);
            score.setBarLength (id, 1024);
        }
        auto curve = score.getTempoCurve();
        curve.setStartLevel (100.0);
        for (int i = 0; i < points; ++i)
            curve.getCore().appendChild (makePoint (i, points), nullptr);
        if (wholeScore)
            context.cameraState.setProperty (lmv::sid::zoomX, (float) laneWidth / (float) score.getTotalLength(), nullptr);
        else
            context.cameraState.setProperty (lmv::sid::scrollX, score.getTotalLength() / 2, nullptr);
        lane = std::make_unique<lmv::TempoLane> (curve.getTree(), tempoState.getTree(), context);
        lane->setSize (laneWidth, laneHeight);
    }

    double paintMs()
    {
        juce::Graphics g (image);
        const double start = ov::bench::threadCpuMs();
        lane->paintEntireComponent (g, false);
        return ov::bench::threadCpuMs() - start;
    }

    lmv::Score score { juce::ValueTree (lmv::sid::SCORE) };
    lmv::LmvTempoState tempoState;
    lmv::LaneContext context { score, juce::ValueTree (lmv::sid::CAMERA_STATE), juce::ValueTree (lmv::sid::SNAP_SETTINGS) };
    std::unique_ptr<lmv::TempoLane> lane;
    juce::Image image { juce::Image::ARGB, laneWidth, laneHeight, true };
};

double emptyLaneMs (bool wholeScore)
{
    static std::map<bool, double> cache;
    if (! cache.contains (wholeScore))
    {
        TempoScene scene (0, wholeScore);
        scene.paintMs(); // glyph caches
        cache[wholeScore] = ov::bench::medianOf (15, [&scene] { return scene.paintMs(); });
    }
    return cache[wholeScore];
}

void BM_TempoLanePaint (benchmark::State& state)
{
    const auto points = (int) state.range (0);
    const bool wholeScore = state.range (1) != 0;
    TempoScene scene (points, wholeScore);
    scene.paintMs(); // the first paint builds glyph caches
    double total = 0;
    for (auto _ : state)
    {
        const double ms = scene.paintMs();
        total += ms;
        state.SetIterationTime (ms / 1000.0);
    }
    const double perPaint = total / (double) state.iterations();
    state.counters["ms_per_paint"] = perPaint;
    state.counters["goal_ms"] = 8.0;
    state.counters["ratio_to_empty_lane"] = perPaint / emptyLaneMs (wholeScore);
}
} // namespace

BENCHMARK (BM_TempoLanePaint)
    ->ArgNames ({ "points", "whole_score" })
    ->ArgsProduct ({ { 2000 }, { 0, 1 } })
    ->UseManualTime()
    ->Unit (benchmark::kMillisecond);

int main (int argc, char** argv) { return ov::bench::runWithJuce (argc, argv); }
