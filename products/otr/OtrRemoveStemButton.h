#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace otr
{
/** The small "x" of a stem row that asks for the stem to be removed. */
class OtrRemoveStemButton final : public juce::Component
{
public:
    OtrRemoveStemButton() { setSize (size, size); }

    static constexpr int size = 15;
    enum VisualState { normal = 0, over = 1, pressed = 2 };

    /** Called on release, wherever the pointer is then. */
    std::function<void()> onClick;
    int getVisualState() const { return visualState; }

    void paint (juce::Graphics& g) override;
    void mouseEnter (const juce::MouseEvent&) override { setVisualState (over); }
    void mouseExit (const juce::MouseEvent&) override { setVisualState (normal); }
    void mouseDown (const juce::MouseEvent&) override { setVisualState (pressed); }
    void mouseUp (const juce::MouseEvent&) override;

private:
    void setVisualState (int newState);

    int visualState = normal;
};
} // namespace otr
