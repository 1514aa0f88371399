#pragma once

#include "products/dvk/SnapSettings.h"
#include "ui/GuiCombo.h"

namespace dvk
{
/** The quantize grid as a choice of straight note values from a whole to a 1/32, or "Off". */
class ComboResolution final : public gui::Combo
{
public:
    explicit ComboResolution (std::function<void (SnapSettings)> changed);

    /** Selects the option of the settings; a grid it does not offer selects "1/16". */
    void setSettings (const SnapSettings& settings);
    SnapSettings getSettings() const { return settings; }

private:
    void optionChosen (const juce::String& id);

    SnapSettings settings;
    std::function<void (SnapSettings)> onSettingsChanged;
};
} // namespace dvk
