#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace hostsim
{
/** A spelled pitch as the score stores it: diatonic number (7 a octave, 35 = middle C) and MIDI
    number; the alteration is what lies between them. */
struct SpelledPitch
{
    int diatonic = 35;
    int midi = 60;

    int alteration() const;
    bool operator== (const SpelledPitch&) const = default;
};

/** The host's interval arithmetic: a transposition is a signed number of diatonic steps (the
    degree) and an interval-type code. The codes are the host's interval constants: 4 minor or
    diminished, 5 major or perfect, 6 augmented. The letter moves by the degree and the
    alteration makes up the semitones, so an interval keeps its spelling (B3 up an augmented
    fourth is E#4, not F4). */
class Spelling
{
public:
    static constexpr int minorOrDiminished = 4, majorOrPerfect = 5, augmented = 6;
    /** Double accidentals are as far as the host writes; beyond that a note is respelled. */
    static constexpr int maxWrittenAlteration = 2;
    /** Highest diatonic number a score holds (G9 with room for double flats). */
    static constexpr int maxDiatonic = 80;

    /** MIDI number of the natural note with this diatonic number. */
    static int naturalMidi (int diatonic);
    /** Semitones spanned by `degree` steps of the code's quality; nullopt for another code.
        Degree 0 is a unison upward. */
    static std::optional<long long> semitones (long long degree, int code);
    /** The pitch moved by the interval and respelled to at most `maxAlteration` sharps or flats
        (toward the neighbouring letter); nullopt when it leaves MIDI 0..127 or diatonic
        0..maxDiatonic. */
    static std::optional<SpelledPitch> transposed (SpelledPitch p, long long degree, int code, int maxAlteration);
    /** The nearest spelling with at most `maxAlteration` sharps or flats, at the same pitch. */
    static SpelledPitch respelled (SpelledPitch p, int maxAlteration);
    /** A MIDI number spelled as a notation program spells a note entered without a spelling, in
        the key of `keySharps` sharps (flats negative): as the key spells its own notes (and a
        minor key its raised seventh), any other note with flats in a flat key and with sharps
        otherwise. */
    static SpelledPitch inKey (int midi, int keySharps, bool major);

    /** Letter (A-G, C = 0 ... B = 6) and alteration read from the start of a note or key name
        ("Eb", "F#", "Bbb", "Fx", "Eb_Major"); the rest of the text is not read. nullopt when the
        text does not start with a letter, mixes sharps and flats or has more than three. */
    struct NameStart
    {
        int step = 0;
        int alteration = 0;
    };
    static std::optional<NameStart> readNameStart (const juce::String& text);

    /** Degree and interval-type code from one name to the other within an octave, upward or
        downward. The code is nullopt when no code names the interval (a diminished second, third, sixth or seventh, whose code 4 would move a minor one; anything doubly altered). */
    struct Between
    {
        int degree = 0;
        std::optional<int> code;
    };
    static std::optional<Between> between (const juce::String& from, const juce::String& to, bool upward);

    /** Sharps of the key whose tonic moves by the interval (a major or minor key keeps its mode);
        beyond seven sharps or flats the enharmonic key. nullopt for an unknown code. */
    static std::optional<int> transposedKey (int sharps, long long degree, int code);
};
} // namespace hostsim
