/*
 * Converts accidentals, note letters and the apply target between numbers and text. The position
 * of a name in its list is the number it stands for, so the type names must keep the order of the
 * enum and the letters that of the pitch classes. Text that matches nothing yields no value or a
 * fixed fallback, depending on the function called.
 */
#include "products/hvr/AccidentalModel.h"

namespace hvr
{
const juce::StringArray& accidentalTypeNames()
{
    static const juce::StringArray names { "Flat", "Sharp", "QuarterFlat", "QuarterSharp", "Natural" };
    return names;
}

juce::String accidentalTypeToString (int type)
{
    return type >= Flat && type <= Natural ? accidentalTypeNames()[type] : juce::String();
}

std::optional<AccidentalType> accidentalTypeFromString (const juce::String& text)
{
    const int index = accidentalTypeNames().indexOf (text, false);
    return index < 0 ? std::nullopt : std::optional<AccidentalType> (static_cast<AccidentalType> (index));
}

AccidentalType accidentalTypeOrFlat (const juce::String& text)
{
    return accidentalTypeFromString (text).value_or (Flat);
}

// In thousandths of a semitone: a quarter tone is half a semitone, so 500.
int milliSemitoneOffset (AccidentalType type)
{
    switch (type)
    {
        case Flat: return -1000;
        case Sharp: return 1000;
        case QuarterFlat: return -500;
        case QuarterSharp: return 500;
        case Natural: break;
    }
    return 0;
}

bool isSharpFamily (AccidentalType type) { return type == Sharp || type == QuarterSharp; }
bool isFlatFamily (AccidentalType type) { return type == Flat || type == QuarterFlat; }

const juce::StringArray& pitchLetterNames()
{
    static const juce::StringArray names { "C", "D", "E", "F", "G", "A", "B" };
    return names;
}

std::optional<int> parsePitchLetter (const juce::String& text)
{
    const int index = pitchLetterNames().indexOf (text.trim().toUpperCase(), false);
    return index < 0 ? std::nullopt : std::optional<int> (index);
}

int pitchClassOrC (const juce::String& letter)
{
    // indexOf gives -1 for a missing letter, which max lifts to 0. Unlike parsePitchLetter this
    // neither trims nor changes case, so "d" counts as C.
    return std::max (0, pitchLetterNames().indexOf (letter, false));
}

int pitchClassOf (int diatonicPitch)
{
    // C++ remainders take the sign of the dividend, so 7 is added and the sum reduced again: -1
    // gives 6, a B. octaveOf then divides -7 evenly and gets -1, where -1 / 7 would be 0.
    return ((diatonicPitch % 7) + 7) % 7;
}

int octaveOf (int diatonicPitch)
{
    return (diatonicPitch - pitchClassOf (diatonicPitch)) / 7;
}

ApplyTarget applyTargetFromString (const juce::String& text)
{
    return text == "SelectedStaves" ? ApplyTarget::SelectedStaves : ApplyTarget::AllStaves;
}

juce::String applyTargetToString (ApplyTarget target)
{
    return target == ApplyTarget::SelectedStaves ? "SelectedStaves" : "AllStaves";
}
} // namespace hvr
