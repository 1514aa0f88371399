#pragma once

#include "products/music/Interval.h"
#include "products/music/Pitch.h"

#include <juce_data_structures/juce_data_structures.h>

#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

/** The chord-symbol suffix vocabulary of the walking-bass tool and the chord tones it spells.
    Code 0 stands for any word outside the table. */
namespace brd
{
/** The 42 suffix words with their codes; words compare exactly. */
const std::unordered_map<std::string, int>& chordSuffixTable();

int suffixCode (const juce::String& word);
/** "" for a code without a word. */
juce::String suffixWord (int code);
std::vector<int> suffixCodesFromWords (const juce::StringArray& words);
/** Split at ",", each piece trimmed; an empty text gives no code. */
std::vector<int> suffixCodesFromText (const juce::String& text);
juce::String suffixTextFromCodes (const std::vector<int>& codes);

/** Split at ",", each piece read by its leading integer; an empty text gives no pitch. */
std::vector<int> pitchListFromText (const juce::String& text);
juce::String pitchListToText (const std::vector<int>& pitches);
/** The first `most` entries of a JSON array, each read with music::varToInt. */
std::vector<int> pitchListFromVar (const juce::var& array, int most = std::numeric_limits<int>::max());

/** The intervals every suffix code of the chord adds above the root, in order, repeats kept. */
std::vector<Interval> chordIntervalsFromSuffixes (const juce::ValueTree& chord);
/** The spelled root, then the root transposed by each suffix interval. */
std::vector<Pitch> buildChordPitches (const juce::ValueTree& chord);
} // namespace brd
