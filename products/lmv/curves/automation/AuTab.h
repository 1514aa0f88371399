/*
 * Holds what a tab needs to draw itself, and tells its owner about a press through a callback.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace lmv::au
{
/** One coloured tab of the automation tab bar. */
class AuTab final : public juce::Component
{
public:
    AuTab (int tabIndex, juce::String tabLabel, juce::Colour tabColour);

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics& g) override;

    int getIndex() const { return index; }
    const juce::String& getLabel() const { return label; }
    bool isHovered() const { return hovered; }

    // Runs on mouse down, not on release, and gets no argument; it may be left empty.
    std::function<void()> onClick;

private:
    bool hovered = false;
    int index;
    juce::Colour colour;
    juce::String label;
};
} // namespace lmv::au
