// The two host requests as data: the fetch reply decoded into the selection tree, the tree
// encoded as the write argument, and the checks that refuse what the generator cannot fill.
#include "hostlink/WebSocketAction.h"
#include "products/brd/BrdActionWrite.h"
#include "products/brd/BrdCodec.h"
#include "products/brd/BrdIds.h"

#include <gtest/gtest.h>

using namespace brd;

namespace
{
// Parses the JSON text and decodes it into a fresh SCORE tree. The check is EXPECT rather than
// ASSERT because a GoogleTest fatal assertion cannot sit in a function that returns a value; on a
// failed decode the caller still gets the tree and its own checks run on it.
juce::ValueTree decoded (const juce::String& json)
{
    juce::ValueTree selection (ids::SCORE);
    EXPECT_TRUE (decodeFetchResult (selection, juce::JSON::parse (json))) << json;
    return selection;
}

juce::ValueTree firstChord (const juce::ValueTree& selection)
{
    // In JUCE a missing child name or index gives an invalid tree instead of a crash, so if any
    // level was not decoded the whole chain ends in an invalid tree and the caller's property
    // reads come back void.
    return selection.getChildWithName (ids::STAFF_LIST).getChild (0).getChildWithName (ids::STAFF_BAR_LIST).getChild (0)
        .getChildWithName (ids::CHORD_LIST).getChild (0);
}

// Wraps the given chord members in a full reply: bar 3 of 1024 ticks, and staff 2 with one staff
// bar holding one chord. The argument is the inside of a JSON object, without its braces, since
// the closing text supplies them.
juce::String chordReply (const juce::String& chordFields)
{
    return R"({"barList": [{"barNumber": 3, "length": 1024}], "staffList": [{"staffNum": 2, "staffBarList": [{"barNumber": 3, "chordList": [{)"
           + chordFields + "}]}]}]}";
}

juce::ValueTree node (const juce::Identifier& type, std::initializer_list<std::pair<juce::Identifier, juce::var>> properties)
{
    juce::ValueTree tree (type);
    // Properties are set in list order and a ValueTree keeps that order.
    for (const auto& [id, value] : properties)
        tree.setProperty (id, value, nullptr);
    return tree;
}

// Builds a staff whose bar list exists even when no bars are given. A ValueTree is a shared
// handle, so the bars are moved in rather than copied; each must have no parent yet, because a
// tree node can have only one.
juce::ValueTree staffWithBars (int staffNum, std::initializer_list<juce::ValueTree> staffBars)
{
    auto staff = node (ids::STAFF, { { ids::staffNum, staffNum } });
    auto list = staff.getOrCreateChildWithName (ids::STAFF_BAR_LIST, nullptr);
    for (const auto& bar : staffBars)
        list.appendChild (bar, nullptr);
    return staff;
}
} // namespace

TEST (BrdFetchReply, DecodesEveryLevelInOrder)
{
    const auto selection = decoded (chordReply (R"("pos": 512, "name": "Cm7", "chromaticBass": 60, "diatonicBass": 35, "diatonicRoot": 35,
        "chromaticRoot": 60, "pitchList": ["60", "63", "67", "70"], "suffixList": ["m", "7"])"));
    const auto bar = selection.getChildWithName (ids::BAR_LIST).getChild (0);
    EXPECT_EQ ((int) bar[ids::barNumber], 3);
    EXPECT_EQ ((int) bar[ids::length], 1024);
    // The order is checked as well as the values: property 0 is whichever one the decoder set
    // first.
    EXPECT_EQ (bar.getPropertyName (0), ids::length) << "length is set first";
    EXPECT_EQ ((int) selection.getChildWithName (ids::STAFF_LIST).getChild (0)[ids::staffNum], 2);
    const auto chord = firstChord (selection);
    EXPECT_EQ (chord[ids::name].toString(), "Cm7");
    // The chord's fields in the reply carry no bar number; the decoder fills barId from the bar
    // the chord lies in, here 3.
    EXPECT_EQ ((int) chord[ids::barId], 3);
    EXPECT_EQ ((int) chord[ids::pos], 512);
    EXPECT_EQ ((int) chord[ids::diatonicRoot], 35);
    // A list becomes a single text property with commas between its entries, the same form the
    // selection checks below are given.
    EXPECT_EQ (chord[ids::pitchList].toString(), "60,63,67,70") << "numbers sent as text arrive as numbers";
    EXPECT_EQ (chord[ids::suffixList].toString(), "m,7");
}

TEST (BrdFetchReply, OddValuesBecomeZeroOrEmptyEntries)
{
    struct Case
    {
        const char* name;
        const char* fields;
        // A reference to one of the shared ids, which outlive the table, so no copy is made.
        const juce::Identifier& property;
        const char* expected;
    };
    // Bad entries keep their place in the list instead of being dropped: an unknown second suffix
    // leaves "m," with nothing after the comma. Fractions are cut, so 64.7 gives 64. The missing
    // root must really be stored as 0, as an absent property would read as empty text, not "0".
    const Case cases[] = {
        { "a non-numeric pitch is 0", R"("pitchList": ["60", "x", 64.7])", ids::pitchList, "60,0,64" },
        { "an unknown suffix is an empty entry", R"("suffixList": ["m", "wobble"])", ids::suffixList, "m," },
        { "a missing number is 0", R"("name": "C")", ids::chromaticRoot, "0" },
        { "a huge number saturates", R"("pos": 1e300)", ids::pos, "2147483647" },
        { "text numbers read their leading integer", R"("chromaticRoot": "62abc")", ids::chromaticRoot, "62" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (firstChord (decoded (chordReply (c.fields)))[c.property].toString(), c.expected) << c.name;
}

TEST (BrdFetchReply, FalseOrANonObjectLeavesTheTreeEmpty)
{
    juce::ValueTree selection (ids::SCORE);
    // Gives the first pass a child to clear, which shows that a refused reply also removes what an
    // earlier decode left. The later passes start from an empty tree and show that nothing is
    // added.
    selection.getOrCreateChildWithName (ids::BAR_LIST, nullptr);
    for (const auto& reply : { juce::var (false), juce::var(), juce::var ("text"), juce::JSON::parse ("[1, 2]") })
    {
        EXPECT_FALSE (decodeFetchResult (selection, reply)) << juce::JSON::toString (reply);
        EXPECT_EQ (selection.getNumChildren(), 0);
    }
}

TEST (BrdFetchReply, SkipsItemsThatAreNotObjectsAndKeepsStavesWithoutBars)
{
    const auto selection = decoded (R"({"barList": [7, {"barNumber": 1, "length": 768}], "staffList": ["x", {"staffNum": 4}, {"staffNum": 5,
        "staffBarList": [{"barNumber": "1", "chordList": []}]}]})");
    EXPECT_EQ (selection.getChildWithName (ids::BAR_LIST).getNumChildren(), 1);
    const auto staves = selection.getChildWithName (ids::STAFF_LIST);
    // The text "x" is dropped, so staff 4 is at index 0 and staff 5 at index 1.
    ASSERT_EQ (staves.getNumChildren(), 2);
    EXPECT_FALSE (staves.getChild (0).getChildWithName (ids::STAFF_BAR_LIST).isValid());
    // Bar numbers are stricter than chord numbers, where text such as "60" is read as a number.
    EXPECT_FALSE (staves.getChild (1).getChildWithName (ids::STAFF_BAR_LIST).getChild (0).hasProperty (ids::barNumber))
        << "a bar number sent as text is not set";
}

TEST (BrdWritePayload, ListsStavesWithBarsInKeyOrder)
{
    juce::ValueTree selection (ids::SCORE);
    auto staves = selection.getOrCreateChildWithName (ids::STAFF_LIST, nullptr);
    auto bar = node (ids::STAFF_BAR, { { ids::barNumber, 5 } });
    auto notes = bar.getOrCreateChildWithName (ids::NOTE_LIST, nullptr);
    notes.appendChild (node (ids::NOTE, { { ids::barNumber, 5 }, { ids::position, 256 }, { ids::pitch, 40 }, { ids::duration, 256 },
                                          { ids::diatonicPitch, 23 }, { ids::info, "StaffPitch:E2" } }), nullptr);
    // With only a pitch set, the other numbers go out as 0 and the info as empty text. The host
    // plug-in takes a diatonic pitch of 0 as no spelling given and spells the note itself.
    notes.appendChild (node (ids::NOTE, { { ids::pitch, 43 } }), nullptr);
    // Bar 6 has no note list at all, yet is still sent, with an empty one.
    staves.appendChild (staffWithBars (1, { bar, node (ids::STAFF_BAR, { { ids::barNumber, 6 } }) }), nullptr);
    // Staff 2 has no bar list, so the payload leaves it out entirely.
    staves.appendChild (node (ids::STAFF, { { ids::staffNum, 2 } }), nullptr);

    BrdActionWrite write;
    encodeWritePayload (write, selection);
    // Compares the exact one-line text, so the key order counts too: duration comes before pitch
    // although the tree has them the other way round. The note's own barNumber is not sent, as the
    // enclosing bar carries it.
    EXPECT_EQ (juce::JSON::toString (write.args, true),
               R"({"score": {"staffList": [{"staffNum": 1, "staffBarList": [{"barNumber": 5, "noteList": [)"
               R"({"position": 256, "duration": 256, "pitch": 40, "diatonicPitch": 23, "info": "StaffPitch:E2"}, )"
               R"({"position": 0, "duration": 0, "pitch": 43, "diatonicPitch": 0, "info": ""}]}, {"barNumber": 6, "noteList": []}]}]}})");
}

TEST (BrdSelectionChecks, RefuseWhatCannotBeFilledWithAClearMessage)
{
    struct Case
    {
        const char* name;
        std::vector<int> barLengths;
        int chordRoot;
        // Empty means the selection must be accepted.
        const char* messageStart;
        int chordBar = 1, chordPos = 0;
        // When given, it needs an entry for each bar length, since both are read with the same
        // index.
        std::vector<int> barNumbers = {}; // 1, 2, ... unless given
    };
    // A beat is 256 ticks and a started beat counts whole: 2501 bars of 1024 make 10004 beats, and
    // 5001 bars of 384 make 2 each, 10002. The 25.6 million tick bar would also break the beat
    // cap, but its length is reported first. Positions run from 0 up to and including the bar's
    // length, so 1024 passes and 1025 does not. Bar numbers must strictly rise, which is why 1, 1
    // is refused.
    const Case cases[] = {
        { "a bar of 25.6 million ticks", { 1024, 25'600'000 }, 60, "Bar 2 is 25600000 ticks long; bars of 1 to 16384" },
        { "an empty bar", { 0 }, 60, "Bar 1 is 0 ticks long" },
        { "more beats than a run may write", std::vector<int> (2501, 1024), 60, "The selection holds 10004 beats; select at most 10000" },
        // Beats count from each bar's start: a bar shorter than a beat still takes one.
        { "one more eighth-note bar than the cap", std::vector<int> (10001, 128), 60, "The selection holds 10001 beats; select at most 10000" },
        { "one more sixteenth-note bar than the cap", std::vector<int> (10001, 64), 60, "The selection holds 10001 beats;" },
        { "one more 3/8 bar than the cap", std::vector<int> (5001, 384), 60, "The selection holds 10002 beats;" },
        { "sixteenth-note bars up to the cap", std::vector<int> (10000, 64), 60, "" },
        { "a root above MIDI", { 1024 }, 300, "The chord symbol \"C\" names the pitch 300" },
        { "a root below MIDI", { 1024 }, -2, "The chord symbol \"C\" names the pitch -2" },
        { "a chord a million ticks before its bar", { 1024 }, 60, "The chord symbol \"C\" lies at position -1000000 of bar 1, outside the bar's 1024 ticks.", 1, -1'000'000 },
        { "a chord at the largest position", { 1024 }, 60, "The chord symbol \"C\" lies at position 2147483647 of bar 1", 1, 2147483647 },
        { "a chord just past its bar", { 1024, 768 }, 60, "The chord symbol \"C\" lies at position 1025 of bar 1", 1, 1025 },
        { "a chord in a bar that was not selected", { 1024 }, 60, "The chord symbol \"C\" lies in bar 7, outside the selected bars.", 7 },
        { "a plain selection", { 1024, 768 }, 60, "" },
        { "a chord on the bar line at the end of its bar", { 1024, 768 }, 60, "", 1, 1024 },
        { "a bar listed twice", { 1024, 1024 }, 60, "The bars of the selection came in the order 1, 1;", 1, 0, { 1, 1 } },
        { "bars out of order", { 1024, 1024 }, 60, "The bars of the selection came in the order 2, 1;", 1, 0, { 2, 1 } },
    };
    for (const auto& c : cases)
    {
        juce::ValueTree selection (ids::SCORE);
        auto bars = selection.getOrCreateChildWithName (ids::BAR_LIST, nullptr);
        for (size_t i = 0; i < c.barLengths.size(); ++i)
            bars.appendChild (node (ids::BAR, { { ids::barNumber, c.barNumbers.empty() ? (int) i + 1 : c.barNumbers[i] },
                                                { ids::length, c.barLengths[i] } }), nullptr);
        // The staff bar is number 1 in every case; only the chord's barId varies. The case with
        // bar 7 therefore shows that the check goes by barId, not by the staff bar around the
        // chord.
        auto bar = node (ids::STAFF_BAR, { { ids::barNumber, 1 } });
        bar.getOrCreateChildWithName (ids::CHORD_LIST, nullptr)
            .appendChild (node (ids::CHORD, { { ids::name, "C" }, { ids::barId, c.chordBar }, { ids::pos, c.chordPos },
                                              { ids::chromaticRoot, c.chordRoot }, { ids::chromaticBass, 60 },
                                              { ids::diatonicRoot, 35 }, { ids::diatonicBass, 35 }, { ids::pitchList, "60,64,67" } }), nullptr);
        // The staff is passed on its own and never added to the selection, so the bars are read
        // from the first argument and the chords from the second.
        const auto problem = findSelectionProblem (selection, staffWithBars (1, { bar }));
        // Every text starts with the empty text, so an accepted case needs an exact comparison;
        // startsWith would pass whatever the problem said.
        if (juce::String (c.messageStart).isEmpty())
            EXPECT_EQ (problem, "") << c.name;
        else
            EXPECT_TRUE (problem.startsWith (c.messageStart)) << c.name << ": " << problem;
    }
}

TEST (BrdSelectionChecks, ChordListsLongerThanAChordCanMeanAreRefusedWithoutDecodingThemWhole)
{
    // The entry is pasted in as raw JSON, so a text entry must bring its own quotes.
    const auto listOf = [] (int count, const juce::String& entry) {
        juce::StringArray entries;
        for (int i = 0; i < count; ++i)
            entries.add (entry);
        return "[" + entries.joinIntoString (",") + "]";
    };
    const auto distinctPitches = [] (int count) {
        juce::StringArray entries;
        // Wraps round after 127 to stay in the MIDI range. The 129th entry is pitch 0 again, so
        // that case is refused for the number of entries, not of different pitches.
        for (int i = 0; i < count; ++i)
            entries.add (juce::String (i % 128));
        return "[" + entries.joinIntoString (",") + "]";
    };
    struct Case
    {
        const char* name;
        juce::String pitchList, suffixList;
        const char* messageStart;
    };
    // Both caps are tested at the last accepted count and one above it: 128 and 129 pitches, 42
    // and 43 suffix words. Repeats count in full, as 42 copies of "7" already reach the cap.
    const Case cases[] = {
        { "every MIDI pitch once", distinctPitches (128), "[\"maj\"]", "" },
        { "one pitch more", distinctPitches (129), "[\"maj\"]", "The chord symbol \"C\" lists more than 128 pitches;" },
        { "a million pitches", distinctPitches (1'000'000), "[\"maj\"]", "The chord symbol \"C\" lists more than 128 pitches;" },
        { "one suffix word per word of the vocabulary", "[60]", listOf (42, "\"7\""), "" },
        { "one suffix word more", "[60]", listOf (43, "\"7\""), "The chord symbol \"C\" lists more than 42 suffix words;" },
        { "a million suffix words", "[60]", listOf (1'000'000, "\"b9\""), "The chord symbol \"C\" lists more than 42 suffix words;" },
    };
    for (const auto& c : cases)
    {
        const auto selection = decoded (chordReply (R"("name": "C", "chromaticRoot": 60, "chromaticBass": 60, "diatonicRoot": 35, )"
                                                    R"("diatonicBass": 35, "pos": 0, "pitchList": )"
                                                    + c.pitchList + R"(, "suffixList": )" + c.suffixList));
        // What is kept stays small whatever the reply holds: the generator reads it on every beat.
        const auto chord = firstChord (selection);
        // A pitch takes at most three digits and a comma, so this leaves room for 129 entries, one
        // past the cap. The check below sees only the decoded tree, so the tree must still show
        // that the list was too long.
        EXPECT_LE (chord[ids::pitchList].toString().length(), 4 * 129) << c.name;
        // The same bound for suffixes: 43 entries of up to eight characters, comma included, which
        // is 344 in all.
        EXPECT_LE (chord[ids::suffixList].toString().length(), 8 * 43) << c.name;
        const auto problem = findSelectionProblem (selection, selection.getChildWithName (ids::STAFF_LIST).getChild (0));
        if (juce::String (c.messageStart).isEmpty())
            EXPECT_EQ (problem, "") << c.name;
        else
            EXPECT_TRUE (problem.startsWith (c.messageStart)) << c.name << ": " << problem;
    }
}

TEST (BrdWriteRefusal, TheRestoreIsDescribedByWhatDidNotComeBack)
{
    // Three outcomes: restored, not restored with nothing named, and not restored with a list of
    // what is lost. At most five entries are spelled out and the rest are counted, so seven give
    // "a; b; c; d; e and 2 more".
    const struct
    {
        const char* reply;
        const char* text;
    } cases[] = {
        { R"({"restored": true, "lost": []})", "The passage was left as it was." },
        { R"({"restored": false})", "The passage could not be restored: use Undo in Sibelius." },
        { R"({"restored": false, "lost": ["the notehead of the note at position 0 of bar 1"]})",
          "The passage was put back without the notehead of the note at position 0 of bar 1: use Undo in Sibelius." },
        { R"({"restored": false, "lost": ["a", "b", "c", "d", "e", "f", "g"]})", "The passage was put back without a; b; c; d; e and 2 more: use Undo in Sibelius." },
    };
    for (const auto& c : cases)
        EXPECT_EQ (brd::describeRestore (juce::JSON::parse (c.reply)), juce::String (c.text)) << c.reply;
}
