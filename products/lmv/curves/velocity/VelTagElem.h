/*
 * Holds a text tag anchored to a place in the score. setValue stores the place, level and text
 * without repainting; setVisible switches the tag and repaints the lane. The x is asked of the
 * lane whenever the bounds are needed, so it follows the lane's current mapping.
 */
#pragma once

#include "products/lmv/editor/lanes/LaneElem.h"
#include "products/lmv/model/Poser.h"

namespace lmv::ve
{
/** The velocity drawn last, shown over its note while drawing. */
class VelTagElem final : public LaneElem
{
public:
    static constexpr float tagWidth = 24.0f;

    explicit VelTagElem (ILane& lane) : LaneElem (&lane), lane (lane) {}

    void paint (juce::Graphics& g) override;
    juce::Rectangle<float> getBounds() override;
    juce::String getTypeName() const override { return "VelTagElem"; }

    void setValue (const Poser& at, float laneHeight, int velocity);
    void setVisible (bool shouldShow);
    bool isVisible() const { return visible; }
    const juce::String& getText() const { return text; }

private:
    // Not owned; it must outlive the tag.
    ILane& lane;
    bool visible = false;
    Poser poser;
    juce::String text;
    float levelY = 0.0f;
    juce::Colour textColour { juce::Colours::black };
};
} // namespace lmv::ve
