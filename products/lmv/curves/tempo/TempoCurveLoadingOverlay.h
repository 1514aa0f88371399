#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace lmv
{
/** Covers the tempo tray while the tempo curve is fetched, and takes the clicks meant for it. */
class TempoCurveLoadingOverlay : public juce::Component
{
public:
    TempoCurveLoadingOverlay();

    void paint (juce::Graphics& g) override;
};
} // namespace lmv
