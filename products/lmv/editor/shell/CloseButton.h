#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace lmv
{
/** The key-editor window's red close button; its owner decides what a click sends. */
class CloseButton final : public juce::TextButton
{
public:
    static constexpr juce::uint32 baseColour = 0xffff1a30;

    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;
};
} // namespace lmv
