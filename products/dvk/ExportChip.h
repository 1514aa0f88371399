#pragma once

#include "products/dvk/IChipContainerWidget.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace dvk
{
/** The white chip of fetched notes; dragging it out of the panel hands another application the
    notes as a MIDI file. */
class ExportChip final : public juce::Component
{
public:
    explicit ExportChip (IChipContainerWidget& container);

    /** Starts the drag of the written file to other applications; replaceable where no window
        system can carry a drag. */
    std::function<void (const juce::File&)> startExternalDrag;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics& g) override;

    static constexpr int dragThreshold = 8;

private:
    IChipContainerWidget& container;
    bool dragging = false;
};
} // namespace dvk
