/*
 * Translates between comma-separated suffix text, numeric codes and the intervals those codes add,
 * and spells a chord from its root. A word's code is its index in one array, and a second table
 * indexed the same way holds the intervals, so the two must keep the same numbering. Building a
 * chord reads the suffix text from the chord's tree, turns it into codes, collects the intervals
 * of each code and transposes the root by each interval.
 */
#include "products/brd/ChordSuffixes.h"

#include "products/brd/BrdIds.h"
#include "products/music/LeadingInteger.h"
#include "products/music/VarToInt.h"

#include <array>

namespace brd
{
namespace
{
// The position is the code: "7" sits at index 6, so its code is 6. Inserting a word in the middle
// would shift the later codes away from their rows in intervalsOfCode.
constexpr std::array<const char*, 43> wordOfCode {
    "",      "maj",   "m",     "dim",  "aug",   "5",    "7",    "maj7",    "dim7",   "halfdim", "9",
    "maj9",  "dim9",  "11",    "maj11", "dim11", "13",  "maj13", "dim13",  "b5",     "#5",      "b6",
    "6",     "b9",    "#9",    "#4",   "#11",   "b13",  "add2", "add4",    "add9",   "add13",   "6/9",
    "add6/9", "sus2", "sus4",  "sus9", "sus2/4", "omit3", "omit5", "alt",   "nc",     "/"
};

using I = Interval;
struct Step
{
    int number;
    int quality;
};

const std::vector<Step>& intervalsOfCode (int code)
{
    // Codes without a row below keep an empty list: their word still has a code, but it adds no
    // tone.
    static const std::vector<std::vector<Step>> rows = [] {
        std::vector<std::vector<Step>> r (wordOfCode.size());
        const std::vector<Step> majorTriad { { 3, I::Maj }, { 5, I::Per } };
        const std::vector<Step> dimTriad { { 3, I::Min }, { 5, I::Dim } };
        const auto with = [] (std::vector<Step> base, std::initializer_list<Step> more)
        {
            base.insert (base.end(), more);
            return base;
        };
        r[1] = majorTriad;
        r[2] = { { 3, I::Min }, { 5, I::Per } };
        r[3] = dimTriad;
        r[4] = { { 3, I::Maj }, { 5, I::Aug } };
        r[5] = { { 5, I::Per } };
        r[6] = with (majorTriad, { { 7, I::Min } });
        r[7] = with (majorTriad, { { 7, I::Maj } });
        r[8] = with (dimTriad, { { 7, I::Dim } });
        r[9] = with (dimTriad, { { 7, I::Min } });
        // Extended chords copy rows filled earlier, so the order of these assignments matters: a
        // row copied before it is set would be empty. Code 10 is 3, 5, 7 from r[6] plus the 9.
        r[10] = with (r[6], { { 9, I::Maj } });
        r[11] = with (r[7], { { 9, I::Maj } });
        r[12] = with (r[8], { { 9, I::Maj } });
        r[13] = with (r[10], { { 11, I::Per } });
        r[14] = with (r[11], { { 11, I::Per } });
        r[15] = with (r[12], { { 11, I::Per } });
        // The 13th chords grow from the 9th rows, not from the 11th rows, so they carry no 11.
        r[16] = with (r[10], { { 13, I::Maj } });
        r[17] = with (r[11], { { 13, I::Maj } });
        r[18] = with (r[12], { { 13, I::Maj } });
        r[28] = { { 2, I::Maj } };
        r[29] = { { 4, I::Per } };
        r[30] = { { 9, I::Maj } };
        r[31] = { { 13, I::Maj } };
        r[32] = { { 6, I::Maj }, { 9, I::Maj } };
        r[33] = r[32];
        r[34] = { { 2, I::Maj }, { 5, I::Per } };
        r[35] = { { 4, I::Per }, { 5, I::Per } };
        r[36] = { { 9, I::Maj }, { 5, I::Per } };
        r[37] = { { 2, I::Maj }, { 4, I::Per }, { 5, I::Per } };
        return r;
    }();
    // The function returns a reference, so the empty answer for code 0, a negative code or one
    // past the table has to be static as well.
    static const std::vector<Step> none;
    return code > 0 && code < (int) rows.size() ? rows[(size_t) code] : none;
}

juce::StringArray splitAtCommas (const juce::String& text)
{
    if (text.isEmpty())
        return {};
    return juce::StringArray::fromTokens (text, ",", "");
}
} // namespace

const std::unordered_map<std::string, int>& chordSuffixTable()
{
    static const std::unordered_map<std::string, int> table = [] {
        std::unordered_map<std::string, int> t;
        // Starts at 1 because 0 is the answer for an unknown word and must not belong to a table
        // entry.
        for (size_t code = 1; code < wordOfCode.size(); ++code)
            t.emplace (wordOfCode[code], (int) code);
        return t;
    }();
    return table;
}

int suffixCode (const juce::String& word)
{
    const auto& table = chordSuffixTable();
    const auto found = table.find (word.toStdString());
    return found == table.end() ? 0 : found->second;
}

juce::String suffixWord (int code)
{
    return code > 0 && code < (int) wordOfCode.size() ? wordOfCode[(size_t) code] : "";
}

std::vector<int> suffixCodesFromWords (const juce::StringArray& words)
{
    // One code for each word, in order: "m", "foo", "7" give 2, 0, 6, so an unknown word keeps its
    // place.
    std::vector<int> codes;
    for (const auto& word : words)
        codes.push_back (suffixCode (word));
    return codes;
}

std::vector<int> suffixCodesFromText (const juce::String& text)
{
    auto pieces = splitAtCommas (text);
    // Words compare exactly, so without the trim the second piece of "m, 7" would be looked up
    // with its leading space and read as 0.
    pieces.trim();
    return suffixCodesFromWords (pieces);
}

juce::String suffixTextFromCodes (const std::vector<int>& codes)
{
    juce::StringArray words;
    for (const auto code : codes)
        words.add (suffixWord (code));
    return words.joinIntoString (",");
}

std::vector<int> pitchListFromText (const juce::String& text)
{
    std::vector<int> pitches;
    for (const auto& piece : splitAtCommas (text))
        pitches.push_back (music::leadingInteger (piece));
    return pitches;
}

juce::String pitchListToText (const std::vector<int>& pitches)
{
    juce::StringArray texts;
    for (const auto p : pitches)
        texts.add (juce::String (p));
    return texts.joinIntoString (",");
}

std::vector<int> pitchListFromVar (const juce::var& array, int most)
{
    std::vector<int> pitches;
    // Anything but an array gives an empty list, as does a limit of zero or less.
    if (const auto* items = array.getArray())
        for (int i = 0; i < juce::jmin (items->size(), most); ++i)
            pitches.push_back (music::varToInt (items->getReference (i)));
    return pitches;
}

std::vector<Interval> chordIntervalsFromSuffixes (const juce::ValueTree& chord)
{
    std::vector<Interval> intervals;
    // A chord without the property reads as empty text and adds no interval. For "maj,7" the
    // result is 3, 5, 3, 5, 7, as each code brings its own triad.
    for (const auto code : suffixCodesFromText (chord.getProperty (ids::suffixList).toString()))
        for (const auto& step : intervalsOfCode (code))
            intervals.emplace_back (step.number, step.quality);
    return intervals;
}

std::vector<Pitch> buildChordPitches (const juce::ValueTree& chord)
{
    const auto root = Pitch::fromDiatonicAndMidi (chord.getProperty (ids::diatonicRoot, -1),
                                                  chord.getProperty (ids::chromaticRoot, -1));
    std::vector<Pitch> tones { root };
    // Each interval is measured from the root, not from the tone before it. The root goes in
    // first, so the list is never empty.
    for (const auto& interval : chordIntervalsFromSuffixes (chord))
        tones.push_back (root.transposed (interval));
    return tones;
}
} // namespace brd
