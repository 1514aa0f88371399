#pragma once

#include "products/lmv/model/Meter.h"

#include <juce_data_structures/juce_data_structures.h>

namespace lmv
{
/** A bar of the score's bar list (BAR). */
class Bar
{
public:
    explicit Bar (juce::ValueTree barTree) : tree (std::move (barTree)) {}

    void setMeter (int numerator, int denominator);
    /** Empty when the bar has no readable meter text. */
    std::optional<Meter> getMeter() const;

    void setExtNumber (int number);
    int getId() const;
    /** -1 when absent. */
    int getLength() const;
    /** 0 when absent. */
    int getGlobalPos() const;

    const juce::ValueTree& getTree() const { return tree; }

private:
    juce::ValueTree tree;
};
} // namespace lmv
