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
    /** A preset file is a few hundred bytes; anything past this is refused unread. */
    static constexpr juce::int64 maxFileBytes = 1024 * 1024;

    explicit FingeringPresets (juce::ValueTree preferencesTree);

    /** Reads the chosen preset text afresh and parses it, so edits on disk count at once: the
        user file in "User" mode when it is an existing file, else the factory tables. Returns why
        the user file could not be read (the store is then empty), or an empty text. */
    juce::String load();
    /** Empties the store and reads the text line by line, in one pass; lines that fit no rule
        are ignored. */
    void parse (const juce::String& text);
    /** The fingering stored under exactly that name for the flute type, or nothing. */
    std::optional<Fingering> lookup (FluteType type, const juce::String& noteName) const;
    /** The fingering of the flute type for a sounding pitch (MIDI number), whichever way the
        preset spells it; of two spellings of one pitch the later line counts. */
    std::optional<Fingering> lookupPitch (FluteType type, int midi) const;
    /** The MIDI number of a note name written as letter, up to two accidentals ("#", "b") and
        octave ("G#4", "Bb-1"); nothing for any other text. */
    static std::optional<int> midiOfNoteName (const juce::String& name);

private:
    /** Why the file cannot be read, or empty with its text in `text`. */
    static juce::String readUserFile (const juce::File& file, juce::String& text);
    void parseLine (const juce::String& rawLine, FluteType& current);

    std::map<FluteType, std::map<juce::String, Fingering>> sections;
    std::map<FluteType, std::map<int, Fingering>> pitchSections;
    TmlPreferences preferences;
};
} // namespace tml
