/*
 * Converts pitches, numbers, bars and staves to the short texts used in labels and command
 * descriptions, and parses pitch names back into numbers. A pitch is a pair: midi gives the
 * sounding key and diatonic counts letter steps, so C# and Db stay distinct. Bar texts go through
 * printedBarOf, which maps a 1-based bar index to its printed number. Staff texts prefer the label
 * stored in the context, then the instrument name, then the staff number.
 */
#include "products/nvk/commands/ScoreTexts.h"

#include "products/nvk/commands/ArgumentCheckers.h"

#include <charconv>
#include <cmath>

namespace nvk
{
namespace
{
constexpr int stepSemitones[] = { 0, 2, 4, 5, 7, 9, 11 };
constexpr const char* stepLetters = "CDEFGAB";

// Allows one leading minus. A lone "-" fails because nothing is left after it, and "--1" fails on
// the second minus.
bool isPlainDigits (juce::String text)
{
    if (text.startsWithChar ('-'))
        text = text.substring (1);
    return text.isNotEmpty() && text.containsOnly ("0123456789");
}

// Rounds down where C++ division rounds toward zero: -1 / 12 is 0, but floorDiv (-1, 12) is -1.
int floorDiv (int a, int b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}
} // namespace

// "C#4" gives midi 0 + 12 * 5 + 1 = 61 and diatonic 7 * 5 + 0 = 35. The outputs are also written
// when the pitch is out of MIDI range, so use them only when the result is true.
bool parsePitch (const juce::String& text, int& midi, int& diatonic)
{
    auto t = text.trim();
    if (t.length() < 2)
        return false;
    // Only the first character is upper-cased, so in "bb3" the first b is the step B and the
    // second is a flat.
    auto step = juce::String (stepLetters).indexOfChar (juce::CharacterFunctions::toUpperCase (t[0]));
    if (step < 0)
        return false;
    int sum = 0;
    int i = 1;
    for (; i < t.length(); ++i)
    {
        auto c = t[i];
        if (c == '#')
            sum += 1;
        else if (c == 'x')
            sum += 2;
        else if (c == 'b')
            sum -= 1;
        else
            break;
    }
    auto octaveText = t.substring (i);
    // Any octave beyond a few digits is far outside the MIDI range.
    if (! isPlainDigits (octaveText) || octaveText.length() > 4 || sum < -2 || sum > 2)
        return false;
    auto octave = octaveText.getIntValue();
    midi = stepSemitones[step] + 12 * (octave + 1) + sum;
    diatonic = 7 * (octave + 1) + step;
    return midi >= 0 && midi <= 127;
}

juce::String pitchName (int midi, int diatonic)
{
    static const char* accidentals[] = { "bb", "b", "", "#", "x" };
    static const char* sharpNames[] = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
    // Diatonic 0 or below, or a spelling more than two semitones off, falls through to the sharp
    // names. Midi 61 gives "C#4" with diatonic 35 and "Db4" with 36.
    if (diatonic > 0)
    {
        auto step = diatonic % 7;
        auto alteration = midi - 12 * (diatonic / 7) - stepSemitones[step];
        if (alteration >= -2 && alteration <= 2)
            return juce::String::charToString (stepLetters[step]) + accidentals[alteration + 2]
                   + juce::String (diatonic / 7 - 1);
    }
    auto pitchClass = ((midi % 12) + 12) % 12;
    return juce::String (sharpNames[pitchClass]) + juce::String (floorDiv (midi, 12) - 1);
}

juce::String numberText (double number)
{
    if (! std::isfinite (number))
        return "0";
    // The largest double has 309 digits before the point, so sign, point and three decimals still
    // fit.
    char buffer[400];
    auto whole = number == std::trunc (number);
    auto result = std::to_chars (buffer, buffer + sizeof (buffer), number, std::chars_format::fixed, whole ? 0 : 3);
    std::string text (buffer, result.ptr);
    if (! whole)
    {
        // The point stops this loop, so zeros of the whole part survive: 10.0001 becomes "10.000",
        // then "10.", then "10".
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.')
            text.pop_back();
    }
    // Negative zero and tiny negatives such as -0.0001 end up as "-0".
    return text == "-0" ? juce::String ("0") : juce::String (text);
}

juce::String printedBarOf (const juce::var& context, int bar)
{
    if (auto* printed = context["printedBars"].getArray())
        if (bar >= 1 && bar <= printed->size())
            return printed->getReference (bar - 1).toString();
    return juce::String (bar);
}

juce::String printedBarNumber (const juce::var& context, int bar)
{
    return printedBarOf (context, bar);
}

juce::String barRangeText (const juce::var& context, int a, int b)
{
    if (a == b)
        return "bar " + printedBarOf (context, a);
    return "bars " + printedBarOf (context, a) + "-" + printedBarOf (context, b);
}

// Adds the index only where it differs from the printed number: index 9 printed as "5" becomes
// "5/i9".
juce::String barLabel (const juce::var& context, int bar)
{
    auto printed = printedBarOf (context, bar);
    return printed == juce::String (bar) ? printed : printed + "/i" + juce::String (bar);
}

juce::String beatText (int ticks)
{
    // Beats are quarter notes counted from 1, whatever the meter: one and a half quarters in is
    // "beat 2.5".
    return "beat " + numberText ((double) ticks / ticksPerQuarter + 1);
}

juce::String barPositionText (const juce::var& context, int bar, int ticks)
{
    auto text = "bar " + printedBarOf (context, bar);
    if (ticks > 0)
        text << ", " << beatText (ticks);
    return text;
}

juce::String cleanText (const juce::String& text)
{
    return text.removeCharacters ("\\").trim();
}

juce::String instrumentNameOf (const juce::var& entry)
{
    auto full = entry["fullInstrumentName"].toString().trim();
    if (full.isNotEmpty())
        return full;
    auto shortName = entry["shortInstrumentName"].toString().trim();
    if (shortName.isNotEmpty())
        return shortName;
    return "Staff " + entry["staffNum"].toString();
}

juce::String staffLabel (const juce::var& context, int staffNum)
{
    auto entry = findStaff (context, staffNum);
    if (entry.isVoid())
        return "staff " + juce::String (staffNum);
    auto label = entry["label"].toString();
    return label.isNotEmpty() ? label : instrumentNameOf (entry);
}

juce::String labelStem (const juce::var& entry)
{
    auto label = entry["label"].toString();
    auto cut = label.indexOf (", bar");
    return cut < 0 ? label : label.substring (0, cut);
}

juce::String instrumentLabel (const juce::var& context, int staffNum)
{
    for (auto& entry : instrumentStaves (context, staffNum))
        if (! isOssiaStaff (entry))
            return instrumentNameOf (entry);
    return staffLabel (context, staffNum);
}

// An instrument is named once when all its non-ossia staves are listed; otherwise each listed
// staff gets its own label. With piano staves 2 and 3, listing both gives one name and listing
// only 2 gives that staff's label.
juce::String staffListText (const juce::var& context, const juce::var& staffNums, const juce::String& fallback)
{
    juce::Array<int> listed;
    if (auto* values = staffNums.getArray())
        for (auto& value : *values)
            if (auto n = readInt (value))
                listed.add (*n);

    juce::StringArray texts;
    for (auto n : listed)
    {
        auto staves = instrumentStaves (context, n);
        auto regular = nonOssiaStaffNums (staves);
        auto whole = ! regular.isEmpty() && ! isOssiaStaff (findStaff (context, n));
        for (auto staff : regular)
            whole = whole && listed.contains (staff);
        texts.addIfNotAlreadyThere (whole ? instrumentLabel (context, n) : staffLabel (context, n));
    }
    return texts.isEmpty() ? fallback : texts.joinIntoString (", ");
}

juce::String staffRangeText (const juce::var& context, int a, int b)
{
    if (a == b)
        return staffLabel (context, a);
    auto regular = nonOssiaStaffNums (instrumentStaves (context, a));
    // The size test rules out gaps: staves 2 and 4 are two staves, but the range 2 to 4 spans
    // three numbers.
    auto isWholeInstrument = ! regular.isEmpty() && regular.getFirst() == a && regular.getLast() == b
                             && regular.size() == b - a + 1;
    if (isWholeInstrument)
        return instrumentLabel (context, a);
    return staffLabel (context, a) + " to " + staffLabel (context, b);
}
} // namespace nvk
