#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ui
{
/** The draggable thumb of the kit's scroll bar; the bar itself handles the dragging. */
class ScrollBarThumb : public juce::Component
{
public:
    int vertical = 1;
    int hover = 0;

    ScrollBarThumb();

    void paint (juce::Graphics&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScrollBarThumb)
};
} // namespace ui
