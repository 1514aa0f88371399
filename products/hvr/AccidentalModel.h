#pragma once

#include <juce_core/juce_core.h>

#include <optional>

/** The accidentals of a maqam signature, the seven note letters and the apply target, with the
    text forms they travel in. */
namespace hvr
{
enum AccidentalType : int
{
    Flat = 0,
    Sharp = 1,
    QuarterFlat = 2,
    QuarterSharp = 3,
    Natural = 4
};

/** "Flat", "Sharp", "QuarterFlat", "QuarterSharp", "Natural", in value order. */
const juce::StringArray& accidentalTypeNames();
/** The empty text outside 0 to 4. */
juce::String accidentalTypeToString (int type);
/** Exact, case-sensitive; no value for any other text. */
std::optional<AccidentalType> accidentalTypeFromString (const juce::String& text);
/** A stored type text as a number: anything unknown counts as Flat. */
AccidentalType accidentalTypeOrFlat (const juce::String& text);
int milliSemitoneOffset (AccidentalType type);
bool isSharpFamily (AccidentalType type);
bool isFlatFamily (AccidentalType type);

/** "C" to "B" for the pitch classes 0 to 6. */
const juce::StringArray& pitchLetterNames();
/** Trimmed and upper-cased, one of the seven letters; no value otherwise. */
std::optional<int> parsePitchLetter (const juce::String& text);
/** A stored letter as a number: anything unknown counts as C. */
int pitchClassOrC (const juce::String& letter);
/** The letter's class of a diatonic pitch number (7 per octave, C a multiple of 7). */
int pitchClassOf (int diatonicPitch);
/** Floor division by 7, also for negative numbers. */
int octaveOf (int diatonicPitch);

enum class ApplyTarget : int
{
    AllStaves = 0,
    SelectedStaves = 1
};

/** Exactly "SelectedStaves" reads as SelectedStaves; every other text as AllStaves. */
ApplyTarget applyTargetFromString (const juce::String& text);
juce::String applyTargetToString (ApplyTarget target);
} // namespace hvr
