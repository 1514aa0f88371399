#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace nvk
{
/** A label drawn as a small rounded badge, its text never shortened with an ellipsis. */
class BadgeLabel final : public juce::Label
{
public:
    using juce::Label::Label;
    void paint (juce::Graphics& g) override;
};
} // namespace nvk
