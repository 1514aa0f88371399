#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace lmv
{
/** Toggles its window between full screen and normal on mouse down. */
class MaximizeButton final : public juce::TextButton
{
public:
    static constexpr juce::uint32 baseColour = 0xff999999;

    explicit MaximizeButton (juce::ResizableWindow& window);

    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;
    void mouseDown (const juce::MouseEvent& e) override;

private:
    juce::Component::SafePointer<juce::ResizableWindow> window;
};
} // namespace lmv
