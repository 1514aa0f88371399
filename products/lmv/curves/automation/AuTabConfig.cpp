/*
 * Looks up colour presets by name and builds tab settings from them. The lookups share one
 * constant table that is built on first use.
 */
#include "products/lmv/curves/automation/AuTabConfig.h"

namespace lmv
{
const std::map<int, ColourPreset>& getColourPresets()
{
    // A function-local static is initialised once, even with several threads, so the returned
    // reference stays valid until the program shuts down.
    static const std::map<int, ColourPreset> presets = []
    {
        const ColourPreset table[] = {
            { 1, "Red", 0xffff4848, 0xffe5141f },        { 2, "Yellow", 0xfff0e21b, 0xffbcb000 },
            { 3, "Green", 0xff75b94e, 0xff5ba036 },      { 4, "Blue", 0xff0044ff, 0xff003ce1 },
            { 5, "Pink", 0xfffa94fb, 0xffd270d4 },       { 6, "Brown", 0xff97712e, 0xff8e6926 },
            { 7, "Orange", 0xffff9000, 0xffe67b00 },     { 8, "Light Blue", 0xff50c1ea, 0xff20a3cc },
            { 9, "Violet", 0xffb95ee7, 0xffa146ce },
        };
        std::map<int, ColourPreset> byId;
        for (const auto& preset : table)
            byId.emplace (preset.id, preset);
        return byId;
    }();
    return presets;
}

std::optional<ColourPreset> findColourPreset (const juce::String& name)
{
    // The map is keyed by id, so a name needs a walk over the entries; "red" does not find "Red".
    for (const auto& [id, preset] : getColourPresets())
        if (preset.name == name)
            return preset;
    return std::nullopt;
}

int colourPresetId (const juce::String& name)
{
    const auto preset = findColourPreset (name);
    return preset ? preset->id : -1;
}

AuTabConfig makeAuTabConfig (int index, std::uint8_t controlId, const juce::String& tabLabel,
                             const juce::String& colorPreset, bool show)
{
    AuTabConfig tab;
    if (const auto preset = findColourPreset (colorPreset))
    {
        tab.colour = preset->colour;
        tab.darkColour = preset->darkColour;
    }
    tab.index = index;
    tab.controlId = controlId;
    tab.tabLabel = tabLabel;
    // The name is kept even when no preset matches it, although the colours then stay at their
    // defaults.
    tab.colorPreset = colorPreset;
    tab.show = show;
    return tab;
}
} // namespace lmv
