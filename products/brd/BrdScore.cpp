/*
 * Converts between bar positions and ticks counted from the start of the selection. The
 * constructor builds running totals of the bar lengths, in list order and in number order, and the
 * queries search those totals instead of walking the tree. The indexes are not refreshed, so a
 * change to the bars needs a new object.
 */
#include "products/brd/BrdScore.h"

#include "products/brd/BrdIds.h"

#include <algorithm>

namespace brd
{
BrdScore::BrdScore (juce::ValueTree scoreTree) : barList (scoreTree.getChildWithName (ids::BAR_LIST))
{
    // startOf has one entry more than bars: lengths 1024 and 768 give 0, 1024, 1792.
    startOf.push_back (0);
    for (const auto& bar : barList)
    {
        const Bar b { bar.getProperty (ids::barNumber), bar.getProperty (ids::length) };
        // emplace keeps the first place of a repeated number.
        firstIndexOf.emplace (b.number, bars.size());
        lengthsNonNegative = lengthsNonNegative && b.length >= 0;
        last = bars.empty() ? b.number : std::max (last, b.number);
        bars.push_back (b);
        startOf.push_back (startOf.back() + b.length);
    }

    std::vector<Bar> byNumber (bars);
    std::stable_sort (byNumber.begin(), byNumber.end(), [] (const Bar& a, const Bar& b) { return a.number < b.number; });
    numberedStart.push_back (0);
    for (const auto& b : byNumber)
    {
        sortedNumbers.push_back (b.number);
        numberedStart.push_back (numberedStart.back() + b.length);
    }
}

juce::ValueTree BrdScore::findBar (int barNumber) const
{
    const auto found = firstIndexOf.find (barNumber);
    return found == firstIndexOf.end() ? juce::ValueTree() : barList.getChild ((int) found->second);
}

int BrdScore::lastBarNumber() const
{
    return last;
}

int BrdScore::globalTicks (BarPosition position) const
{
    const auto found = firstIndexOf.find (position.bar);
    // An unknown bar number counts from the end of the selection, the extra entry of startOf.
    return clampToInt (position.ticks + startOf[found == firstIndexOf.end() ? bars.size() : found->second]);
}

BarPosition BrdScore::positionFromGlobalTicks (int global) const
{
    if (! barList.isValid())
        return { 1, 0 };
    if (bars.empty())
        return { 1, global };

    // The walk stops at the first bar the ticks fall in, or at the first bar numbered last.
    const auto stop = firstIndexOf.at (last);
    size_t index = stop;
    // Lengths that are not negative make the totals ascend, which the binary search needs. With
    // lengths 1024 and 768, tick 1024 is the second bar's start, and tick 2000 stays in that bar
    // at 976.
    if (lengthsNonNegative)
        index = std::min (stop, (size_t) (std::upper_bound (startOf.begin() + 1, startOf.end(), (long long) global)
                                          - (startOf.begin() + 1)));
    else
        for (size_t i = 0; i < stop; ++i)
            if (global - startOf[i] < bars[i].length)
            {
                index = i;
                break;
            }
    return { bars[index].number, clampToInt (global - startOf[index]) };
}

BarPosition BrdScore::normalizePosition (int bar, int ticks) const
{
    const auto below = std::lower_bound (sortedNumbers.begin(), sortedNumbers.end(), bar) - sortedNumbers.begin();
    // The ticks of all lower-numbered bars are added, so the bar itself need not exist.
    return positionFromGlobalTicks (clampToInt (ticks + numberedStart[(size_t) below]));
}

BarPosition BrdScore::clampToSelection (BarPosition position) const
{
    const long long global = globalTicks (position);
    if (global < 0)
        return positionFromGlobalTicks (0);
    if (global > startOf.back())
        return positionFromGlobalTicks (clampToInt (startOf.back()));
    // A position inside comes back unchanged, even if its ticks run past its own bar.
    return position;
}

// Positive when a lies after b.
int BrdScore::ticksBetween (BarPosition a, BarPosition b) const
{
    return clampToInt ((long long) globalTicks (a) - globalTicks (b));
}
} // namespace brd
