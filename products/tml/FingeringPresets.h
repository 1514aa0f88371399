#pragma once

#include "products/tml/Fingering.h"
#include "products/tml/TmlEnums.h"
#include "products/tml/TmlPreferences.h"

#include <map>
#include <optional>

namespace tml
{
/** The fingering table in force: for each flute type, note names as the host spells them
    ("F#4") mapped to fingerings. Filled from the user's preset file while the preferences choose
    it and it exists, else from the factory tables. Message thread only. */
class FingeringPresets
{
public:
    explicit FingeringPresets (juce::ValueTree preferencesTree);

    /** Reads the chosen preset text afresh and parses it, so edits on disk count at once. */
    void load();
    /** Empties the store and reads the text line by line; lines that fit no rule are ignored. */
    void parse (const juce::String& text);
    /** The fingering stored under exactly that name for the flute type, or nothing. */
    std::optional<Fingering> lookup (FluteType type, const juce::String& noteName) const;

    /** The text load reads: the user file in "User" mode when it is an existing file, else the
        factory tables. An unreadable user file gives an empty text. */
    juce::String chooseText() const;

private:
    void parseLine (const juce::String& rawLine, FluteType& current);

    std::map<FluteType, std::map<juce::String, Fingering>> sections;
    TmlPreferences preferences;
};
} // namespace tml
