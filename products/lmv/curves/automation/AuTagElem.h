#pragma once

#include "products/lmv/editor/lanes/LaneElem.h"
#include "products/lmv/model/Node.h"

namespace lmv::au
{
class AuLane;

/** What a press in an automation lane found: the value tag of the selected node, or nothing. */
struct AuTagHit
{
    bool onTag = false;
    std::optional<Node> node;
};

/** The value tag floating over the selected node of an automation lane. */
class AuTagElem final : public LaneElem
{
public:
    static constexpr float minWidth = 24.0f;

    explicit AuTagElem (AuLane& lane);

    void paint (juce::Graphics& g) override;
    juce::Rectangle<float> getBounds() override;
    juce::String getTypeName() const override { return "AuTagElem"; }

    void setShown (bool shouldShow);
    void setPosition (const Poser& p) { position = p; }
    void setText (const juce::String& t) { text = t; }
    void setY (float newY) { y = newY; }
    void setHovered (bool isHovered);
    void setPressed (bool isPressed);
    void setWidth (float w) { width = std::max (w, minWidth); }
    void setColour (juce::Colour c) { colour = c; }

    bool isShown() const { return shown; }
    bool isHovered() const { return hovered; }
    bool isPressed() const { return pressed; }
    const juce::String& getText() const { return text; }
    float getTagWidth() const { return width; }

private:
    AuLane& lane;
    bool shown = false;
    bool hovered = false;
    bool pressed = false;
    Poser position = Poser::null();
    juce::String text;
    float y = 0.0f;
    float width = minWidth;
    juce::Colour colour { 0xff999999 };
};
} // namespace lmv::au
