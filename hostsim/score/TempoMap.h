#pragma once

#include "hostsim/score/SimScore.h"

namespace hostsim
{
/** The one place that turns score positions into time (assumed rules):
    - a tempo mark is a system text in the style "text.system.tempo" whose plain text holds
      "q=<number>", hidden ones included, those muted on pass 1 left out;
    - a RitardLine on the system staff (played on pass 1) changes the tempo linearly over its span,
      from the tempo in force at its start to that of the first mark at or after its end (no change
      when no mark follows);
    - before the first mark the tempo is 60 quarters a minute.
    Times are milliseconds from the start of the score; positions are ticks from the start. */
class TempoMap
{
public:
    explicit TempoMap (SimScore& score);

    double timeMsAt (long long ticks) const;
    /** Quarters a minute at the position (on a ramp: its value there). */
    double tempoAt (long long ticks) const;
    /** The position played at a time (the inverse of timeMsAt). */
    long long ticksAt (double ms) const;
    long long endTicks() const { return end; }

    /** The number of "q=<number>" in a text (blanks around "=" allowed), if it holds one. */
    static std::optional<double> metronomeOf (const juce::String& plainText);

private:
    struct Segment
    {
        long long start, end;
        double bpmStart, bpmEnd, msAtStart;
    };
    const Segment& segmentAt (long long ticks) const;
    static double msWithin (const Segment& s, double ticksIn);

    std::vector<Segment> segments;
    long long end = 0;
};
} // namespace hostsim
