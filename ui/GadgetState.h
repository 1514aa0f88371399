#pragma once

#include "core/NamedIdentifier.h"

#include <juce_data_structures/juce_data_structures.h>

/** The part of a product's state tree where its gadget keeps its place on the screen:
    "x" and "y" (screen position) and "maximized". */
struct GadgetState
{
    GadgetState() = default;
    explicit GadgetState (juce::ValueTree stateTree) : tree (std::move (stateTree)) {}

    juce::ValueTree tree;

    static constexpr utils::NamedIdentifier<"x"> x {};
    static constexpr utils::NamedIdentifier<"y"> y {};
    static constexpr utils::NamedIdentifier<"maximized"> maximized {};
};
