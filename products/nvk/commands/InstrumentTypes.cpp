/*
 * Searches the instrument type table by words and looks up identifiers in it. The search runs on
 * an index built from the table on first use, which holds lower-case search text, a ranking key
 * and an offered flag for each row. Matching rows are sorted by key and returned as name and
 * identifier objects. Exact lookups skip the index and scan the table, but refuse the same
 * incomplete identifiers.
 */
#include "products/nvk/commands/InstrumentTypes.h"

#include <algorithm>
#include <numeric>

namespace nvk
{
namespace
{
bool isCommonType (const juce::String& styleId)
{
    static const juce::StringArray common {
        "instrument.wind.piccolo", "instrument.wind.flute", "instrument.wind.oboe", "instrument.wind.coranglais",
        "instrument.wind.clarinet.bflat", "instrument.wind.clarinet.bass.bflat", "instrument.wind.bassoon",
        "instrument.wind.saxophone.alto", "instrument.wind.saxophone.tenor", "instrument.brass.horn.f",
        "instrument.brass.trumpet.bflat", "instrument.brass.trombone", "instrument.brass.tuba",
        "instrument.pitchedpercussion.timpani.nokeysig", "instrument.pitchedpercussion.harp",
        "instrument.unpitched.drums.snare", "instrument.unpitched.drums.bass", "instrument.unpitched.drums.cymbal",
        "instrument.keyboard.piano", "instrument.singers.soprano", "instrument.singers.alto", "instrument.singers.tenor",
        "instrument.singers.bass", "instrument.strings.violin.I", "instrument.strings.violin.ii",
        "instrument.strings.viola", "instrument.strings.violoncello", "instrument.strings.contrabass.double-bass"
    };
    // Case is ignored here, whereas findType compares identifiers exactly.
    return common.contains (styleId, false);
}

// A few rows of the host's list end before their last part; the host cannot create them.
bool isCompleteIdentifier (const juce::String& styleId)
{
    return ! styleId.endsWithChar ('.') && ! styleId.endsWithChar ('-');
}

// Each row's search text and ranking key, worked out once.
struct RowIndex
{
    juce::String text;
    // Compared from left to right with false before true, so an unbracketed name beats a bracketed
    // one even when only the latter is a common type; length decides last.
    std::tuple<bool, bool, int> key;
    bool offered;
};

const std::vector<RowIndex>& rowIndex()
{
    static const std::vector<RowIndex> index = []
    {
        // Rows stay in table order and incomplete ones are kept, only flagged, because
        // searchInstrumentTypes and instrumentScoreOrder use one row number for both the index and
        // the table.
        std::vector<RowIndex> rows;
        for (auto& row : instrumentTypeTable())
        {
            juce::String name (row.name);
            rows.push_back ({ (name + " " + row.styleId).toLowerCase(),
                              { name.containsChar ('['), ! isCommonType (row.styleId), name.length() },
                              isCompleteIdentifier (row.styleId) });
        }
        return rows;
    }();
    return index;
}

// Every word must occur somewhere in the row's text, also inside a longer word, in any order. With
// no words the test holds for every row, so an empty query lists the best-ranked types. The word
// "crash" is looked up as "cymbal".
bool rowMatches (const RowIndex& row, const juce::StringArray& words)
{
    return std::all_of (words.begin(), words.end(),
                        [&row] (const juce::String& w) { return row.text.contains (w == "crash" ? "cymbal" : w); });
}

juce::var typeObject (const InstrumentType& row)
{
    auto* o = new juce::DynamicObject();
    o->setProperty ("name", juce::String (row.name));
    o->setProperty ("styleId", juce::String (row.styleId));
    return o;
}

const InstrumentType* findType (const juce::String& styleId)
{
    if (! isCompleteIdentifier (styleId))
        return nullptr;
    for (auto& row : instrumentTypeTable())
        if (styleId == row.styleId)
            return &row;
    return nullptr;
}
} // namespace

std::tuple<bool, bool, int> instrumentScoreOrder (int row)
{
    // The row number is not checked, so it must be a valid index into the table.
    return rowIndex()[(size_t) row].key;
}

juce::var searchInstrumentTypes (const juce::String& query, int maxCount)
{
    juce::StringArray words;
    // Lower case is needed because the row texts are lower case. "Horn/F" becomes "horn" and "f".
    words.addTokens (query.toLowerCase(), " ,/-", {});
    words.removeEmptyStrings();

    auto& rows = rowIndex();
    std::vector<int> matches;
    for (int i = 0; i < (int) rows.size(); ++i)
        if (rows[(size_t) i].offered && rowMatches (rows[(size_t) i], words))
            matches.push_back (i);
    // Rows with equal keys keep their table order, so the same query gives the same list each
    // time.
    std::stable_sort (matches.begin(), matches.end(),
                      [&rows] (int a, int b) { return rows[(size_t) a].key < rows[(size_t) b].key; });
    auto& table = instrumentTypeTable();

    juce::Array<juce::var> result;
    for (size_t i = 0; i < matches.size() && result.size() < maxCount; ++i)
        result.add (typeObject (table[(size_t) matches[i]]));
    return result;
}

juce::var instrumentSearchResult (const juce::String& query)
{
    auto matches = searchInstrumentTypes (query, 15);
    auto* result = new juce::DynamicObject();
    result->setProperty ("matches", matches);
    if (matches.size() == 0)
        result->setProperty ("hint", "No match. Try fewer or more general words (e.g. \"horn\" instead of \"french horn in f\").");
    return result;
}

bool isKnownInstrumentType (const juce::String& styleId)
{
    return findType (styleId) != nullptr;
}

juce::String instrumentTypeName (const juce::String& styleId)
{
    auto* row = findType (styleId);
    return row != nullptr ? juce::String (row->name) : juce::String();
}
} // namespace nvk
