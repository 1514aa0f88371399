#pragma once

#include "hostsim/score/SimScore.h"

#include <optional>

namespace hostsim
{
/** An instrument type as it holds at a place of a staff. */
struct SimInstrumentInForce
{
    juce::String styleId, fullName, shortName;
    int diatonicTransposition = 0, chromaticTransposition = 0; // sounding minus written
    int category = 0;
    bool usesKeySignatures = true;

    bool operator== (const SimInstrumentInForce&) const = default;
};

/** Which instrument type holds where: the staff's own, until an instrument change. */
class InstrumentQuery
{
public:
    /** The type at (bar, pos) of the staff: the last instrument change at or before the place
        (a change stored at -1 counts as 0, and so does pos -1), else the staff's own type;
        nothing for the system staff or a staff that is gone. */
    static std::optional<SimInstrumentInForce> typeAt (SimScore& score, int staffId, int bar, int pos);
    /** The type the staff starts with, whatever changes follow; nothing for the system staff or a
        staff that is gone. */
    static std::optional<SimInstrumentInForce> initialType (SimScore& score, int staffId);
    /** The table's type of a style id; nothing for one the table does not hold. */
    static std::optional<SimInstrumentInForce> ofStyle (const juce::String& styleId);
};
} // namespace hostsim
