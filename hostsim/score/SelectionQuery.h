#pragma once

#include "hostsim/score/SimScore.h"

namespace hostsim
{
/** What a selection covers (assumed for passages): the objects of the selected staves from the
    start position of the first bar up to (not including) the end position of the last bar,
    staff by staff, top to bottom, bar by bar; a system passage adds the system staff's objects
    first. A list selection covers its items in selection order. */
class SelectionQuery
{
public:
    static std::vector<int> staves (SimScore& score);
    static std::vector<int> objects (SimScore& score);
    /** A passage's bars as (staff id, bar number): staff by staff, top to bottom, each from the
        first bar to the last; none for a list selection (assumed order). */
    static std::vector<std::pair<int, int>> bars (SimScore& score);
    /** The staff numbers playback and audio export sound: the selected staves, every staff when
        nothing is selected. */
    static std::vector<int> soundingStaffNumbers (SimScore& score);
    /** Whether (bar, position) lies inside the passage's range. */
    static bool inRange (const SimSelection& sel, int bar, int position);
};
} // namespace hostsim
