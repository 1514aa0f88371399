/*
 * Compares staff names with aliases word by word, so that extra words around an instrument's name
 * do not prevent a match. Alias lists are split at commas, names at spaces and tabs, and words
 * that merely qualify the instrument can be removed first. All functions work on their arguments
 * alone and keep no state.
 */
#include "products/lmv/model/InstrumentNameMatch.h"

namespace lmv
{
namespace
{
/** Splits at every space and tab; two separators in a row give an empty word. */
juce::StringArray splitWords (const juce::String& text)
{
    return juce::StringArray::fromTokens (text, " \t", "");
}

bool isNoteLetter (juce::juce_wchar c)
{
    // Only lower case is tested, so the caller must lower the word first.
    return c >= 'a' && c <= 'g';
}

bool isQualifier (const juce::String& word)
{
    const auto w = word.trim().toLowerCase();
    if (w == "in" || w == "1" || w == "2")
        return true;
    if (w.length() == 1)
        return isNoteLetter (w[0]);
    // After lowering, "Bb" is "bb": a note letter followed by the flat sign.
    return w.length() == 2 && isNoteLetter (w[0]) && (w[1] == '#' || w[1] == 'b');
}
} // namespace

juce::StringArray splitAliases (const juce::String& text)
{
    juce::StringArray pieces;
    for (const auto& piece : juce::StringArray::fromTokens (text, ",", ""))
        if (piece.trim().isNotEmpty())
            pieces.add (piece.trim());
    return pieces;
}

// Whole words must agree: "Horn" matches "French Horn", but "Violin" does not match "Violins".
bool nameMatchesAlias (const juce::String& alias, const juce::String& text)
{
    if (alias.isEmpty() || text.isEmpty())
        return false;
    const auto trimmed = text.trim();
    if (trimmed.equalsIgnoreCase (alias))
        return true;

    const auto words = splitWords (trimmed);
    const auto aliasWords = splitWords (alias.trim());
    // An alias of blanks only has no words, and a run of no words would match at every position.
    if (aliasWords.isEmpty())
        return false;
    // The last start leaves room for the whole alias. "Solo Bass Clarinet" against "Bass Clarinet"
    // tries starts 0 and 1 and matches at 1.
    for (int start = 0; start + aliasWords.size() <= words.size(); ++start)
    {
        bool all = true;
        for (int i = 0; i < aliasWords.size() && all; ++i)
            all = words[start + i].equalsIgnoreCase (aliasWords[i]);
        if (all)
            return true;
    }
    return false;
}

juce::String stripInstrumentQualifiers (const juce::String& text)
{
    juce::StringArray kept;
    // Dropping empty words also turns repeated spaces into single ones. A name made of qualifiers
    // only, such as "A 2", gives an empty text.
    for (const auto& word : splitWords (text.trim()))
        if (word.isNotEmpty() && ! isQualifier (word))
            kept.add (word);
    return kept.joinIntoString (" ");
}
} // namespace lmv
