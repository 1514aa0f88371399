#pragma once

#include "products/cvn/CvnPedalboardSlider.h"

#include <map>
#include <memory>

namespace cvn
{
/** Seven pedal sliders with their letters and signs below, showing and writing the state's
    "pedaling". */
class CvnPedalboard final : public juce::Component, private juce::ValueTree::Listener
{
public:
    explicit CvnPedalboard (juce::ValueTree stateTree);
    ~CvnPedalboard() override;

    CvnPedalboardSlider* getSlider (const juce::String& letter) const;
    /** The left edge of pedal i (0 to 6): the fourth pedal starts after a wider gap. */
    static int pedalX (int index) { return 30 * index + (index >= 3 ? 10 : 0); }

    void paint (juce::Graphics& g) override;
    void resized() override;

    static constexpr int sliderWidth = 20, gap = 10, labelRowHeight = 30;

private:
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property) override;
    void refresh();
    void pedalChanged (const juce::String& letter, CvnPedalPosition position);

    juce::ValueTree state;
    const juce::StringArray letters { "D", "C", "B", "E", "F", "G", "A" };
    std::map<juce::String, std::unique_ptr<CvnPedalboardSlider>> sliders;
    juce::Image sharpGlyph, flatGlyph;
};
} // namespace cvn
