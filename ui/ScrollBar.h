#pragma once

#include "ui/IScrollBar.h"
#include "ui/ScrollBarButton.h"
#include "ui/ScrollBarThumb.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace ui
{
/** The kit's vertical scroll bar: two auto-repeating arrow buttons and a draggable thumb.
    It never moves itself: every user action reports a new position through onScroll (and the
    bound setter), and the owner puts the adopted position back with setPosition. */
class ScrollBar : public juce::Component,
                  public juce::ValueTree::Listener,
                  public IScrollBar
{
public:
    static constexpr int buttonSize = 20;
    static constexpr float minimumThumbLength = 20.0f;
    static constexpr float stepsPerClick = 25.0f;

    ScrollBar();
    ~ScrollBar() override;

    void setPosition (float p) { position = p; }
    void setTotal (float t);
    void setVisibleLength (float v);
    void setRange (float total, float visible);
    void setStep (float s) { step = s; }
    void setVertical (bool isVertical);

    /** Follows a property of a tree: the getter reads the position, the setter writes a new one. */
    void bindTo (juce::ValueTree tree, juce::Identifier property,
                 std::function<float()> getter, std::function<void (float)> setter);
    void refresh();

    void scrollUp();
    void scrollDown();
    void scrollBy (float delta);

    float getThumbLength() const;
    float positionForThumbTop (float y) const;
    float clampPosition (float p) const;
    void updateThumb();

    ScrollBarButton& getUpButton() { return upButton; }
    ScrollBarButton& getDownButton() { return downButton; }
    ScrollBarThumb& getThumb() { return thumb; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override;

private:
    ScrollBarButton downButton;
    ScrollBarButton upButton;
    ScrollBarThumb thumb;
    float dragOffset = 0.0f;
    bool vertical = true;
    juce::ValueTree boundTree;
    juce::Identifier boundProperty;
    std::function<float()> getter;
    std::function<void (float)> setter;

    float trackLength() const;
    void readBoundPosition();
    void report (float newPosition, bool setterFirst);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScrollBar)
};
} // namespace ui
