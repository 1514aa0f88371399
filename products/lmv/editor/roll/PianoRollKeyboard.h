#pragma once

#include "products/lmv/editor/roll/IRollPort.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace lmv::roll
{
/** The keyboard beside a piano roll, scrolled and zoomed with its viewport; every C is named. */
class PianoRollKeyboard : public juce::Component
{
public:
    explicit PianoRollKeyboard (IRollPort& viewport);

    void paint (juce::Graphics& g) override;

private:
    IRollPort& port;
    std::vector<int> whiteKeys;
    std::vector<int> blackKeys;
};
} // namespace lmv::roll
