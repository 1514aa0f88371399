/*
 * Compares bar ids first and offsets only within one bar, so bar 2 at 900 sorts before bar 3 at 0.
 */
#include "products/lmv/model/NodeComparator.h"

#include "products/lmv/state/ScoreIds.h"

namespace lmv
{
int NodeComparator::compareElements (const juce::ValueTree& first, const juce::ValueTree& second)
{
    const int barA = first.getProperty (sid::barId, 0), barB = second.getProperty (sid::barId, 0);
    if (barA != barB)
        return barA < barB ? -1 : 1;
    const int posA = first.getProperty (sid::pos, 0), posB = second.getProperty (sid::pos, 0);
    // Comparing instead of subtracting avoids overflow for values far apart.
    return posA < posB ? -1 : (posA > posB ? 1 : 0);
}

void NodeComparator::sortChildren (juce::ValueTree& list)
{
    NodeComparator comparator;
    list.sort (comparator, nullptr, false);
}
} // namespace lmv
