/*
 * Converts between three views of a pitch: its spelling, its MIDI number and a diatonic number
 * that counts letters. Steps are numbered from A but octaves begin at C, so small tables translate
 * between the two orders. Floor division keeps the arithmetic right below zero, and transposition
 * combines the diatonic and MIDI views.
 */
#include "products/music/Pitch.h"

#include "products/music/Interval.h"
#include "products/music/LeadingInteger.h"

#include <algorithm>
#include <array>

namespace
{
constexpr std::array<int, 7> semitoneOfStep { 9, 11, 0, 2, 4, 5, 7 };
// Position from C of each step, and the step of each position from C.
constexpr std::array<int, 7> positionOfStep { 5, 6, 0, 1, 2, 3, 4 };
constexpr std::array<int, 7> stepOfPosition { 2, 3, 4, 5, 6, 0, 1 };
// Pitch class 1 maps to step 2, which is C, leaving one semitone to be expressed as a sharp.
constexpr std::array<int, 12> sharpStepOfClass { 2, 2, 3, 3, 4, 5, 5, 6, 6, 0, 0, 1 };

int floorDiv (int value, int divisor)
{
    // Rounds down for a positive divisor: -1 by 7 gives -1, and floorMod then gives 6, a valid
    // table index.
    return value / divisor - (value % divisor < 0 ? 1 : 0);
}

int floorMod (int value, int divisor)
{
    return value - divisor * floorDiv (value, divisor);
}
} // namespace

// The step wraps without carrying into the octave: step 7 becomes A in the same octave.
Pitch::Pitch (int s, int o, int a) : step (floorMod (s, 7)), octave (o), alteration (a) {}

Pitch::Pitch (const juce::String& text) : Pitch (fromString (text)) {}

int Pitch::stepFromLetter (const juce::String& text)
{
    const auto c = text[0];
    return c >= 'A' && c <= 'G' ? (int) (c - 'A') : 2;
}

int Pitch::stepFromDiatonic (int diatonic)
{
    return stepOfPosition[(size_t) floorMod (diatonic, 7)];
}

int Pitch::octaveFromString (const juce::String& text)
{
    // Accidentals stand between letter and octave, so "F#4" is reduced to "4" before parsing.
    return std::clamp (music::leadingInteger (text.substring (1).removeCharacters ("b#")), -octaveLimit, octaveLimit);
}

int Pitch::alterationFromString (const juce::String& text)
{
    // Longer marks are tested first, because "##" also contains "#".
    for (const auto& [mark, value] : { std::pair { "###", 3 }, { "##", 2 }, { "#", 1 },
                                       { "bbb", -3 }, { "bb", -2 }, { "b", -1 } })
        if (text.contains (mark))
            return value;
    return 0;
}

int Pitch::naturalSemitone (int s)
{
    return semitoneOfStep[(size_t) floorMod (s, 7)];
}

Pitch Pitch::fromString (const juce::String& text)
{
    return { stepFromLetter (text), octaveFromString (text), alterationFromString (text) };
}

Pitch Pitch::fromMidiNumber (int midi)
{
    const auto pitchClass = floorMod (midi, 12);
    const auto s = sharpStepOfClass[(size_t) pitchClass];
    // MIDI 61 has class 1 and step C, so it becomes octave 5 - 1 = 4 with alteration 1: C#4.
    return { s, floorDiv (midi, 12) - 1, pitchClass - naturalSemitone (s) };
}

Pitch Pitch::fromDiatonicNumber (int diatonic, int alt)
{
    return { stepFromDiatonic (diatonic), floorDiv (diatonic, 7) - 1, alt };
}

Pitch Pitch::fromDiatonicAndMidi (int diatonic, int midi)
{
    // The alteration is what the natural note lacks: diatonic 38 is F4, MIDI 65, so asking for 66
    // gives F#4.
    return fromDiatonicNumber (diatonic, midi - midiFromDiatonic (diatonic, 0));
}

int Pitch::midiFromDiatonic (int diatonic, int alt)
{
    return 12 * floorDiv (diatonic, 7) + naturalSemitone (stepFromDiatonic (diatonic)) + alt;
}

int Pitch::getMidiNumber() const
{
    return 12 * (octave + 1) + naturalSemitone (step) + alteration;
}

int Pitch::getDiatonicNumber() const
{
    return 7 * (octave + 1) + positionOfStep[(size_t) step];
}

juce::String Pitch::getLetter() const
{
    return juce::String::charToString ((juce::juce_wchar) ('A' + step));
}

juce::String Pitch::getAccidentalString() const
{
    if (alteration > 0 && alteration <= 3)
        return juce::String::repeatedString ("#", alteration);
    if (alteration < 0 && alteration >= -3)
        return juce::String::repeatedString ("b", -alteration);
    return {};
}

juce::String Pitch::getName() const
{
    return getLetter() + getAccidentalString();
}

juce::String Pitch::toString() const
{
    return getName() + juce::String (octave);
}

Pitch Pitch::transposed (const Interval& interval) const
{
    // The steps fix the letter first, then the alteration makes up the semitones. From D4, two
    // steps reach F4, three semitones up; an interval of four semitones leaves 1, hence F#4.
    const auto natural = fromDiatonicNumber (getDiatonicNumber() + interval.getSteps(), 0);
    const auto alt = interval.getSemitones() - (natural.getMidiNumber() - getMidiNumber());
    return { natural.step, natural.octave, alt };
}
