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

    /** The first child holding the value in a list kept sorted by the property (as appendSorted
        keeps it), found by bisection; invalid when there is none. */
    static juce::ValueTree findSorted (const juce::ValueTree& list, const juce::Identifier& property, int value)
    {
        int low = 0, high = list.getNumChildren();
        while (low < high)
        {
            const int mid = low + (high - low) / 2;
            if ((int) list.getChild (mid)[property] < value)
                low = mid + 1;
            else
                high = mid;
        }
        for (; low < list.getNumChildren(); ++low)
        {
            const auto child = list.getChild (low);
            if ((int) child[property] != value)
                break;
            if (child.hasProperty (property))
                return child;
        }
        return {};
    }
};
} // namespace lmv
