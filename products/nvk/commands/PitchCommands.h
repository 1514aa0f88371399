#pragma once

#include "products/nvk/commands/CommandSpec.h"

#include <vector>

// Commands that change the pitches of music already in the score.
namespace nvk
{
/** One chromatic interval the music can be transposed by. */
struct TransposeInterval
{
    juce::String name;
    int steps;
    juce::String quality;
    juce::String phrase;
};

/** The interval words by diatonic interval number: "" at 0, "unison" at 1 … "octave" at 8. */
const juce::StringArray& intervalNames();
/** The 14 transposition intervals, in the order of the interval parameter's values. */
const std::vector<TransposeInterval>& transposeIntervals();

CommandSpec addInterval();
CommandSpec transpose();
} // namespace nvk
