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

    /** Appends a child to a list kept sorted by the property; re-sorts only when the new child does
        not already belong at the end, so building a list in order stays linear. */
    static void appendSorted (juce::ValueTree& list, const juce::ValueTree& child, const juce::Identifier& property)
    {
        IntPropertyComparator comparator { property };
        const int count = list.getNumChildren();
        const bool inOrder = count == 0 || comparator.compareElements (list.getChild (count - 1), child) <= 0;
        list.appendChild (child, nullptr);
        if (! inOrder)
            list.sort (comparator, nullptr, false);
    }
};
} // namespace lmv
