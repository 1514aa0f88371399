#pragma once

#include "products/lmv/editor/lanes/LaidOutLine.h"
#include "products/lmv/editor/lanes/LaneElem.h"
#include "products/lmv/model/Poser.h"

#include <functional>

namespace lmv
{
/** The box of one tempo mark (a tempo text or a ritardando/accelerando line) in the tempo lane:
    its label at the mark's position and tempo, as wide as the line's span. A muted mark's box is
    drawn half transparent. */
class TempoMarkElem : public LaneElem, private juce::ValueTree::Listener
{
public:
    static constexpr float boxHeight = 20.0f;
    static constexpr float widthWithoutSpan = 100.0f;

    TempoMarkElem (ILane* lane, std::function<float (float)> valueToY,
                   std::function<void()> onMutedChanged, juce::ValueTree point);
    ~TempoMarkElem();

    void paint (juce::Graphics& g) override;
    juce::Rectangle<float> getBounds() override;
    juce::String getTypeName() const override { return "TempoMarkElem"; }

    const juce::ValueTree& getPoint() const { return point; }

private:
    void valueTreePropertyChanged (juce::ValueTree& node, const juce::Identifier& property) override;
    int spanTicks() const;

    juce::ValueTree point;
    std::function<float (float)> valueToY;
    std::function<void()> onMutedChanged;
    LaidOutLine labelLine;
    juce::Colour borderColour { 0xFF432918 }, textColour { 0xFF432918 }, fillColour { 0x99FFFFFF };
};
} // namespace lmv
