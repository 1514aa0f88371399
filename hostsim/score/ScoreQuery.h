#pragma once

#include "hostsim/score/SimScore.h"
#include "hostsim/score/Spelling.h"

namespace hostsim
{
/** What is in force at a place of a staff: the last object of the type at or before (bar,
    position), looking at the staff itself and (for key and time signatures) the system staff.
    Position -1 reads as 0 (assumed). Each returns an object id, or 0 when there is none. */
class ScoreQuery
{
public:
    static int keySignatureAt (SimScore& score, int staffId, int bar, int position);
    static int timeSignatureAt (SimScore& score, int bar);
    static int clefAt (SimScore& score, int staffId, int bar, int position);
    /** A MIDI number spelled by the key in force at the place (C major when none is written). */
    static SpelledPitch spelledAt (SimScore& score, int staffId, int bar, int position, int midi);
    /** The meter (numerator, denominator) in force in the bar; 4/4 when none is written. */
    static std::pair<int, int> meterAt (SimScore& score, int bar);
};
} // namespace hostsim
