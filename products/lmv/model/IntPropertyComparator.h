#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace lmv
{
/** Orders sibling nodes by one int property, for juce::ValueTree::sort. */
struct IntPropertyComparator
{
    juce::Identifier property;

    int compareElements (const juce::ValueTree& a, const juce::ValueTree& b) const
    {
        const int x = a[property], y = b[property];
        return x < y ? -1 : (x > y ? 1 : 0);
    }

    /** Sorts the children of a list in place, without undo. */
    static void sortChildren (juce::ValueTree& list, const juce::Identifier& property)
    {
        IntPropertyComparator comparator { property };
        list.sort (comparator, nullptr, false);
    }
};
} // namespace lmv
