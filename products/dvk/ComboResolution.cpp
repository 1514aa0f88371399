/*
 * Translates between snap settings and the combo's option ids in both directions. Settings coming
 * in pick an id, while a choice by the user updates the kept settings and then reports them
 * through the callback. Fields other than the enabled flag and the note value pass through
 * unchanged.
 */
#include "products/dvk/ComboResolution.h"

namespace dvk
{
namespace
{
struct ResolutionOption
{
    const char* id;
    const char* label;
    int noteValue; // 0: quantizing off
};

// Apart from "off", an id is 1024 divided by the note value: 1/4 has 256 and 1/16 has 64.
constexpr ResolutionOption resolutionOptions[] = {
    { "off", "Off", 0 },     { "1024", "1", 1 },   { "512", "1/2", 2 },  { "256", "1/4", 4 },
    { "128", "1/8", 8 },     { "64", "1/16", 16 }, { "32", "1/32", 32 },
};

juce::String resolutionIdFor (const SnapSettings& settings)
{
    if (! settings.enabled)
        return "off";
    // 64 has an id of its own ("16") that no option carries.
    for (const auto& [noteValue, id] : { std::pair { 1, "1024" }, { 2, "512" }, { 4, "256" }, { 8, "128" }, { 16, "64" }, { 32, "32" }, { 64, "16" } })
        if (settings.value.noteValue == noteValue)
            return id;
    // A note value outside the table, such as 12, falls back to 1/16.
    return "64";
}
} // namespace

ComboResolution::ComboResolution (std::function<void (SnapSettings)> changed) : onSettingsChanged (std::move (changed))
{
    for (const auto& option : resolutionOptions)
        addOption (option.id, option.label);
    setBackgroundColour (juce::Colour (0xff666666));
    onChange = [this] (juce::String id) { optionChosen (id); };
}

void ComboResolution::setSettings (const SnapSettings& newSettings)
{
    settings = newSettings;
    if (const auto wanted = resolutionIdFor (settings); getSelectedId() != wanted)
        select (wanted);
}

void ComboResolution::optionChosen (const juce::String& id)
{
    auto chosen = settings;
    if (id == "0" || id == "off" || id.isEmpty())
    {
        chosen.enabled = false;
    }
    else
    {
        chosen.enabled = true;
        // An id that matches no option leaves this 1/16 in place; "128" replaces it with 8.
        chosen.value.noteValue = 16;
        for (const auto& option : resolutionOptions)
            if (option.noteValue > 0 && id == option.id)
                chosen.value.noteValue = option.noteValue;
    }
    settings = chosen;
    if (onSettingsChanged)
        onSettingsChanged (chosen);
}
} // namespace dvk
