#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <map>
#include <optional>

/** Names of MIDI controllers and notes as the editor shows and stores them.
    Controller codes: 0..127 MIDI controllers, -2 pitch bend (written "B"), -1 none. */
namespace ui
{
/** Code -2 and 0..127 to their display texts ("7 (Volume)", "3", "B (Pitch Bend)"); built per call. */
std::map<int, juce::String> controllerNameTable();
/** "B" for pitch bend, else the code in decimal. */
juce::String controllerCodeToString (std::int8_t code);
/** "B" gives -2; otherwise the leading integer, kept in 8 bits with its sign (255 gives -1). */
std::int8_t parseControllerCode (const juce::String& text);
/** The same, of the characters from `text` up to `end` alone, read in place. */
std::int8_t parseControllerCode (juce::String::CharPointerType text, juce::String::CharPointerType end);
/** Pitch class and octave, C4 for 60; a negative note has no pitch-class part. */
juce::String midiNoteName (std::int8_t note);
/** The alteration of a MIDI note whose name a score spells: "Bb" -1 for 70, "F#" 1, "Ebb" -2,
    "Cx" 2, "D" 0; none for a text that is not a letter A to G followed by accidentals, or whose
    letter so altered is not the note's pitch class. */
std::optional<int> spelledAlteration (const juce::String& name, int note);
/** A MIDI note (0..127) named as spelled with the alteration: the letter it alters, the accidental
    and that letter's octave ("Bb3" for 58 and -1, "Cb5" for 71 and -1); midiNoteName's name when
    the alteration leads to no letter. */
juce::String spelledNoteName (int note, int alteration);
} // namespace ui
