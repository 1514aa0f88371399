#pragma once

#include "core/NamedIdentifier.h"

#include <juce_data_structures/juce_data_structures.h>

namespace kyr
{
/** A handle on the product's KYR_STATE tree; every copy changes the same tree. */
class State
{
public:
    explicit State (juce::ValueTree stateTree) : tree (std::move (stateTree)) {}

    juce::ValueTree getTree() const { return tree; }
    bool hasSearch() const { return tree.hasProperty (search); }
    juce::String getSearch() const { return tree.getProperty (search).toString(); }
    void setSearch (const juce::String& text) { tree.setProperty (search, text, nullptr); }

    static constexpr utils::NamedIdentifier<"search"> search {};

private:
    juce::ValueTree tree;
};
} // namespace kyr
