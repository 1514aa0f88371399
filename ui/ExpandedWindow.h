#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace gui
{
/** Base of the editor's expanded view; it draws nothing of its own. */
class ExpandedWindow : public juce::Component
{
public:
    ExpandedWindow();

    void setArea (juce::Rectangle<int> newArea) { area = newArea; }
    juce::Rectangle<int> getArea() const { return area; }

    /** Black while active; otherwise the system's inactive-border colour, which carries no alpha,
        so it comes out fully transparent. */
    juce::Colour getBorderColour (bool active) const;

private:
    juce::Rectangle<int> area;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ExpandedWindow)
};
} // namespace gui
