#pragma once

#include "products/lmv/editor/lanes/LaneElem.h"

#include <juce_data_structures/juce_data_structures.h>

namespace lmv
{
class AudioLane;

/** One AUDIO_CLIP of an audio lane: a rounded block over the clip's ticks with a named header, the
    waveform of the stretch of the medium it plays, a selection outline and, while hovered, edge
    handles. While a group drag moves it, it is drawn dimmed from an image cache. */
class AudioClipElem final : public LaneElem, private juce::ValueTree::Listener
{
public:
    AudioClipElem (AudioLane& owningLane, juce::ValueTree clipTree);
    ~AudioClipElem() override;

    void syncFromTree();
    juce::Rectangle<float> getBounds() override;
    void paint (juce::Graphics& g) override;

    void setHeight (float newHeight);
    void setDimmed (bool shouldBeDimmed);
    void setHovered (bool shouldBeHovered);
    void dropImageCache() { imageCache = {}; }

    const juce::ValueTree& getClip() const { return clip; }
    bool isDimmed() const { return dimmed; }
    bool isHovered() const { return hovered; }
    const juce::Image& getImageCache() const { return imageCache; }

private:
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void paintHandles (juce::Graphics& g, juce::Rectangle<int> r) const;

    AudioLane& lane;
    juce::ValueTree clip;
    float height = 0.0f;
    bool dimmed = false;
    bool hovered = false;
    juce::Image imageCache;
};
} // namespace lmv
