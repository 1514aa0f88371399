#pragma once

#include "products/vrnt/VrnState.h"
#include "ui/GadgetButton.h"

#include <array>

namespace vrnt
{
/** The column of five interval-quality buttons: "Aug", "Maj", "Perfect", "min", "Dim". Only the
    qualities the host can carry out on the selected interval's number are offered. */
class VrnIntervalTypeWidget final : public juce::Component, private juce::ValueTree::Listener
{
public:
    explicit VrnIntervalTypeWidget (juce::ValueTree state);
    ~VrnIntervalTypeWidget() override;

    static constexpr int numButtons = 5;
    /** The button's quality, top to bottom. */
    static int qualityAt (int index);
    /** Whether the host can carry out the quality on an interval of that number. */
    static bool offers (int quality, int number);

    GadgetButton& getButton (int index) { return buttons[(size_t) index]; }

    void resized() override;

private:
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property) override;
    void press (int quality);
    void refresh();

    VrnState state;
    std::array<GadgetButton, numButtons> buttons;
};
} // namespace vrnt
