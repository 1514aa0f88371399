#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <map>
#include <optional>

namespace lmv
{
/** One automation tab: its number (from 1), controller (0..127, 254 pitch bend, 255 none), label,
    colour preset with its two colours, and whether the tab bar shows it. */
struct AuTabConfig
{
    juce::uint32 colour = 0xff999999;
    juce::uint32 darkColour = 0xff666666;
    std::int32_t index = 0;
    std::uint8_t controlId = 255;
    juce::String tabLabel;
    juce::String colorPreset;
    bool show = false;
};

struct ColourPreset
{
    int id;
    juce::String name;
    juce::uint32 colour;
    juce::uint32 darkColour;
};

/** The nine presets keyed by id, 1 "Red" to 9 "Violet"; built once. */
const std::map<int, ColourPreset>& getColourPresets();
/** Exact, case-sensitive name match. */
std::optional<ColourPreset> findColourPreset (const juce::String& name);
/** -1 for a name not in the table. */
int colourPresetId (const juce::String& name);
/** A tab with the colours of its preset; an unknown preset gives grey (0xff999999, 0xff666666). */
AuTabConfig makeAuTabConfig (int index, std::uint8_t controlId, const juce::String& tabLabel,
                             const juce::String& colorPreset, bool show);
} // namespace lmv
