/*
 * Converts controller codes and notes to and from text. Codes travel as signed 8-bit numbers, with
 * -2 for pitch bend, and the parser wraps in the same width. The two spelling functions are
 * counterparts: one finds the alteration that a written name implies for a note, the other writes
 * a name from a note and its alteration.
 */
#include "ui/MidiNames.h"

#include <cstring>

namespace
{
struct NamedController
{
    int code;
    const char* name;
};

const NamedController namedControllers[] = {
    { 0, "BankSel MSB" }, { 1, "Modulation" }, { 2, "Breath" }, { 4, "Foot" }, { 5, "Portamento" },
    { 6, "DataEnt MSB" }, { 7, "Volume" }, { 8, "Balance" }, { 10, "Pan" }, { 11, "Expression" },
    { 16, "Gen Purp 1" }, { 17, "Gen Purp 2" }, { 18, "Gen Purp 3" }, { 19, "Gen Purp 4" },
    { 32, "BankSel LSB" }, { 33, "Modulation LSB" }, { 34, "Breath LSB" }, { 36, "Foot LSB" },
    { 37, "Porta LSB" }, { 38, "Data Ent LSB" }, { 39, "Volume LSB" }, { 40, "Balance LSB" },
    { 42, "Pan LSB" }, { 43, "Exp LSB" }, { 64, "Sustain" }, { 65, "Porta On/Off" }, { 66, "Sostenuto" },
    { 67, "Soft Pedal" }, { 68, "Legato FS" }, { 69, "Hold 2" }, { 70, "Sound Var" },
    { 71, "Timber/Harmonic" }, { 72, "Release Time" }, { 73, "Attack Time" }, { 74, "Bightness" },
    { 80, "Gen Purp 5" }, { 81, "Gen Purp 6" }, { 82, "Gen Purp 7" }, { 83, "Gen Purp 8" },
    { 84, "Porta Ctrl" }, { 91, "ExtEff 1 Depth" }, { 92, "ExtEff 2 Depth" }, { 93, "ExtEff 3 Depth" },
    { 94, "ExtEff 4 Depth" }, { 95, "ExtEff 5 Depth" }, { 96, "Data Incr" }, { 97, "Data Decr" },
    { 98, "NRPN LSB" }, { 99, "NRPN MSB" }, { 100, "RPN LSB" }, { 101, "RPN MSB" }, { 120, "AllSndOff" },
    { 121, "ResetAllCtrl" }, { 122, "Local Ctrl" }, { 123, "AllNoteOff" }, { 124, "Omni Mode Off" },
    { 125, "Omni Mode On" }, { 126, "Mono Mode On" }, { 127, "Poly Mode On" },
};
} // namespace

namespace ui
{
std::map<int, juce::String> controllerNameTable()
{
    std::map<int, juce::String> table;
    table[-2] = "B (Pitch Bend)";
    // Each code first gets its bare number, then the named ones are overwritten, so 3 stays "3"
    // and 7 becomes "7 (Volume)". Code -1 has no entry.
    for (int code = 0; code < 128; ++code)
        table[code] = juce::String (code);
    for (const auto& c : namedControllers)
        table[c.code] = juce::String (c.code) + " (" + c.name + ")";
    return table;
}

juce::String controllerCodeToString (std::int8_t code)
{
    return code == -2 ? juce::String ("B") : juce::String ((int) code);
}

std::int8_t parseControllerCode (const juce::String& text)
{
    return parseControllerCode (text.getCharPointer(), text.getCharPointer().findTerminatingNull());
}

std::int8_t parseControllerCode (juce::String::CharPointerType p, juce::String::CharPointerType end)
{
    // Matches a lone "B" exactly; with a space before or after it, the text falls through to the
    // number path and gives 0, as does any text without leading digits.
    if (p < end && *p == 'B' && p + 1 == end)
        return -2;
    while (p < end && p.isWhitespace())
        ++p;
    const bool negative = p < end && *p == '-';
    if (negative)
        ++p;
    // Wraps at 256 with each digit: "300" reaches 30, then 300, and is kept as 44.
    std::uint8_t value = 0;
    while (p < end && p.isDigit())
        value = (std::uint8_t) (value * 10 + (p.getAndAdvance() - '0'));
    // For "-2" this makes 254, which the signed 8-bit return type reads as -2.
    if (negative)
        value = (std::uint8_t) (0u - value);
    return (std::int8_t) value;
}

std::optional<int> spelledAlteration (const juce::String& name, int note)
{
    // Read for every note of a score: nothing here may allocate.
    static constexpr char letters[] = "CDEFGAB";
    static constexpr int naturalOf[7] = { 0, 2, 4, 5, 7, 9, 11 };
    auto p = name.getCharPointer();
    const auto first = p.getAndAdvance();
    // The lower bound keeps an empty name from matching the terminator of letters; the upper one
    // keeps a wide character such as 0x143 from being cut to 'C' by strchr.
    const auto* letter = first > 0 && first < 0x80 ? std::strchr (letters, (int) first) : nullptr;
    if (letter == nullptr)
        return std::nullopt;
    int alteration = 0;
    for (; ! p.isEmpty(); ++p)
    {
        const auto c = *p;
        if (c == '#')
            alteration += 1;
        else if (c == 'x')
            alteration += 2;
        else if (c == 'b')
            alteration -= 1;
        else
            return std::nullopt;
    }
    // The limit applies to the sum of the accidentals. For "Bb" and 70, 11 - 1 - 70 is -60, a
    // multiple of 12, so the name fits in any octave.
    if (alteration < -2 || alteration > 2 || ((naturalOf[letter - letters] + alteration - note) % 12 + 12) % 12 != 0)
        return std::nullopt;
    return alteration;
}

juce::String spelledNoteName (int note, int alteration)
{
    static const char* const accidentals[] = { "bb", "b", "", "#", "x" };
    const int natural = note - alteration;
    static const int letterOf[12] = { 0, -1, 1, -1, 2, 3, -1, 4, -1, 5, -1, 6 };
    // The sign of natural is tested before it is used as an index. Note 61 with alteration 0 lands
    // on no letter and falls back to "C#4".
    if (note < 0 || note > 127 || alteration < -2 || alteration > 2 || natural < 0 || letterOf[natural % 12] < 0)
        return midiNoteName ((std::int8_t) juce::jlimit (0, 127, note));
    // The octave comes from the unaltered letter: 71 with -1 has natural 72, so it is "Cb5"
    // although 71 itself is B4.
    return juce::String::charToString ("CDEFGAB"[letterOf[natural % 12]]) + accidentals[alteration + 2] + juce::String (natural / 12 - 1);
}

juce::String midiNoteName (std::int8_t note)
{
    static const char* const names[] = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
    // A negative note would give a negative index, so it gets no name; -1 yields just "-1", as the
    // division rounds towards zero.
    const juce::String pitchClass = note >= 0 ? names[note % 12] : "";
    return pitchClass + juce::String (note / 12 - 1);
}
} // namespace ui
