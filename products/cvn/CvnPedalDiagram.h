#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace cvn
{
/** A small harp pedal diagram of the state's "pedaling": a line with a marker above it for each
    flat pedal, on it for a natural one and below it for a sharp one, split three and four. */
class CvnPedalDiagram final : public juce::Component, private juce::ValueTree::Listener
{
public:
    explicit CvnPedalDiagram (juce::ValueTree stateTree);
    ~CvnPedalDiagram() override;

    void paint (juce::Graphics& g) override;

    static constexpr float diagramWidth = 74.0f, diagramHeight = 26.0f;

private:
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property) override;

    juce::ValueTree state;
};
} // namespace cvn
