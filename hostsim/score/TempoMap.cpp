/*
 * Builds a piecewise tempo curve from the score's system staff and converts between ticks and
 * milliseconds on it. The constructor gathers marks and ramps, cuts the timeline wherever the
 * tempo can change, and gives each segment its tempo at both ends and its start time. The queries
 * then find one segment and solve inside it, so none of them walks the score. The map is a
 * snapshot: score edits made after construction do not reach it.
 */
#include "hostsim/score/TempoMap.h"

#include "hostsim/score/TextCodes.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace hostsim
{
namespace
{
constexpr double msPerQuarterAtOneBpm = 60000.0;
constexpr double defaultBpm = 60.0;

struct Ramp
{
    long long start, end;
};
} // namespace

std::optional<double> TempoMap::metronomeOf (const juce::String& plainText)
{
    // "q=<number>", blanks allowed around the "=".
    for (int at = plainText.indexOfChar ('q'); at >= 0; at = plainText.indexOfChar (at + 1, 'q'))
    {
        auto rest = plainText.substring (at + 1).trimStart();
        if (! rest.startsWithChar ('='))
            continue;
        auto digits = rest.substring (1).trimStart().initialSectionContainingOnly ("0123456789.");
        const double bpm = digits.getDoubleValue();
        if (digits.isNotEmpty() && bpm > 0 && bpm < 10000)
            return bpm;
    }
    return std::nullopt;
}

TempoMap::TempoMap (SimScore& score)
{
    end = score.barStartTicks (score.barCount() + 1);
    std::map<long long, double> marks; // a later mark at the same place wins
    std::vector<Ramp> ramps;
    for (int bar = 1; bar <= score.barCount(); ++bar)
        for (auto& o : *score.barObjects (score.systemStaff.id, bar))
        {
            if (o.mutedPasses.count (1) > 0)
                continue;
            // A negative position counts as the start of its bar, so an object placed before the
            // barline never lands in the bar before.
            const long long at = score.barStartTicks (bar) + std::max (0, o.position);
            if (o.type == "SystemTextItem" && o.styleId == "text.system.tempo")
                if (auto bpm = metronomeOf (TextCodes::plainText (o.text)))
                    marks[at] = *bpm;
            if (o.type == "RitardLine" && o.duration > 0)
                ramps.push_back ({ at, at + o.duration });
        }
    // A mark exactly at t already counts: upper_bound finds the first mark after t, and the one
    // before it is in force.
    auto constantAt = [&marks] (long long t)
    {
        auto it = marks.upper_bound (t);
        return it == marks.begin() ? defaultBpm : std::prev (it)->second;
    };
    // The end is taken as at least 1, so even an empty score yields one segment and the lookups
    // can use front() and back().
    std::vector<long long> cuts { 0, std::max (end, 1LL) };
    for (auto& [t, bpm] : marks)
        cuts.push_back (t);
    // Cutting at both ramp ends leaves each segment either wholly inside a ramp or wholly outside
    // it. A ramp running past the last bar makes the last segment end later than endTicks().
    for (auto& r : ramps)
        cuts.insert (cuts.end(), { r.start, r.end });
    std::sort (cuts.begin(), cuts.end());
    // Duplicates must go: a zero-length segment would divide by zero in msWithin and tempoAt.
    cuts.erase (std::unique (cuts.begin(), cuts.end()), cuts.end());

    double ms = 0;
    for (size_t i = 0; i + 1 < cuts.size(); ++i)
    {
        Segment s { cuts[i], cuts[i + 1], constantAt (cuts[i]), constantAt (cuts[i]), ms };
        // A ramp replaces the constant tempo, even where a mark lies inside it; where ramps
        // overlap, the last one in the list wins. From 60 to 120, a cut halfway along gets 90.
        for (auto& r : ramps)
        {
            auto target = marks.lower_bound (r.end);
            if (s.start < r.start || s.end > r.end || target == marks.end())
                continue;
            const double from = constantAt (r.start), to = target->second;
            const auto along = [&] (long long t) { return from + (to - from) * static_cast<double> (t - r.start) / static_cast<double> (r.end - r.start); };
            s.bpmStart = along (s.start);
            s.bpmEnd = along (s.end);
        }
        ms += msWithin (s, static_cast<double> (s.end - s.start));
        segments.push_back (s);
    }
}

// Time is the integral of 1/bpm, which is a logarithm on a ramp. Going from 60 to 120 over four
// quarters takes 4000 * ln 2, about 2773 ms. Equal tempos take the plain division, since k would
// be 0 there.
double TempoMap::msWithin (const Segment& s, double ticksIn)
{
    const double length = static_cast<double> (s.end - s.start);
    const double perTick = msPerQuarterAtOneBpm / ticksPerQuarter;
    if (std::abs (s.bpmEnd - s.bpmStart) < 1e-9)
        return ticksIn * perTick / s.bpmStart;
    const double k = (s.bpmEnd - s.bpmStart) / length; // bpm per tick
    return perTick * std::log ((s.bpmStart + k * ticksIn) / s.bpmStart) / k;
}

const TempoMap::Segment& TempoMap::segmentAt (long long ticks) const
{
    // A segment's end is exclusive: a position on a cut belongs to the segment that starts there.
    auto it = std::upper_bound (segments.begin(), segments.end(), ticks, [] (long long t, const Segment& s) { return t < s.end; });
    return it == segments.end() ? segments.back() : *it;
}

double TempoMap::timeMsAt (long long ticks) const
{
    const auto& s = segmentAt (std::max (0LL, ticks));
    if (ticks >= s.end) // past the end: the last tempo goes on
        return s.msAtStart + msWithin (s, static_cast<double> (s.end - s.start))
             + static_cast<double> (ticks - s.end) * msPerQuarterAtOneBpm / ticksPerQuarter / s.bpmEnd;
    return s.msAtStart + msWithin (s, static_cast<double> (std::max (0LL, ticks) - s.start));
}

double TempoMap::tempoAt (long long ticks) const
{
    const auto& s = segmentAt (std::max (0LL, ticks));
    if (ticks >= s.end)
        return s.bpmEnd;
    return s.bpmStart + (s.bpmEnd - s.bpmStart) * static_cast<double> (std::max (0LL, ticks) - s.start) / static_cast<double> (s.end - s.start);
}

long long TempoMap::ticksAt (double ms) const
{
    const double perTick = msPerQuarterAtOneBpm / ticksPerQuarter;
    // Finds the last segment starting at or before ms; a negative time falls to the first one and
    // is held at 0.
    auto it = std::upper_bound (segments.begin(), segments.end(), ms, [] (double t, const Segment& s) { return t < s.msAtStart; });
    const auto& s = it == segments.begin() ? segments.front() : *std::prev (it);
    const double into = std::max (0.0, ms - s.msAtStart);
    const bool past = it == segments.end() && into > msWithin (s, static_cast<double> (s.end - s.start));
    if (past)
    {
        const double left = into - msWithin (s, static_cast<double> (s.end - s.start));
        return s.end + std::llround (left * s.bpmEnd / perTick);
    }
    if (std::abs (s.bpmEnd - s.bpmStart) < 1e-9)
        return s.start + std::llround (into * s.bpmStart / perTick);
    // Solves msWithin's logarithm for the ticks, then rounds to the nearest tick.
    const double k = (s.bpmEnd - s.bpmStart) / static_cast<double> (s.end - s.start);
    return s.start + std::llround (s.bpmStart * (std::exp (k * into / perTick) - 1.0) / k);
}
} // namespace hostsim
