/*
 * Keeps one flag per watched column, indexed from left, to tell whether bar lines already cover a
 * fainter line. reset comes first, as addBarLine drops columns outside the range.
 */
#include "products/lmv/editor/lanes/PackedColumns.h"

#include <algorithm>
#include <cmath>

namespace lmv
{
void PackedColumns::reset (int leftColumn, int rightColumn)
{
    left = leftColumn;
    barLines.assign ((std::size_t) std::max (0, rightColumn - leftColumn), 0);
}

void PackedColumns::addBarLine (int x)
{
    if (x >= left && x - left < (int) barLines.size())
        barLines[(std::size_t) (x - left)] = 1;
}

bool PackedColumns::hasBarLine (int column) const
{
    return column >= left && column - left < (int) barLines.size() && barLines[(std::size_t) (column - left)] != 0;
}

bool PackedColumns::isPacked (int column) const
{
    return hasBarLine (column) && (hasBarLine (column - 1) || hasBarLine (column + 1));
}

bool PackedColumns::hides (float x) const
{
    // Checked before the cast to int, which is undefined for NaN or huge values.
    if (! std::isfinite (x) || x < (float) left || x >= (float) left + (float) barLines.size())
        return false;
    const auto first = (int) std::floor (x);
    // A fractional x touches two columns: with bar lines at 4 and 5, 4.5 is hidden but 5.5 is not.
    return isPacked (first) && ((float) first == x || isPacked (first + 1));
}
} // namespace lmv
