#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace lmv
{
/** Orders position-carrying nodes by (barId, pos) for juce::ValueTree::sort; absent reads as 0. */
struct NodeComparator
{
    static int compareElements (const juce::ValueTree& first, const juce::ValueTree& second);
    /** Sorts the children of a list in place, without undo; equal positions may change order. */
    static void sortChildren (juce::ValueTree& list);
};
} // namespace lmv
