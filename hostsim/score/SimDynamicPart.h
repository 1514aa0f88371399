#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace hostsim
{
/** A dynamic part other than the full score: the staves it holds (by staff id, so it follows
    renumbering) and its flags. The full score is no record: it holds every staff. */
struct SimDynamicPart
{
    int id = 0;
    juce::String name;
    std::vector<int> staffIds; // in score order
    bool scoreSubset = false;
};
} // namespace hostsim
