#include "products/lmv/editor/lanes/CurveColumn.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace lmv
{
namespace
{
// A point without a finite place never shares a column.
int columnOf (float x) { return std::isfinite (x) ? (int) std::floor (std::clamp (x, -1.0e9f, 1.0e9f)) : INT_MIN; }
} // namespace

bool CurveColumn::holds (float x) const { return points > 0 && column != INT_MIN && columnOf (x) == column; }

void CurveColumn::start (Point p)
{
    first = last = p;
    top = bottom = p.y;
    column = columnOf (p.x);
    points = 1;
}

void CurveColumn::add (Point p)
{
    last = p;
    top = std::min (top, p.y);
    bottom = std::max (bottom, p.y);
    ++points;
}
} // namespace lmv
