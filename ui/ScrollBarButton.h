#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace ui
{
/** An arrow button of the kit's scroll bar: clicks once on press and, once held for half a
    second, again every 50 ms until released. */
class ScrollBarButton : public juce::Component,
                        public juce::Timer
{
public:
    static constexpr int repeatDelayMs = 500;
    static constexpr int repeatIntervalMs = 50;

    std::function<void()> onClick;
    int vertical = 0;
    /** 1: the arrow points up (left when not vertical). */
    int up = 0;
    /** Millisecond clock used for the repeat delay; tests replace it. */
    std::function<juce::uint32()> clock = [] { return juce::Time::getMillisecondCounter(); };

    ScrollBarButton();

    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void timerCallback() override;

    /** The arrow's corners for the given bounds and orientation. */
    static juce::Path arrowPath (juce::Rectangle<int> bounds, bool isVertical, bool pointsUp);

private:
    juce::uint32 pressTime = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScrollBarButton)
};
} // namespace ui
