#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace lmv
{
/** The "TEMPO" tab that opens and closes the tempo tray (the tempo state's "show"). */
class TempoTab : public juce::Component
{
public:
    explicit TempoTab (juce::ValueTree tempoState);

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& e) override;

private:
    juce::ValueTree tempoState;
};
} // namespace lmv
