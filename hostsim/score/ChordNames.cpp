/*
 * Reads the text of a chord symbol into its root, bass, suffix words and pitches.
 * ChordNames::parse splits off the root, looks up the rest in a fixed suffix table and, if that
 * fails, tries again with a bass after the last slash. The same table supplies the list of known
 * suffixes, so a new row extends both.
 */
#include "hostsim/score/ChordNames.h"

#include "hostsim/score/Spelling.h"

namespace hostsim
{
namespace
{
struct ChordSuffix
{
    const char* text;
    const char* words;   // the suffix words, separated by blanks
    std::vector<int> offsets; // chord tones in semitones above the root, close position
};

// Built on the first call and constant afterwards, so the pointers that findChordSuffix returns
// stay valid.
const std::vector<ChordSuffix>& chordSuffixTable()
{
    static const std::vector<ChordSuffix> table {
        { "", "", { 0, 4, 7 } },
        { "m", "m", { 0, 3, 7 } },
        { "dim", "dim", { 0, 3, 6 } },
        { "aug", "aug", { 0, 4, 8 } },
        { "5", "5", { 0, 7 } },
        { "6", "6", { 0, 4, 7, 9 } },
        { "m6", "m 6", { 0, 3, 7, 9 } },
        { "7", "7", { 0, 4, 7, 10 } },
        { "maj7", "maj7", { 0, 4, 7, 11 } },
        { "m7", "m 7", { 0, 3, 7, 10 } },
        { "dim7", "dim7", { 0, 3, 6, 9 } },
        { "m7b5", "m 7 b5", { 0, 3, 6, 10 } },
        { "7b5", "7 b5", { 0, 4, 6, 10 } },
        { "7#5", "7 #5", { 0, 4, 8, 10 } },
        { "9", "9", { 0, 4, 7, 10, 14 } },
        { "maj9", "maj9", { 0, 4, 7, 11, 14 } },
        { "m9", "m 9", { 0, 3, 7, 10, 14 } },
        { "7b9", "7 b9", { 0, 4, 7, 10, 13 } },
        { "7#9", "7 #9", { 0, 4, 7, 10, 15 } },
        { "11", "11", { 0, 4, 7, 10, 14, 17 } },
        { "m11", "m 11", { 0, 3, 7, 10, 14, 17 } },
        { "7#11", "7 #11", { 0, 4, 7, 10, 18 } },
        { "13", "13", { 0, 4, 7, 10, 14, 21 } },
        { "7alt", "7 alt", { 0, 4, 8, 10, 13 } },
        { "sus2", "sus2", { 0, 2, 7 } },
        { "sus4", "sus4", { 0, 5, 7 } },
        { "7sus4", "7 sus4", { 0, 5, 7, 10 } },
        { "add9", "add9", { 0, 4, 7, 14 } },
        { "madd9", "m add9", { 0, 3, 7, 14 } },
        { "6/9", "6/9", { 0, 4, 7, 9, 14 } },
    };
    return table;
}

// Compares the whole text, so "m7" is never taken for "m" and the order of the rows does not
// affect the result.
const ChordSuffix* findChordSuffix (const juce::String& text)
{
    for (auto& s : chordSuffixTable())
        if (text == s.text)
            return &s;
    return nullptr;
}

/** A root or bass: a letter and at most one "#" or "b", placed in the octave above middle C. */
std::optional<SpelledPitch> readChordNote (const juce::String& text)
{
    const auto start = Spelling::readNameStart (text);
    // The length test refuses anything after the note name: "C#" has the expected 1 + 1
    // characters, "C#m" has one too many.
    if (! start || std::abs (start->alteration) > 1 || text.length() != 1 + std::abs (start->alteration))
        return std::nullopt;
    // Accidentals can push a note out of 60..71, and both numbers then shift by an octave so that
    // the spelling is kept. Cb starts as 35 and 59 and becomes 42 and 71; B# starts as 41 and 72
    // and becomes 34 and 60.
    SpelledPitch p { 35 + start->step, Spelling::naturalMidi (35 + start->step) + start->alteration };
    if (p.midi < 60)
        p = { p.diatonic + 7, p.midi + 12 };
    if (p.midi > 71)
        p = { p.diatonic - 7, p.midi - 12 };
    return p;
}

/** Root text and the rest: the root is one letter and an optional accidental. */
std::pair<juce::String, juce::String> splitChordRoot (const juce::String& name)
{
    // An accidental sign right after the letter always belongs to the root, so "Cb5" is Cb with
    // the suffix "5", not C with a flat fifth.
    const int rootLength = name.length() > 1 && (name[1] == '#' || name[1] == 'b') ? 2 : 1;
    return { name.substring (0, rootLength), name.substring (rootLength) };
}
} // namespace

std::optional<SimChordSymbol> ChordNames::parse (const juce::String& name)
{
    const auto [rootText, rest] = splitChordRoot (name);
    const auto root = readChordNote (rootText);
    if (! root)
        return std::nullopt;
    const auto* suffix = findChordSuffix (rest);
    auto bass = root;
    const int slash = rest.lastIndexOfChar ('/');
    // The whole rest is tried first because a suffix may contain a slash: "C6/9" is found at once,
    // while "C6/9/E" is cut at its last slash into "6/9" and the bass E. Without a slash part the
    // bass stays equal to the root.
    if (suffix == nullptr && slash >= 0)
    {
        suffix = findChordSuffix (rest.substring (0, slash));
        bass = readChordNote (rest.substring (slash + 1));
    }
    if (suffix == nullptr || ! bass)
        return std::nullopt;

    SimChordSymbol chord;
    chord.name = name;
    chord.chromaticRoot = root->midi;
    chord.diatonicRoot = root->diatonic;
    chord.chromaticBass = bass->midi;
    chord.diatonicBass = bass->diatonic;
    chord.suffixes = juce::StringArray::fromTokens (suffix->words, " ", {});
    // The tones are stacked on the root without folding into one octave: G9 gives 67, 71, 74, 77,
    // 81. A separate bass is not added to them.
    for (auto offset : suffix->offsets)
        chord.pitches.push_back (root->midi + offset);
    return chord;
}

juce::StringArray ChordNames::suffixes()
{
    juce::StringArray texts;
    for (auto& s : chordSuffixTable())
        texts.add (s.text);
    return texts;
}
} // namespace hostsim
