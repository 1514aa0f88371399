/*
 * Works out a bar's printed number by scanning back to the nearest numbering change.
 */
#include "hostsim/score/BarNumbering.h"

namespace hostsim
{
int printedBarNumber (const SimScore& score, int bar)
{
    // 0 means no change at that bar. With a change to 10 at bar 5, bar 7 prints 10 + (7 - 5) = 12.
    for (int b = bar; b >= 1; --b)
        if (const int from = score.barFormat (b).numberFrom; from != 0)
            return from + (bar - b);
    return bar;
}
} // namespace hostsim
