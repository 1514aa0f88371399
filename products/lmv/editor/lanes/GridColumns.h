#pragma once

#include <climits>

namespace lmv
{
/** Thins a run of vertical grid lines painted left to right: a line whose pixel column already
    shows a line as strong or stronger is left out, so a zoomed-out grid costs the width, not the
    bar count. Where lines stand a column or more apart, every line is painted. */
class GridColumns
{
public:
    /** True when a line at x of this strength (higher is stronger) is to be painted. */
    bool claim (float x, int strength);

private:
    int column = INT_MIN;
    int strongest = INT_MIN;
};
} // namespace lmv
