#pragma once

#include "hostsim/score/ChordAndLyricParts.h"

#include <optional>

namespace hostsim
{
/** The chord names the stand-in recognises when a plug-in adds a chord symbol by name:
    a root letter A-G, an optional "#" or "b", one suffix of the table in ChordNames.cpp (also
    listed in hostsim/README.md) and an optional slash bass ("/" and a letter with an optional
    "#" or "b"). Anything else is not a chord name. */
class ChordNames
{
public:
    /** The text style of chord symbols. */
    static constexpr const char* styleId = "text.staff.chord_symbol";

    /** The chord symbol of a name, or nullopt when the name is not one of the above. */
    static std::optional<SimChordSymbol> parse (const juce::String& name);
    /** Every suffix of the table, in table order ("" is the major triad). */
    static juce::StringArray suffixes();
};
} // namespace hostsim
