// Symbols: the kit's checks, and the symbols the host puts over the system or on the staves.
#include "JsonShape.h"
#include "NvkCommandFixture.h"

namespace
{
using namespace nvk::test;

class NvkSymbols : public NvkCommands
{
protected:
    /** Flute and Oboe over six bars, bar 2 in 3/4, nothing selected. */
    void openScore()
    {
        auto score = plainScore (6, { "Flute", "Oboe" });
        // The array counts from 0, so index 1 is bar 2. A quarter note is 256 units, so 768 is a
        // bar of three quarters.
        score["bars"].getArray()->set (1, 768);
        open (score);
    }

    /** "bar@position:index" of the symbols of a staff (0 = the system staff), from the score dump. */
    juce::String symbolsOn (int staff) const
    {
        // Reads the score dump and not the command's reply, so the tests see what really reached
        // the score. A staff without symbols gives an empty string.
        juce::StringArray found;
        const auto score = dump();
        // The system staff has a list of its own in the dump; staff n is element n - 1 of the
        // staves.
        for (auto& o : ov::test::elementsOf (staff == 0 ? score["system"] : ov::test::elementAt (score["staves"], staff - 1)["objects"]))
            if (o["type"] == "SymbolItem")
                found.add (o["bar"].toString() + "@" + o["position"].toString() + ":" + o["index"].toString());
        return found.joinIntoString (" ");
    }
};
} // namespace

// Checks what the kit accepts and how it words it, without changing the score. Segno and coda
// belong to the system and need no staves, while the other symbols need a staff list or a
// selection.
TEST_F (NvkSymbols, SymbolsAreCheckedAndDescribed)
{
    openScore();
    // Positions count quarter notes from 0 and beats from 1, so position 1.5 reads "beat 2.5";
    // with null no beat is named. Staff 7 does no harm to the coda, because a system symbol
    // ignores its staves. Names are case-sensitive, so "Coda" is unknown. Position 3 in the 3/4
    // bar is refused since the end of a bar is no longer part of it.
    checkTable ({
        { "[{'type': 'addSymbol', 'staffNums': [], 'bar': 5, 'position': null, 'symbol': 'segno'}]", "Add segno at bar 5" },
        { "[{'type': 'addSymbol', 'staffNums': [7], 'bar': 5, 'position': 2, 'symbol': 'coda'}]", "Add coda at bar 5, beat 3" },
        { "[{'type': 'addSymbol', 'staffNums': [1, 2], 'bar': 3, 'position': 1.5, 'symbol': 'trill'}]",
          "Add trill on Flute, Oboe at bar 3, beat 2.5" },
        { "[{'type': 'addSymbol', 'staffNums': [2], 'bar': 2, 'symbol': 'breathMark'}]", "Add breathMark on Oboe at bar 2" },
        { "[{'type': 'addSymbol', 'staffNums': [], 'bar': 5, 'position': null, 'symbol': 'trill'}]",
          "Command 1 (addSymbol): no staves given and nothing is selected; list staffNums explicitly (every staffNum in staffList for the "
          "whole score)" },
        { "[{'type': 'addSymbol', 'staffNums': [], 'bar': 5, 'position': null, 'symbol': 'Coda'}]",
          "Command 1 (addSymbol): unknown symbol \"Coda\"" },
        { "[{'type': 'addSymbol', 'staffNums': [1], 'bar': 5, 'position': null, 'symbol': 'fermata'}]",
          "Command 1 (addSymbol): unknown symbol \"fermata\"" },
        { "[{'type': 'addSymbol', 'staffNums': [], 'bar': 2, 'position': 3, 'symbol': 'segno'}]",
          "Command 1 (addSymbol): position 3 is beyond the end of the bar (3 quarter notes long)" },
        { "[{'type': 'addSymbol', 'staffNums': [3], 'bar': 2, 'position': null, 'symbol': 'pedal'}]",
          "Command 1 (addSymbol): staff 3 does not exist" },
        { "[{'type': 'addSymbol', 'staffNums': [1], 'position': null, 'symbol': 'pedal'}]", "Command 1 (addSymbol): missing bar" },
        { "[{'type': 'addSymbol', 'staffNums': [2, 1, 2], 'bar': 3, 'position': 1.5, 'symbol': 'trill'}]",
          "Command 1 (addSymbol): staffNums lists 3 entries, more than it can mean: the score has 2 staves; list each staff once" },
    });
    // A staff named twice counts once; a list longer than the score has staves is refused (see the rows above).
    const auto trill = normalised ("{'type': 'addSymbol', 'staffNums': [2, 2], 'bar': 3, 'position': 1.5, 'symbol': 'trill'}");
    // Two entries are not more than the two staves, so [2, 2] passes and shrinks to [2]. The
    // position becomes 1.5 * 256 = 384, and the name gains the index the host works with.
    EXPECT_EQ (juce::JSON::toString (trill, true), "{\"type\": \"addSymbol\", \"symbol\": \"trill\", \"index\": 32, \"system\": false, "
                                                   "\"staffNums\": [2], \"bar\": 3, \"pos\": 384}");
    const auto segno = normalised ("{'type': 'addSymbol', 'staffNums': [1], 'bar': 4, 'position': null, 'symbol': 'segno'}");
    EXPECT_EQ (juce::JSON::toString (segno["staffNums"]), "[]") << "a system symbol takes no staves";
}

TEST_F (NvkSymbols, SystemSymbolsGoOverTheSystemAndTheOthersOnTheirStaves)
{
    // The host places a symbol by its index, so a wrong number here would put a different sign
    // into the score without any error. A change to the kit's table has to be matched in this
    // list.
    const std::pair<const char*, int> indices[] = { { "segno", 1 },  { "coda", 2 },   { "trill", 32 },    { "mordent", 36 },
                                                    { "invertedMordent", 37 }, { "turn", 38 }, { "pedal", 48 }, { "pedalUp", 50 },
                                                    { "breathMark", 247 },     { "caesura", 249 } };
    openScore();
    // Staff 1 is given for every name: the staff symbols need one, and the system symbols drop it.
    for (auto [name, index] : indices)
        EXPECT_EQ ((int) normalised ("{'type': 'addSymbol', 'staffNums': [1], 'bar': 1, 'symbol': '" + juce::String (name) + "'}")["index"],
                   index) << name;

    // One batch mixes both sorts. The coda at position 3 fits because bar 6 is 1024 units long; in
    // bar 2 the same position would be refused.
    const auto results = run ("[{'type': 'addSymbol', 'staffNums': [], 'bar': 4, 'position': null, 'symbol': 'segno'}, "
                              "{'type': 'addSymbol', 'staffNums': [2], 'bar': 6, 'position': 3, 'symbol': 'coda'}, "
                              "{'type': 'addSymbol', 'staffNums': [1, 2], 'bar': 2, 'position': 1.5, 'symbol': 'trill'}, "
                              "{'type': 'addSymbol', 'staffNums': [2], 'bar': 5, 'position': null, 'symbol': 'caesura'}]");
    juce::StringArray summaries;
    for (auto& r : ov::test::elementsOf (results))
        summaries.add (r["summary"].toString());
    // Summaries of system symbols name the bar alone; the others also count the staves that got
    // the symbol.
    EXPECT_EQ (summaries.joinIntoString (" | "),
               "Added segno at bar 4. | Added coda at bar 6. | Added trill on 2 staff/staves at bar 2. | Added caesura on 1 staff/staves at bar 5.");
    // Position 3 is stored as 3 * 256 = 768. The coda was sent with staff 2 and must appear here,
    // not in that staff's list.
    EXPECT_EQ (symbolsOn (0), "4@0:1 6@768:2");
    EXPECT_EQ (symbolsOn (1), "2@384:32");
    // The Oboe has the trill it shares with the Flute and the caesura, which was sent for staff 2
    // alone. A null position is stored as 0.
    EXPECT_EQ (symbolsOn (2), "2@384:32 5@0:249");
}

TEST_F (NvkSymbols, TheHostRefusesBarsAndStavesTheScoreNoLongerHas)
{
    openScore();
    // The commands are in the form the kit sends, with 'index', 'system' and 'pos' in units. Bar 2
    // is 768 long, so 800 lies outside and so does 768 itself. System and staff symbols report
    // this in different words. Of staves 3 and -1 neither exists in a score of two, so nothing is
    // left to write on.
    const std::pair<const char*, const char*> cases[] = {
        { "{'type': 'addSymbol', 'symbol': 'segno', 'index': 1, 'system': true, 'bar': 7}", "Bar 7 is out of range (score has 6 bars)." },
        { "{'type': 'addSymbol', 'symbol': 'turn', 'index': 38, 'staffNums': [3, -1], 'bar': 1}", "No valid staff for the symbol." },
        { "{'type': 'addSymbol', 'symbol': 'coda', 'index': 2, 'system': true, 'bar': 2, 'pos': 800}", "Position 800 is outside bar 2." },
        { "{'type': 'addSymbol', 'symbol': 'turn', 'index': 38, 'staffNums': [1], 'bar': 2, 'pos': 768}",
          "Nothing was added: the position is outside bar 2." },
    };
    // All cases run on the same open score, which is why a single look at the end is enough to
    // show that none of them left anything behind.
    for (auto [command, error] : cases)
    {
        const auto result = hostResult (command);
        EXPECT_FALSE ((bool) result["success"]) << command;
        EXPECT_EQ (result["error"].toString(), error) << command;
    }
    // The system staff and both staves joined together must be empty: a refused command may not
    // leave a symbol behind.
    EXPECT_EQ (symbolsOn (0) + symbolsOn (1) + symbolsOn (2), "");
}
