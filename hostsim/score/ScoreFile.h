#pragma once

#include "hostsim/score/SimScore.h"
#include "hostsim/score/StaffStructure.h"

namespace hostsim
{
/** The stand-in's score file (JSON, format "hostsim-score", version 1; described in
    hostsim/README.md). `write` gives the form `read` takes, so tests compare whole scores. */
class ScoreFile
{
public:
    /** Budgets that keep a hostile file from exhausting the host; objects and notes are the
        score's own (SimScore::budgetPassedBy). */
    static constexpr int maxStaves = StaffStructure::maxStaves;
    static constexpr int maxBars = SimScore::maxBars;
    static constexpr int maxNotesPerChord = static_cast<int> (SimScore::maxNotesPerChord);
    static constexpr int maxBarLength = 64 * 1024;

    /** False and an error naming the field and its path ("staves[1].objects[4].position: ...")
        when the description is not a valid score; `into` is untouched then. */
    static bool read (const juce::var& json, SimScore& into, juce::String& error);
    static juce::var write (const SimScore& score);
    /** The selection part of the file form ({"staves": ..., "items": ...}). */
    static juce::var writeSelection (const SimScore& score);
    /** Line types by style id ("line.staff.slur.down" -> "Slur"). */
    static juce::String lineTypeFor (const juce::String& styleId);
    /** The name of a line's style, as the style list shows it ("line.system.tempo.rit" -> "rit."). */
    static juce::String lineStyleNameFor (const juce::String& styleId);
    static bool isLineType (const juce::String& type);
    /** A bar object's type, lines included ("NoteRest", "Slur"). */
    static bool isObjectType (const juce::String& type);
    /** Every bar object type the stand-in models, lines included. */
    static juce::StringArray objectTypeNames();
    /** Special barline kinds: 0 .. specialBarlineKinds - 1; the start repeat stands at its bar's
        start, every other kind at its end. */
    static constexpr int specialBarlineKinds = 13;
    static constexpr int startRepeatBarline = 0;
    static constexpr int doubleBarline = 3;
    /** Symbol indexes the score file accepts: 0 .. maxSymbolIndex. */
    static constexpr int maxSymbolIndex = 4095;
};
} // namespace hostsim
