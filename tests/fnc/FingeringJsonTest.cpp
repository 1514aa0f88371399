// The fingering's JSON form: what the trees store and the host receives.
#include "products/fnc/FncFingering.h"

#include <gtest/gtest.h>

using fnc::FncFingering;

namespace
{
// Checks the fingering's conversion to and from JSON by comparing whole one-line texts, so key
// order, left-out keys and array order count as much as the values. A fingering is built through
// its setters or parsed with fromJson, then passed through oneLine, which writes its toJson on a
// single line. Later tests look at the spots and marks directly, at the mapping from string number
// to column, and at the reader's nesting limit.
juce::String oneLine (const FncFingering& f) { return juce::JSON::toString (f.toJson(), true); }
} // namespace

TEST (FncFingeringJson, WritesItsKeysInOrderWithEmptyArraysForAnEmptyFingering)
{
    EXPECT_EQ (oneLine ({}), R"({"chordName": "", "stringModes": [], "spots": []})");

    FncFingering f;
    f.setChordName ("Am/E");
    f.setBassNote ({ "E", 2 });
    // String 3 is marked before string 1, yet the expected text lists string 1 first: the marks
    // come out by string number, not in the order of the calls.
    f.setStringMode (3, FncFingering::StringMode::Open);
    f.setStringMode (1, FncFingering::StringMode::Muted);
    f.setSpot (2, 2, 1);
    // setSpot takes the string before the fret, so (4, 3) is written as fretNumber 3, stringNumber
    // 4. With no finger, the fingerNumber key is left out instead of being written as null.
    f.setSpot (4, 3, std::nullopt);
    EXPECT_EQ (oneLine (f), R"({"chordName": "Am/E", "bassNote": {"text": "E", "fretNumber": 2}, )"
                            R"("stringModes": [{"stringNumber": 1, "stringMode": "Muted"}, {"stringNumber": 3, "stringMode": "Open"}], )"
                            R"("spots": [{"fretNumber": 2, "stringNumber": 2, "fingerNumber": 1}, {"fretNumber": 3, "stringNumber": 4}]})");
    // The stored text is the multi-line form, and reads back to the same fingering.
    EXPECT_TRUE (f.toJsonString().containsChar ('\n'));
    EXPECT_EQ (oneLine (FncFingering::fromJson (f.toJsonString())), oneLine (f));
}

TEST (FncFingeringJson, ReadsWhatItCanAndKeepsUnknownMarksAsEmpty)
{
    struct Case
    {
        const char* name;
        const char* json;
        const char* expected;
    };
    // Reading is lenient inside a well-formed object: the 7 among the spots is skipped while its
    // neighbours stay.
    const Case cases[] = {
        { "not JSON", "{broken", R"({"chordName": "", "stringModes": [], "spots": []})" },
        { "an array", "[1, 2]", R"({"chordName": "", "stringModes": [], "spots": []})" },
        { "spots without a stringModes array are ignored", R"({"chordName": "G", "spots": [{"fretNumber": 1, "stringNumber": 1}]})",
          R"({"chordName": "G", "stringModes": [], "spots": []})" },
        { "Closed reads as none and is written back empty",
          R"({"stringModes": [{"stringNumber": 2, "stringMode": "Closed"}], "spots": []})",
          R"({"chordName": "", "stringModes": [{"stringNumber": 2, "stringMode": ""}], "spots": []})" },
        { "a finger of 5 and duplicate spots stay", R"({"stringModes": [], "spots": [{"fretNumber": 1, "stringNumber": 1, "fingerNumber": 5}, {"fretNumber": 1, "stringNumber": 1}, 7]})",
          R"({"chordName": "", "stringModes": [], "spots": [{"fretNumber": 1, "stringNumber": 1, "fingerNumber": 5}, {"fretNumber": 1, "stringNumber": 1}]})" },
        { "a bass note without fields", R"({"bassNote": {}, "stringModes": []})",
          R"({"chordName": "", "bassNote": {"text": "", "fretNumber": 0}, "stringModes": [], "spots": []})" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (oneLine (FncFingering::fromJson (c.json)), c.expected) << c.name;
}

TEST (FncFingeringJson, SpotsAndMarksChangeInPlace)
{
    FncFingering f;
    f.setSpot (1, 2, 1);
    f.setSpot (3, 4, 2);
    f.setSpot (1, 2, 3); // same place: only the finger changes
    ASSERT_EQ (f.getSpots().size(), 2u);
    EXPECT_EQ (f.findSpot (1, 2)->fingerNumber, 3);
    EXPECT_FALSE (f.findSpot (2, 2).has_value());

    // setSpot replaces the spot already at a place, so the duplicate needed here has to come from
    // JSON.
    auto twice = FncFingering::fromJson (R"({"stringModes": [], "spots": [{"fretNumber": 2, "stringNumber": 1}, )"
                                         R"({"fretNumber": 5, "stringNumber": 2}, {"fretNumber": 2, "stringNumber": 1}]})");
    // Both spots on string 1, fret 2 must go, not just the first match; fret 5 on string 2 is
    // left.
    twice.removeSpot (1, 2);
    ASSERT_EQ (twice.getSpots().size(), 1u);
    EXPECT_EQ (twice.getSpots()[0].fretNumber, 5);

    f.setStringMode (2, FncFingering::StringMode::Muted);
    // None erases the mark, whereas a "Closed" mark read from JSON stays in the list with an empty
    // stringMode.
    f.setStringMode (2, FncFingering::StringMode::None);
    EXPECT_TRUE (f.getStringModes().empty());
    EXPECT_EQ (f.getStringMode (2), FncFingering::StringMode::None);
}

TEST (FncFingeringJson, StringsSitInColumnsCGDA)
{
    // Strings 1 to 4 sit in column 4 minus the number, so string 1 is in column 3. The
    // out-of-range 5, 0 and -1 give column 0.
    const std::pair<int, int> columns[] = { { 1, 3 }, { 2, 2 }, { 3, 1 }, { 4, 0 }, { 5, 0 }, { 0, 0 }, { -1, 0 } };
    for (const auto& [stringNumber, column] : columns)
        EXPECT_EQ (fnc::stringColumn (stringNumber), column) << stringNumber;
}

// A fingering comes from the score's saved state: text nested deeper than any fingering ended the
// kit in the framework's recursive parser.
TEST (FncFingeringJson, TextNestedBeyondTheBoundReadsAsAnEmptyFingering)
{
    // The chord name "G" is valid and comes first, but it is lost too: text nested too deep is
    // refused as a whole, not read in part.
    const auto deep = "{\"chordName\": \"G\", \"spots\": " + juce::String::repeatedString ("[", 1000000)
                      + juce::String::repeatedString ("]", 1000000) + "}";
    EXPECT_EQ (oneLine (FncFingering::fromJson (deep)), R"({"chordName": "", "stringModes": [], "spots": []})");
}
