#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

namespace lmv
{
class ILane;

/** Something drawn in a lane at a time span: its start (global tick) and length (ticks), or a
    fixed pixel width. Owned by its concrete type, never deleted through this base. */
class LaneElem
{
public:
    explicit LaneElem (ILane* ownerLane) : owner (ownerLane) {}

    virtual void paint (juce::Graphics&) {}
    /** The element's rectangle in the owner's local coordinates. */
    virtual juce::Rectangle<float> getBounds() = 0;
    virtual juce::String getTypeName() const { return "LaneElem"; }
    /** Repaints the owner where the element is. */
    virtual void repaint();

    float getX() const;
    float getWidth() const;
    void setFixedWidth (float pixels) { fixedWidth = pixels; }
    void clearFixedWidth() { fixedWidth.reset(); }

    int startTick = 0;
    int length = 0;

protected:
    ~LaneElem() = default;

    std::optional<float> fixedWidth;
    ILane* owner;
};
} // namespace lmv
