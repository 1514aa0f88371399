#pragma once

#include <juce_data_structures/juce_data_structures.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace tml
{
/** The name of the user's preset file (without its extension) in a white box; greyed while the
    factory preset is chosen. */
class PresetManagerCurrentLabel final : public juce::Component, private juce::ValueTree::Listener
{
public:
    explicit PresetManagerCurrentLabel (juce::ValueTree preferencesTree);
    ~PresetManagerCurrentLabel() override;

    void setActive (bool shouldBeActive);
    bool isActive() const noexcept { return active; }
    /** The text shown: the file name of "userPresetFile" without its last extension. */
    juce::String getShownName() const;

    void paint (juce::Graphics& g) override;

private:
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property) override;

    juce::ValueTree preferences;
    bool active = true;
};
} // namespace tml
