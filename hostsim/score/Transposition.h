#pragma once

#include "hostsim/score/SimScore.h"

#include <optional>

namespace hostsim
{
/** One transposition of music in a score: a signed number of diatonic steps and an interval-type
    code (Spelling), with or without double accidentals in the result. */
class Transposition
{
public:
    /** No note moves by more than this many steps and stays on the keyboard. */
    static constexpr double maxDegree = 127;

    /** nullopt when the degree or code is not a number, the code is not 4, 5 or 6, or the degree
        lies beyond maxDegree. A fractional degree is rounded. */
    static std::optional<Transposition> make (std::optional<double> degree, std::optional<double> code, bool keepDoubleAccidentals);

    /** Moves the notes of the note-rests and the single notes among `ids` (a note is moved once
        even when its note-rest is listed too). All or nothing: false, with nothing changed, when
        a note would leave the MIDI range. */
    bool moveNotes (SimScore& score, const std::vector<int>& ids) const;
    /** Gives the key signatures among `ids` the key their tonic moves to. */
    void moveKeys (SimScore& score, const std::vector<int>& ids) const;
    /** Renames the chord symbols among `ids`: root and slash bass move by the interval, with at
        most one sharp or flat; the suffix stays. A name the stand-in cannot read stays. */
    void moveChordSymbols (SimScore& score, const std::vector<int>& ids) const;

private:
    Transposition (long long degreeSteps, int typeCode, bool keepDoubles) : degree (degreeSteps), code (typeCode), keepDouble (keepDoubles) {}

    long long degree;
    int code;
    bool keepDouble;
};
} // namespace hostsim
