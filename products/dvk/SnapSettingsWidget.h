#pragma once

#include "products/dvk/ComboResolution.h"

namespace dvk
{
/** The import quantize grid as a combo. The combo shows straight values only: a tuplet grid
    handed in is reported back as its plain value. */
class SnapSettingsWidget final : public juce::Component
{
public:
    SnapSettingsWidget (SnapSettings settings, std::function<void (SnapSettings)> changed);

    void setSettings (const SnapSettings& settings);
    SnapSettings getSettings() const { return settings; }
    ComboResolution& getCombo() noexcept { return combo; }

    void resized() override;

private:
    /** Keeps the settings without their tuplet; whether there was one. */
    bool store (SnapSettings newSettings);
    void comboChanged (SnapSettings chosen);

    SnapSettings settings;
    std::function<void (SnapSettings)> onChanged;
    ComboResolution combo { [this] (SnapSettings chosen) { comboChanged (chosen); } };
};
} // namespace dvk
