#pragma once

#include <juce_core/juce_core.h>

#include <map>
#include <optional>
#include <vector>

namespace fnc
{
/** The column of a string in every drawing, left to right C, G, D, A: string 1 (A) is column 3,
    string 4 (C) and any unknown number column 0. */
int stringColumn (int stringNumber);

/** A chord fingering on the four cello strings, numbered 1 (A) to 4 (C): stopped notes with
    their fingers, open or muted marks above the nut, the chord's name and an optional bass note.
    Stored as JSON text in the product's trees. */
class FncFingering
{
public:
    enum class StringMode { None = 0, Open = 1, Muted = 2 };

    struct Spot
    {
        int stringNumber = 0;
        int fretNumber = 0;
        std::optional<int> fingerNumber;
    };

    struct BassNote
    {
        juce::String text;
        int fretNumber = 0;
        bool operator== (const BassNote&) const = default;
    };

    /** Changes only the finger of a spot already at that string and fret; appends otherwise. */
    void setSpot (int stringNumber, int fretNumber, std::optional<int> fingerNumber);
    std::optional<Spot> findSpot (int stringNumber, int fretNumber) const;
    /** Removes every spot at that string and fret. */
    void removeSpot (int stringNumber, int fretNumber);
    const std::vector<Spot>& getSpots() const noexcept { return spots; }

    /** None erases the string's mark. */
    void setStringMode (int stringNumber, StringMode mode);
    StringMode getStringMode (int stringNumber) const;
    const std::map<int, StringMode>& getStringModes() const noexcept { return stringModes; }

    const juce::String& getChordName() const noexcept { return chordName; }
    void setChordName (const juce::String& name) { chordName = name; }

    const std::optional<BassNote>& getBassNote() const noexcept { return bassNote; }
    void setBassNote (BassNote note) { bassNote = std::move (note); }
    void clearBassNote() { bassNote.reset(); }

    /** Nothing to draw but the grid: no name, spot, string mark or bass note. */
    bool isBlank() const;

    /** Text that is not a JSON object gives the empty fingering. */
    static FncFingering fromJson (const juce::String& text);
    juce::var toJson() const;
    /** The JSON object in its multi-line layout, as the trees store it. */
    juce::String toJsonString() const;

private:
    std::vector<Spot> spots;
    std::map<int, StringMode> stringModes;
    juce::String chordName;
    std::optional<BassNote> bassNote;
};
} // namespace fnc
