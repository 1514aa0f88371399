/*
 * Remembers only the latest column and its strongest line, so lines must arrive in x order. A
 * stronger line in the same column is painted over the weaker one.
 */
#include "products/lmv/editor/lanes/GridColumns.h"

#include <cmath>

namespace lmv
{
bool GridColumns::claim (float x, int strength)
{
    const int at = (int) std::floor (x);
    if (at != column)
    {
        column = at;
        strongest = strength;
        return true;
    }
    if (strength <= strongest)
        return false;
    strongest = strength;
    return true;
}
} // namespace lmv
