#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace hostsim
{
/** What a chord symbol (GuitarFrame) tells about its chord. Roots and basses are MIDI numbers in
    the octave above middle C (60..71) with the diatonic number that spells them (35 = C4). */
struct SimChordSymbol
{
    /** How the symbol is shown; the values of the host's VisibleComponents constants. */
    enum Visible { instrumentDependent = 0, textOnly = 1, frameOnly = 2, frameAndText = 3 };

    juce::String name;
    int chromaticRoot = 60, diatonicRoot = 35;
    int chromaticBass = 60, diatonicBass = 35;
    juce::StringArray suffixes;  // the suffix words, in the host's order
    std::vector<int> pitches;    // close position, from the root upward
    int visibleComponents = instrumentDependent;

    bool operator== (const SimChordSymbol&) const = default;
};

/** A lyric syllable (LyricItem); its text is the object's text. */
struct SimLyric
{
    int syllableType = 1; // 1 ends a word, 0 is in the middle of one
    int numNotes = 1;

    bool operator== (const SimLyric&) const = default;
};
} // namespace hostsim
