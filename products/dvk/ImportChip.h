#pragma once

#include "products/dvk/IChipContainerWidget.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace dvk
{
/** The green chip of the imported notes. */
class ImportChip final : public juce::Component
{
public:
    explicit ImportChip (IChipContainerWidget& c) : container (c) {}

    void paint (juce::Graphics& g) override;

private:
    IChipContainerWidget& container;
};
} // namespace dvk
