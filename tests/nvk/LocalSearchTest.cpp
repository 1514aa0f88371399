/*
 * Runs the two local searches, over instrument types and over help notes, with fixed queries and
 * compares what comes back, including its order. Each search is tested at two levels: the plain
 * list with a limit on its length, and the tool result that wraps the list and adds a hint when
 * nothing matches. The expected names, ids and counts follow the tables' contents, so a change to
 * a table can call for a change here.
 */
#include "JsonShape.h"
#include "NvkFixtures.h"

#include "products/nvk/commands/HelpNotes.h"
#include "products/nvk/commands/InstrumentTypes.h"
#include "products/nvk/commands/JsonLine.h"

#include <gtest/gtest.h>

#include <set>

using namespace nvk;

namespace
{
// Collects one property of each result, in result order. A result without the property gives an
// empty text, so indices still line up with the list.
juce::StringArray field (const juce::var& list, const char* name)
{
    juce::StringArray texts;
    for (auto& item : ov::test::elementsOf (list))
        texts.add (item[name].toString());
    return texts;
}
} // namespace

TEST (InstrumentTypes, TableHasTheHostRows)
{
    auto& table = instrumentTypeTable();
    // Stops the test on a wrong size, because back() below needs at least one row.
    ASSERT_EQ (table.size(), 617u);
    EXPECT_STREQ (table.back().name, "Tin Whistle");
    std::set<std::string> ids;
    for (auto& row : table)
    {
        EXPECT_TRUE (juce::String (row.styleId).startsWith ("instrument.")) << row.styleId;
        ids.insert (row.styleId);
    }
    // A set drops duplicates, so a size equal to the row count means that no style id occurs
    // twice.
    EXPECT_EQ (ids.size(), 617u);
}

TEST (InstrumentTypes, RankingPutsEverydayTypesFirst)
{
    struct Case { const char* query; const char* firstName; const char* firstId; };
    // "crash" occurs in neither the name nor the id it must find, so the search has to match on
    // more than those two texts.
    const Case cases[] = {
        { "horn", "Horn in F", "instrument.brass.horn.f" },
        { "crash", "Cymbals", "instrument.unpitched.drums.cymbal" },
        { "timpani", "Timpani [no key]", "instrument.pitchedpercussion.timpani.nokeysig" },
        { "double-bass", "Double Bass", "instrument.strings.contrabass.double-bass" },
        { "clarinet bb", "Clarinet in Bb", "instrument.wind.clarinet.bflat" },
        { "Violin", "Violin I", "instrument.strings.violin.I" },
    };
    for (auto& c : cases)
    {
        auto matches = searchInstrumentTypes (c.query, 15);
        // Ends the test when nothing is found, before the first match is read.
        ASSERT_GT (matches.size(), 0) << c.query;
        EXPECT_EQ (matches[0]["name"].toString(), c.firstName) << c.query;
        EXPECT_EQ (matches[0]["styleId"].toString(), c.firstId) << c.query;
        EXPECT_LE (matches.size(), 15);
    }

    auto timpani = field (searchInstrumentTypes ("timpani", 15), "name");
    // The cases above expect the "[no key]" row at index 0, so a missing "[with key]" row, which
    // gives -1, fails here too.
    EXPECT_LT (timpani.indexOf ("Timpani [no key]"), timpani.indexOf ("Timpani [with key]"));

    // Within the result: no bracket before bracket, then common before other, then shorter names first.
    auto clarinets = searchInstrumentTypes ("clarinet bb", 50);
    auto names = field (clarinets, "name");
    EXPECT_EQ (names[1], "Bass Clarinet in Bb");
    // After the two common types: bracket-free names before bracketed ones, shorter names first.
    for (int i = 3; i < names.size(); ++i)
    {
        // Pairs compare the bracket flag first and the length second, and false sorts before true:
        // a long name without a bracket still precedes a short one with a bracket. The loop starts
        // at 3, so the first pair compared is names 2 and 3 and the two common types stay out of
        // it.
        auto key = [] (const juce::String& n) { return std::make_pair (n.containsChar ('['), n.length()); };
        EXPECT_LE (key (names[i - 1]), key (names[i])) << names[i];
    }
    // Shows that the list reaches the bracketed names, without which the loop would have compared
    // lengths only.
    EXPECT_TRUE (names[names.size() - 1].containsChar ('['));

    auto horns = field (searchInstrumentTypes ("horn", 100), "name");
    // The first horn is placed by being common, not by length, so comparing starts with the second
    // and third. It ends at the first bracketed name, where lengths may start again from short.
    for (int i = 2; i < horns.size() && ! horns[i].containsChar ('['); ++i)
        EXPECT_LE (horns[i - 1].length(), horns[i].length()) << horns[i];
}

TEST (InstrumentTypes, ReadToolResultAndHint)
{
    // "french horn in f" finds nothing although "horn" alone does, so further words narrow a
    // search and do not widen it.
    for (auto* query : { "french horn in f", "drum kit", "zzz" })
    {
        auto result = instrumentSearchResult (query);
        EXPECT_EQ (result["matches"].size(), 0) << query;
        // The example inside the hint is fixed text, the same for every query.
        EXPECT_EQ (result["hint"].toString(), "No match. Try fewer or more general words (e.g. \"horn\" instead of \"french horn in f\").");
    }
    auto found = instrumentSearchResult ("oboe");
    EXPECT_FALSE (found.hasProperty ("hint"));
    // Comparing the written line checks that a match has these two fields only, in this order.
    EXPECT_EQ (toJsonLine (found["matches"][0]), R"({"name":"Oboe","styleId":"instrument.wind.oboe"})");
    // An empty query matches rows instead of giving the hint, and the limit still holds.
    EXPECT_EQ (searchInstrumentTypes ("", 15).size(), 15);
}

TEST (InstrumentTypes, IncompleteIdentifiersAreNeverOfferedOrAccepted)
{
    // These ids end in a separator, with their last part absent.
    for (auto* id : { "instrument.keyboard.", "instrument.fretted.guitar.steel.hawaiian.6-",
                      "instrument.fretted.guitar.steel.hawaiian.8-" })
    {
        EXPECT_FALSE (isKnownInstrumentType (id)) << id;
        EXPECT_EQ (instrumentTypeName (id), "");
    }
    // The limit of 1000 is above the 617 rows of the table, so it cannot hide an incomplete id
    // from the check.
    for (auto* query : { "", "keyboard", "hawaiian", "steel 6" })
        for (auto& id : field (searchInstrumentTypes (query, 1000), "styleId"))
            EXPECT_FALSE (id.endsWithChar ('.') || id.endsWithChar ('-')) << query << " " << id;

    EXPECT_TRUE (isKnownInstrumentType ("instrument.strings.violin.I"));
    // Ids are compared with case: the final "I" and "i" differ.
    EXPECT_FALSE (isKnownInstrumentType ("instrument.strings.violin.i"));
    EXPECT_EQ (instrumentTypeName ("instrument.wind.whistle.tin"), "Tin Whistle");
}

TEST (HelpNotes, KeywordSearch)
{
    struct Case { const char* query; const char* ids; };
    // Ids are listed best match first. Common words such as "how do I" find nothing by themselves,
    // yet do not stop "ossia" from matching.
    const Case cases[] = {
        { "merge voices", "C1.4,C1.2,C1.3" },
        { "keypad layouts", "C1.2" },
        { "flexi-time", "C1.9,C1.10" },
        { "how do I add an ossia", "C3.5,C3.1" },
        { "how do I use the", "" },
        { "quantum entanglement", "" },
    };
    // Joining the ids checks their order and number at once; an empty result joins to an empty
    // text.
    for (auto& c : cases)
        EXPECT_EQ (field (searchHelpNotes (c.query, 3), "id").joinIntoString (","), c.ids) << c.query;

    // The second note, C3.1, is about removing an ossia, so it must stay below C3.5 when the
    // question is about adding one.
    auto reorder = searchHelpNotes ("how do I add an ossia", 3);
    EXPECT_EQ (reorder[1]["topic"].toString(), "Remove an ossia or extra staff without removing the instrument");
}

TEST (HelpNotes, ReadToolResult)
{
    auto merge = helpSearchResult ("merge voices");
    auto first = merge["notes"][0];
    // Properties keep their insertion order, so this fixes "id" as the first field and "guideRef"
    // as the seventh. A field added between them moves the index.
    EXPECT_EQ (toJsonLine (juce::Array<juce::var> (first.getDynamicObject()->getProperties().getName (0).toString(),
                                                   first.getDynamicObject()->getProperties().getName (6).toString())),
               R"(["id","guideRef"])");
    EXPECT_FALSE (first.hasProperty ("keywords"));
    EXPECT_EQ (merge["offer"].toString(), "End with one line offering to do it here, using the current selection or bars, e.g. I can do this for you: say \"merge the voices in bars 1-4\".");
    EXPECT_FALSE (merge.hasProperty ("hint"));

    auto keypad = helpSearchResult ("keypad layouts");
    // Optional fields are left out entirely when they do not apply, not written as null or empty,
    // so the checks ask for the property itself.
    EXPECT_FALSE (keypad.hasProperty ("offer"));
    EXPECT_FALSE (keypad["notes"][0].hasProperty ("assistantCanDo"));
    EXPECT_FALSE (helpSearchResult ("midi interface")["notes"][0].hasProperty ("shortcut"));

    // A query of common words only ends in the hint, with an empty list of notes still present.
    auto none = helpSearchResult ("the and of");
    EXPECT_EQ (none["notes"].size(), 0);
    EXPECT_EQ (none["hint"].toString(), "No note matches. Answer from general knowledge and say the steps may differ in the Sibelius 2026 Ribbon.");
    EXPECT_FALSE (none.hasProperty ("offer"));
}
