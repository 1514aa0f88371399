/*
 * Works out the bass note of the stored fingering from the pitches of its strings. Each string
 * that is not muted sounds at its open pitch plus its highest fretted spot, and the lowest of
 * these wins. Its name is then respelled to suit the stored chord name. The fingering is parsed
 * from the state on each call, so results follow later edits.
 */
#include "products/fnc/FncBassNoteFinder.h"

#include "products/fnc/FncIds.h"
#include "products/music/Pitch.h"

namespace fnc
{
FncBassNoteFinder::FncBassNoteFinder (juce::ValueTree stateTree)
    : state (std::move (stateTree)),
      openMidi { Pitch ("A3").getMidiNumber(), Pitch ("D3").getMidiNumber(), Pitch ("G2").getMidiNumber(), Pitch ("C2").getMidiNumber() }
{
}

FncFingering::BassNote FncBassNoteFinder::findBassNote() const
{
    const auto fingering = FncFingering::fromJson (state[ids::fingering].toString());
    std::optional<std::pair<int, int>> lowest; // pitch, fret
    for (int s = 1; s <= 4; ++s)
    {
        if (fingering.getStringMode (s) == FncFingering::StringMode::Muted)
            continue;
        // Zero stands for the open string; with several spots on a string, the highest fret is the
        // one that sounds.
        int fret = 0;
        for (const auto& spot : fingering.getSpots())
            if (spot.stringNumber == s)
                fret = std::max (fret, spot.fretNumber);
        const int pitch = openMidi[(size_t) s - 1] + fret;
        // String 4 at fret 3 is C2 plus 3 semitones, still below an open G2 on string 3, so fret 3
        // is kept. On equal pitches the lower string number stays.
        if (! lowest || pitch < lowest->first)
            lowest = std::pair { pitch, fret };
    }
    if (! lowest)
        return { Pitch::fromMidiNumber (36).getName(), 4 };
    return { spellForChord (Pitch::fromMidiNumber (lowest->first).getName()), lowest->second };
}

juce::String FncBassNoteFinder::spellForChord (const juce::String& pitchName) const
{
    const auto chord = FncFingering::fromJson (state[ids::fingering].toString()).getChordName();
    // Only the start of the name is compared, so "Bb7" and "Bbm" both count as flat, and an "A#"
    // in them becomes "Bb".
    bool flatChord = chord.startsWith ("F") && ! chord.startsWith ("F#");
    for (const auto* start : { "Bb", "Eb", "Ab", "Db", "Gb", "Cb" })
        flatChord = flatChord || chord.startsWith (start);
    static const std::pair<const char*, const char*> toFlats[] = { { "A#", "Bb" }, { "D#", "Eb" }, { "G#", "Ab" },
                                                                    { "C#", "Db" }, { "F#", "Gb" }, { "B", "Cb" } };
    static const std::pair<const char*, const char*> toSharps[] = { { "Bb", "A#" }, { "Eb", "D#" }, { "Ab", "G#" }, { "Db", "C#" },
                                                                     { "Gb", "F#" }, { "Cb", "B" },  { "Fb", "E" } };
    auto respell = [&pitchName] (const auto& table) -> juce::String
    {
        for (const auto& [from, to] : table)
            if (pitchName == from)
                return to;
        return pitchName;
    };
    return flatChord ? respell (toFlats) : respell (toSharps);
}
} // namespace fnc
