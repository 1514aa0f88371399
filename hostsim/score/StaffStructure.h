#pragma once

#include "hostsim/score/SimScore.h"

#include <set>

namespace hostsim
{
/** Adding, deleting and moving staves and instruments. After each change the staves renumber,
    while every staff and object keeps its id; barline groups grow, shrink or split with their
    staves, and the selection and the parts follow. Instruments are runs of staves with the same
    instrument number; a small staff (an ossia) belongs to its instrument but is not one of its
    normal staves. */
class StaffStructure
{
public:
    /** Staves a score may hold: creating beyond it fails (the score file's budget too). */
    static constexpr int maxStaves = 128;

    enum class Place
    {
        top,
        bottom,
        scoreOrder // before the first instrument whose family sorts after it
    };

    /** Adds an instrument of the type with its staves (their barlines joined) and returns its top
        staff's id; 0 for a type the table does not hold or a full score. */
    static int createInstrument (SimScore& score, const juce::String& styleId, Place place);
    /** Adds a staff to the staff's instrument, above or below it, and returns its id. An ossia is
        a small staff shown over fromBar..toBar only: its type is the hidden one outside them,
        switched by instrument changes at the edges. 0 when refused (no such staff, the system
        staff, bars outside the score, a full score). Parts holding the staff gain the new one. */
    static int addStaff (SimScore& score, int staffId, bool below, bool ossia, int fromBar, int toBar);
    /** Deletes the staff, or its whole instrument (ossias too) when it is the instrument's only
        normal staff. The number of staves removed; 0 for no such staff or when no staff would
        be left. */
    static int deleteStaff (SimScore& score, int staffId);
    /** Removes the staves, and ossias left without a normal staff of their instrument; false,
        changing nothing, when no staff would be left. */
    static bool removeStaves (SimScore& score, const std::set<int>& staffIds);
    /** Moves the instruments holding staves first..last (numbers) as one block past the
        instrument above or below; at the edge nothing moves (never refused). */
    static void moveInstruments (SimScore& score, int first, int last, bool up);

private:
    static std::vector<int> staffOrder (const SimScore& score);
    static void follow (SimScore& score, const std::vector<int>& before);
};
} // namespace hostsim
