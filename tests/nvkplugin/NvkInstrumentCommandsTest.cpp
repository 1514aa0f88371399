// Whole instruments: ensembles, instrument changes, names, deletion and parts, checked and described
// by the kit and carried out by the host routines on the stand-in's score.
#include "JsonShape.h"
#include "NvkInstrumentScores.h"

#include "products/nvk/commands/InstrumentCommands.h"
#include "products/nvk/commands/InstrumentTypes.h"

namespace
{
using namespace nvk::test;

/** Flute; a piano with an ossia above its two staves; two one-staff violas. */
juce::var ensembleScore()
{
    // Staff numbers used throughout the tests: 1 flute, 2 ossia, 3 and 4 piano, 5 and 6 violas.
    // The ossia shares instrument number 2 with the piano staves, which makes it part of the
    // piano; the violas share a name but have numbers 3 and 4, so they stay two instruments.
    return instrumentScore (8, { flute, ossiaOf ("Piano", 2), pianoStaff (2), pianoStaff (2),
                                 single ("Viola", 3, "instrument.strings.viola"), single ("Viola", 4, "instrument.strings.viola") });
}

class NvkInstrumentCommands : public NvkCommands
{
protected:
    /** The parts of the score dump as "name:staves". */
    juce::String parts() const
    {
        // The staves are printed on one line, so a piano with its ossia reads "Piano:[2, 3, 4]".
        // The parts keep the order of the dump, which the expected texts rely on.
        juce::StringArray texts;
        const auto score = dump();
        for (auto& part : ov::test::elementsOf (score["parts"]))
            texts.add (part["name"].toString() + ":" + juce::JSON::toString (part["staves"], true));
        return texts.joinIntoString (" ");
    }
};
} // namespace

TEST_F (NvkInstrumentCommands, InstrumentCommandsAreCheckedAndDescribed)
{
    open (ensembleScore());
    const auto longName = juce::String::repeatedString ("x", 101);
    // Each row pairs a command list with its description, or with the error if it is refused. A
    // trailing blank in a styleId is dropped, but its case must match. Any staff of an instrument
    // stands for the whole of it: staves 1, 2, 5 and 6 touch all four instruments, so removing
    // them is refused although 3 and 4 are not named. With 'all' true the staffNums are still
    // checked. For names, null means leave alone, while an empty text is a name to set.
    checkTable ({
        { "[{'type': 'changeInstrument', 'staffNum': 1, 'bar': 3, 'position': null, 'styleId': 'instrument.wind.piccolo '}]",
          "Change Flute to Piccolo at bar 3" },
        { "[{'type': 'changeInstrument', 'staffNum': 1, 'bar': 3, 'position': null, 'styleId': 'instrument.wind.Piccolo'}]",
          "Command 1 (changeInstrument): unknown instrument type \"instrument.wind.Piccolo\"; call searchInstrumentTypes to find the styleId" },
        { "[{'type': 'changeInstrument', 'staffNum': 9, 'bar': 3, 'styleId': 'instrument.wind.piccolo'}]",
          "Command 1 (changeInstrument): staff 9 does not exist" },
        { "[{'type': 'changeInstrument', 'staffNum': 1, 'bar': 3, 'position': 9, 'styleId': 'instrument.wind.piccolo'}]",
          "Command 1 (changeInstrument): position 9 is beyond the end of the bar (4 quarter notes long)" },
        { "[{'type': 'removeInstrument', 'staffNums': [3, 4]}]", "Delete the whole Piano (3 staves, including 1 ossia) and all its music" },
        { "[{'type': 'removeInstrument', 'staffNums': [6, 1]}]", "Delete the whole Flute, the whole Viola and all their music" },
        { "[{'type': 'removeInstrument', 'staffNums': [1, 2, 5, 6]}]",
          "Command 1 (removeInstrument): cannot remove every instrument of the score" },
        { "[{'type': 'removeInstrument', 'staffNums': []}]", "Command 1 (removeInstrument): no instruments specified" },
        { "[{'type': 'removeInstrument', 'staffNums': [7]}]", "Command 1 (removeInstrument): staff 7 does not exist" },
        { "[{'type': 'createParts', 'all': true, 'staffNums': [9]}]", "Command 1 (createParts): staff 9 does not exist" },
        { "[{'type': 'createParts', 'all': false, 'staffNums': []}]", "Command 1 (createParts): no instruments specified" },
        { "[{'type': 'createParts', 'all': true}]", "Create parts for all instruments" },
        { "[{'type': 'createParts', 'all': false, 'staffNums': [4, 3, 1]}]", "Create parts for Piano, Flute" },
        { "[{'type': 'renameInstrument', 'staffNum': 1, 'fullName': null, 'shortName': null}]",
          "Command 1 (renameInstrument): give a fullName or a shortName" },
        { "[{'type': 'renameInstrument', 'staffNum': 1, 'fullName': ''}]", "Rename Flute to \"\"" },
        { "[{'type': 'renameInstrument', 'staffNum': 1, 'fullName': ' Flute 1 ', 'shortName': 'Fl. 1'}]",
          "Rename Flute to \"Flute 1\", short name \"Fl. 1\"" },
        { "[{'type': 'renameInstrument', 'staffNum': 6, 'shortName': 'Vla. 2'}]", "Rename Viola to short name \"Vla. 2\"" },
        { ("[{'type': 'renameInstrument', 'staffNum': 1, 'fullName': '" + longName + "'}]").toRawUTF8(),
          "Command 1 (renameInstrument): name is too long" },
        { "[{'type': 'addEnsemble', 'preset': 'brassQuintet'}]", "Add a brass quintet (5 instruments)" },
        { "[{'type': 'addEnsemble', 'preset': 'BrassQuintet'}]", "Command 1 (addEnsemble): unknown ensemble \"BrassQuintet\"" },
    });
}

TEST_F (NvkInstrumentCommands, RenamingAnOssiaNamesItsInstrumentsFirstNormalStaff)
{
    open (ensembleScore());
    // Staff 2 is the ossia, so the command is redirected to staff 3, the piano's upper staff. The
    // null short name becomes setShort false with an empty text; the flag is what tells "leave it"
    // from "make it empty", as both carry the same text.
    const auto command = normalised ("{'type': 'renameInstrument', 'staffNum': 2, 'fullName': 'Piano I', 'shortName': null}");
    EXPECT_EQ (juce::JSON::toString (command, true),
               "{\"type\": \"renameInstrument\", \"staffNum\": 3, \"oldName\": \"Piano\", \"setFull\": true, \"fullName\": \"Piano I\", "
               "\"setShort\": false, \"shortName\": \"\"}");
}

TEST_F (NvkInstrumentCommands, RemovalSendsTheBottomMostInstrumentFirst)
{
    open (ensembleScore());
    const auto command = normalised ("{'type': 'removeInstrument', 'staffNums': [1, 4, 3, 6]}");
    // Staves 4 and 3 fold into one piano entry, which also takes in the ossia and so starts at
    // staff 2. The order keeps the staff numbers valid during deletion: removing staff 6 first
    // leaves 1 to 4 where they were, whereas removing the flute first would move the piano to
    // staves 1 to 3.
    EXPECT_EQ (juce::JSON::toString (command["instruments"], true),
               "[{\"topStaff\": 6, \"bottomStaff\": 6, \"staves\": 1, \"name\": \"Viola\"}, "
               "{\"topStaff\": 2, \"bottomStaff\": 4, \"staves\": 3, \"name\": \"Piano\"}, "
               "{\"topStaff\": 1, \"bottomStaff\": 1, \"staves\": 1, \"name\": \"Flute\"}]");
    EXPECT_EQ (juce::JSON::toString (command["names"], true), "[\"Viola\", \"Piano (3 staves, including 1 ossia)\", \"Flute\"]");
}

TEST_F (NvkInstrumentCommands, EveryPresetHoldsKnownTypesInItsOrder)
{
    open (ensembleScore());
    // Adding or dropping a preset means changing this count, and the two positions checked at the
    // end if it comes before them.
    ASSERT_EQ (nvk::ensemblePresets().size(), 12u);
    for (auto& preset : nvk::ensemblePresets())
    {
        const auto command = normalised ("{'type': 'addEnsemble', 'preset': '" + preset.key + "'}");
        EXPECT_EQ (command["name"].toString(), preset.name);
        EXPECT_EQ (command["styleIds"].size(), preset.styleIds.size()) << preset.key;
        // Checks every id against the kit's own list of types, so a misspelt one is caught here
        // and not when the host fails to create it.
        for (auto& id : preset.styleIds)
            EXPECT_TRUE (nvk::isKnownInstrumentType (id)) << id;
    }
    EXPECT_EQ (nvk::ensemblePresets()[5].styleIds.size(), 11) << "brass section";
    EXPECT_EQ (nvk::ensemblePresets()[6].styleIds.size(), 18) << "classical orchestra";
}

TEST_F (NvkInstrumentCommands, EnsemblesArriveInScoreOrderAndReportTypesTheHostLacks)
{
    open (instrumentScore (4, { flute, single ("Violin", 2, "instrument.strings.violin") }));
    // Keeps the staves as they were, because describing the change needs the context from before
    // and after the command.
    const auto before = context;
    EXPECT_EQ (runOne ("{'type': 'addEnsemble', 'preset': 'brassQuintet'}"), "Added a brass quintet (5 instruments).");
    // The brass lands between the flute and the violin instead of at the end, so the violin moves
    // from staff 2 to staff 7. The two trumpets share a name, and the description below tells them
    // apart with "(2)".
    EXPECT_EQ (staffNamesOf (dump()), "Flute | Horn in F | Trumpet in Bb | Trumpet in Bb | Trombone | Tuba | Violin");
    EXPECT_EQ (nvk::describeStaffChanges (before, context), "Added Horn in F; Trumpet in Bb; Trumpet in Bb (2); Trombone; Tuba.");

    // The stand-in knows no guitar types: the piano and the drums are added and the rest counted.
    open (instrumentScore (4, { flute }));
    EXPECT_EQ (runOne ("{'type': 'addEnsemble', 'preset': 'rhythmSection'}"),
               "Added a rhythm section (2 instruments, 2 could not be created).");
    // Two instruments give three new staves, since the piano brings two; the summary counts
    // instruments, not staves.
    EXPECT_EQ (staffNamesOf (dump()), "Flute | Drum Set (Rock) | Piano | Piano");
    // Goes to the host in its own form, with styleIds and a name in place of a preset. When not
    // one type can be created the answer is an error, not a success that counts 0 instruments.
    const auto none = hostResult ("{'type': 'addEnsemble', 'styleIds': ['instrument.fretted.guitar.electric.5lines'], 'name': 'band'}");
    EXPECT_FALSE ((bool) none["success"]);
    EXPECT_EQ (none["error"].toString(), "Sibelius could not create the band.");
}

TEST_F (NvkInstrumentCommands, InstrumentChangesAndNamesReachTheStaff)
{
    open (ensembleScore());
    EXPECT_EQ (runOne ("{'type': 'changeInstrument', 'staffNum': 1, 'bar': 3, 'position': 2, 'styleId': 'instrument.wind.piccolo'}"),
               "Changed to Piccolo at bar 3.");
    juce::StringArray changes;
    const auto score = dump();
    for (auto& o : ov::test::elementsOf (score["staves"][0]["objects"]))
        if (o["type"] == "InstrumentChange")
            changes.add (o["bar"].toString() + ":" + o["position"].toString() + " " + o["styleId"].toString());
    // The command gives the position in quarter notes and the score holds it in units of 256 to
    // the quarter: 2 x 256 = 512.
    EXPECT_EQ (changes.joinIntoString (" "), "3:512 instrument.wind.piccolo");

    EXPECT_EQ (runOne ("{'type': 'renameInstrument', 'staffNum': 2, 'fullName': 'Piano I', 'shortName': 'Pno. I'}"),
               "Renamed Piano to Piano I.");
    // The command named staff 2, the ossia, but the name lands on staff 3, which is index 2 in the
    // dump.
    EXPECT_EQ (dump()["staves"][2]["fullName"].toString() + "/" + dump()["staves"][2]["shortName"].toString(), "Piano I/Pno. I");
    // An empty full name is carried out and clears the name, so the summary has nothing between
    // "to" and its full stop.
    EXPECT_EQ (runOne ("{'type': 'renameInstrument', 'staffNum': 1, 'fullName': '', 'shortName': null}"), "Renamed Flute to .");
    EXPECT_EQ (dump()["staves"][0]["fullName"].toString(), "");

    // These commands are already in the host's form, with 'pos' and 'setFull', so the host's own
    // checks answer. The kit would refuse staff 9 earlier and with other words.
    const struct
    {
        const char* command;
        const char* error;
    } failures[] = {
        { "{'type': 'changeInstrument', 'staffNum': 9, 'bar': 1, 'pos': 0, 'styleId': 'instrument.wind.piccolo'}", "Staff 9 does not exist." },
        { "{'type': 'changeInstrument', 'staffNum': 1, 'bar': 9, 'pos': 0, 'styleId': 'instrument.wind.piccolo'}",
          "Bar 9 is out of range (score has 8 bars)." },
        { "{'type': 'changeInstrument', 'staffNum': 1, 'bar': 2, 'pos': 0, 'styleId': 'instrument.wind.kazoo', 'name': 'Kazoo'}",
          "Sibelius could not add the change to Kazoo at bar 2." },
        { "{'type': 'renameInstrument', 'staffNum': 7, 'setFull': true, 'fullName': 'X'}", "Staff 7 does not exist." },
    };
    for (auto& f : failures)
        EXPECT_EQ (hostResult (f.command)["error"].toString(), f.error) << f.command;
}

TEST_F (NvkInstrumentCommands, RemovalDeletesWholeInstrumentsAndSkipsLostStaves)
{
    open (ensembleScore());
    const auto before = context;
    // One staff of each is enough: staff 3 brings the piano's three staves and staff 6 adds one,
    // which makes 4. The summary names them from the top of the score down, although the bottom
    // one is sent first.
    EXPECT_EQ (runOne ("{'type': 'removeInstrument', 'staffNums': [6, 3]}"), "Deleted Piano, Viola (4 staves).");
    EXPECT_EQ (staffNamesOf (dump()), "Flute | Viola");
    // "Viola (2)" is the second of the two violas, the one on staff 6; the viola on staff 5 stays.
    EXPECT_EQ (nvk::describeStaffChanges (before, context), "Removed Ossia above Piano, bars 1-8; Piano (upper); Piano (lower); Viola (2).");

    open (ensembleScore());
    // Staff 9 does not exist, so that entry is skipped and the next one is still carried out. It
    // has no name, so the summary falls back to its staff number.
    EXPECT_EQ (hostResult ("{'type': 'removeInstrument', 'instruments': [{'topStaff': 9, 'bottomStaff': 9, 'name': 'Lost'}, "
                           "{'topStaff': 1, 'bottomStaff': 1}]}")["summary"].toString(),
               "Deleted staff 1 (1 staves).");
    // With no usable entry left, the command fails instead of reporting that it deleted nothing.
    EXPECT_EQ (hostResult ("{'type': 'removeInstrument', 'instruments': [{'topStaff': 9}]}")["error"].toString(),
               "No valid instrument to delete.");
    EXPECT_FALSE (dump()["selection"].getDynamicObject()->hasProperty ("staves")) << "the selection is cleared";
}

TEST_F (NvkInstrumentCommands, PartsHoldWholeInstrumentsAndAreMadeOnce)
{
    open (ensembleScore());
    // Only the piano's lower staff is asked for, yet the part holds staves 2 to 4, ossia included.
    EXPECT_EQ (runOne ("{'type': 'createParts', 'all': false, 'staffNums': [4]}"), "Created 1 part(s); 0 instrument(s) already had a part.");
    EXPECT_EQ (parts(), "Piano:[2, 3, 4]");
    refreshContext();
    // Staff 3 belongs to the same piano, so the part made through staff 4 is found and no second
    // one is made.
    EXPECT_EQ (runOne ("{'type': 'createParts', 'all': false, 'staffNums': [3]}"), "Created 0 part(s); 1 instrument(s) already had a part.");
    // Of the four instruments only the piano has a part, which leaves 3 to create and 1 to count
    // as already there.
    EXPECT_EQ (runOne ("{'type': 'createParts', 'all': true}"), "Created 3 part(s); 1 instrument(s) already had a part.");
    // Both violas get a part of their own, so an equal name must not count as already having one.
    EXPECT_EQ (parts(), "Piano:[2, 3, 4] Flute:[1] Viola:[5] Viola:[6]");
    // A staff that matches no instrument is an error, unlike an instrument that already has its
    // part, which is a success with 0 created.
    EXPECT_EQ (hostResult ("{'type': 'createParts', 'all': false, 'staffNums': [9]}")["error"].toString(), "No matching instruments found.");
}
