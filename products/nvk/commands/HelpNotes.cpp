/*
 * Ranks the help notes against a question and packs the best ones into the answer for the model.
 * Each note gets a score from shared words and keyword phrases, those at zero are dropped, and the
 * rest are sorted and turned into objects. helpSearchResult then adds advice that depends on what
 * was found.
 */
#include "products/nvk/commands/HelpNotes.h"

#include <algorithm>

namespace nvk
{
namespace
{
bool isStopWord (const juce::String& word)
{
    static const juce::StringArray stopWords {
        "a", "add", "an", "and", "are", "at", "be", "by", "can", "create", "do", "does", "enter", "for", "from", "get",
        "how", "i", "in", "input", "into", "is", "it", "make", "me", "my", "of", "on", "or", "put", "should",
        "sibelius", "that", "the", "this", "to", "use", "using", "want", "way", "what", "where", "which", "with",
        "write", "you", "your"
    };
    return stopWords.contains (word);
}

juce::String stemOf (const juce::String& word)
{
    // Drops a plain plural "s": "notes" becomes "note", while "bass" and words under four letters
    // stay whole. The stem then matches singular and plural, since scoreNote looks for substrings.
    if (word.length() >= 4 && word.endsWithChar ('s') && ! word.endsWith ("ss"))
        return word.dropLastCharacters (1);
    return word;
}

// Gives one point for each useful query word found in the topic or keywords, and two for each
// keyword phrase found whole. With the keyword "grace notes", the query "grace notes" scores 1 + 1
// + 2 = 4.
int scoreNote (const HelpNote& note, const juce::String& lowerQuery, const juce::StringArray& words)
{
    auto text = (juce::String::fromUTF8 (note.topic) + " " + note.keywords).toLowerCase();
    int score = 0;
    for (auto& word : words)
        if (word.length() >= 2 && ! isStopWord (word) && text.contains (stemOf (word)))
            ++score;
    juce::StringArray phrases;
    phrases.addTokens (note.keywords, ",", {});
    for (auto& phrase : phrases)
    {
        auto trimmed = phrase.trim().toLowerCase();
        // Single-word keywords are left out here because the loop above has already counted them.
        if (trimmed.containsChar (' ') && lowerQuery.contains (trimmed))
            score += 2;
    }
    return score;
}

void setIfNotEmpty (juce::DynamicObject& object, const char* name, const char* value)
{
    // An empty value leaves the property out altogether. helpSearchResult relies on that, as it
    // tests only whether assistantCanDo is present.
    if (*value != 0)
        object.setProperty (name, juce::String::fromUTF8 (value));
}

juce::var noteObject (const HelpNote& note)
{
    auto* o = new juce::DynamicObject();
    o->setProperty ("id", juce::String::fromUTF8 (note.id));
    o->setProperty ("topic", juce::String::fromUTF8 (note.topic));
    o->setProperty ("ribbon", juce::String::fromUTF8 (note.ribbon));
    setIfNotEmpty (*o, "shortcut", note.shortcut);
    o->setProperty ("steps", juce::String::fromUTF8 (note.steps));
    setIfNotEmpty (*o, "assistantCanDo", note.assistantCanDo);
    o->setProperty ("guideRef", juce::String::fromUTF8 (note.guideRef));
    return o;
}
} // namespace

juce::var searchHelpNotes (const juce::String& query, int maxCount)
{
    auto lowerQuery = query.toLowerCase();
    juce::StringArray words;
    words.addTokens (lowerQuery, " ,.;:/?!()\"", {});
    words.removeEmptyStrings();

    auto& table = helpNoteTable();
    // Holds scores with table indices, so only the notes that are returned get built as objects.
    std::vector<std::pair<int, size_t>> scored;
    for (size_t i = 0; i < table.size(); ++i)
        if (auto score = scoreNote (table[i], lowerQuery, words); score > 0)
            scored.emplace_back (score, i);
    // Compares scores alone. The stable sort keeps equal notes in table order, so the same query
    // gives the same answer.
    std::stable_sort (scored.begin(), scored.end(), [] (auto& a, auto& b) { return a.first > b.first; });

    juce::Array<juce::var> notes;
    for (size_t i = 0; i < scored.size() && notes.size() < maxCount; ++i)
        notes.add (noteObject (table[scored[i].second]));
    return notes;
}

juce::var helpSearchResult (const juce::String& query)
{
    auto notes = searchHelpNotes (query, 3);
    auto* result = new juce::DynamicObject();
    result->setProperty ("notes", notes);
    if (notes.size() == 0)
        result->setProperty ("hint", "No note matches. Answer from general knowledge and say the steps may differ in the Sibelius 2026 Ribbon.");
    // Never null here, because searchHelpNotes returns an array even when nothing matched.
    auto* list = notes.getArray();
    if (std::any_of (list->begin(), list->end(), [] (auto& note) { return note.hasProperty ("assistantCanDo"); }))
        result->setProperty ("offer", "End with one line offering to do it here, using the current selection or bars, "
                                      "e.g. I can do this for you: say \"merge the voices in bars 1-4\".");
    return result;
}
} // namespace nvk
