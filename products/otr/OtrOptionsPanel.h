#pragma once

#include "ui/Combo.h"

#include <juce_data_structures/juce_data_structures.h>

namespace otr
{
/** The drawer with the audio options: file format, bit depth or (for MP3) bit rate, and sample
    rate, each written straight into "OTR_STATE". */
class OtrOptionsPanel final : public juce::Component, private juce::ValueTree::Listener
{
public:
    explicit OtrOptionsPanel (juce::ValueTree state);
    ~OtrOptionsPanel() override;

    /** Every combo shows its stored id; MP3 swaps the bit depth row for the bit rate row. */
    void refresh();

    juce::String getSecondRowLabel() const { return secondRowLabel; }
    ui::Combo& getFormatCombo() { return formatCombo; }
    ui::Combo& getBitDepthCombo() { return bitDepthCombo; }
    ui::Combo& getBitRateCombo() { return bitRateCombo; }
    ui::Combo& getSampleRateCombo() { return sampleRateCombo; }

    void paint (juce::Graphics& g) override;
    void resized() override;

    static constexpr int firstRow = 40, secondRow = 80, thirdRow = 120;

private:
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property) override;
    void bind (ui::Combo& combo, const juce::Identifier& property);

    juce::ValueTree state;
    ui::Combo formatCombo, bitDepthCombo, bitRateCombo, sampleRateCombo;
    juce::String secondRowLabel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OtrOptionsPanel)
};
} // namespace otr
