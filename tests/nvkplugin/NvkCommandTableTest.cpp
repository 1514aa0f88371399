// The command groups this plug-in's routines answer, as the kit offers them to the model.
#include "JsonShape.h"
#include "products/nvk/commands/BarlineCommands.h"
#include "products/nvk/commands/CommandTable.h"
#include "products/nvk/commands/SelectionCommands.h"
#include "products/nvk/commands/SystemPrompt.h"
#include "products/nvk/commands/ToolSchemas.h"

#include <gtest/gtest.h>

namespace
{
// The fifty commands in the order the model is offered them, group by group.
const juce::String fiftyCommands = "deleteBars insertBars addSpecialBarline setBarlineGroup copyBars setBreak fitBars addInterval "
                                     "transpose writeNotes scaleDurations setTies clearNotes setSlides setKeySignature "
                                     "setTimeSignature addClef addText addDynamic addHairpin addRehearsalMark setHidden createParts "
                                     "addInstrument addEnsemble removeInstrument removeStaff addStaff addOssia changeInstrument "
                                     "moveInstrument renameInstrument selectPassage runSibeliusCommand noteFeedback playback "
                                     "showPart goTo closeParts setScoreInfo setMultirests setBarNumber deleteObjects selectObjects "
                                     "moveObjects addSlur addSymbol setArticulations addLyrics addChordSymbols";

// A schema names its command as the first value in the enum of its "type" property, so that value
// is what gets collected. Joining the names into one string lets a single comparison catch a
// missing, extra or misplaced command.
juce::String namesOf (const juce::var& commandSchemas)
{
    juce::StringArray names;
    for (auto& schema : ov::test::elementsOf (commandSchemas))
        names.add (schema["properties"]["type"]["enum"][0].toString());
    return names.joinIntoString (" ");
}

/** The command each guide line of the prompt opens with ("- name ..."), in the prompt's order. */
juce::String guidedCommands (const juce::String& prompt)
{
    juce::StringArray names;
    // Only the text between the two headings is searched. Without the first heading the cut is
    // empty and so is the result; without the second it runs to the end of the prompt, and the
    // filter below still drops lines that name no command.
    const auto guide = prompt.fromFirstOccurrenceOf ("\nCommand guide:\n", false, false).upToFirstOccurrenceOf ("\nWorked examples", false, false);
    // A line counts when it starts with "- " and the letters right after that are a command of the
    // table; the name ends at the first character that is not a letter. A command with several
    // lines is listed once, at the place of its first.
    for (auto& line : juce::StringArray::fromLines (guide))
        if (const auto name = line.fromFirstOccurrenceOf ("- ", false, false).initialSectionContainingOnly (
                "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
            line.startsWith ("- ") && nvk::findCommandSpec (name) != nullptr && ! names.contains (name))
            names.add (name);
    return names.joinIntoString (" ");
}
} // namespace

TEST (NvkCommandTable, TheFiftyCommandsComeInTheirGroupsOrderWithTheirFlags)
{
    juce::StringArray names, flags, guided;
    for (auto& spec : nvk::getCommandTable())
    {
        names.add (spec.name);
        // The letters keep the fixed order b, c, l, a and a flag that is off adds nothing. So
        // writeNotes, with all but local set, gives "writeNotes:bca", and showPart, with none set,
        // gives "showPart:".
        flags.add (spec.name + ":" + (spec.usesBars ? "b" : "") + (spec.changesScore ? "c" : "") + (spec.local ? "l" : "")
                   + (spec.alwaysConfirm ? "a" : ""));
        // A command with an empty guide text is not expected in the prompt's guide, so it stays
        // out of the list the prompt is compared with.
        if (spec.guide.isNotEmpty())
            guided.add (spec.name);
    }
    EXPECT_EQ (names.size(), 50);
    EXPECT_EQ (names.joinIntoString (" "), fiftyCommands);
    EXPECT_EQ (flags.joinIntoString (" "), "deleteBars:bc insertBars:bc addSpecialBarline:bc setBarlineGroup:c copyBars:bc setBreak:bc "
                                           "fitBars:bc addInterval:bc transpose:bc writeNotes:bca scaleDurations:bca setTies:bc "
                                           "clearNotes:bc setSlides:bc setKeySignature:bc setTimeSignature:bc addClef:bc addText:bc "
                                           "addDynamic:bc addHairpin:bc addRehearsalMark:bc setHidden:bc createParts:c addInstrument:ca "
                                           "addEnsemble:ca removeInstrument:ca removeStaff:ca addStaff:c addOssia:bc changeInstrument:bc "
                                           "moveInstrument:c renameInstrument:c selectPassage:bc runSibeliusCommand:c noteFeedback:l "
                                           "playback:b showPart: goTo:b closeParts: setScoreInfo:c setMultirests:c setBarNumber:bc "
                                           "deleteObjects:bc selectObjects:b moveObjects:bc addSlur:bc addSymbol:bc setArticulations:bc "
                                           "addLyrics:bc addChordSymbols:bc");

    // The one tool's commands accept any of them, in the same order, and the prompt guides them so.
    EXPECT_EQ (namesOf (nvk::getToolDefinitions()[0]["function"]["parameters"]["properties"]["commands"]["items"]["anyOf"]),
               fiftyCommands);
    EXPECT_EQ (guidedCommands (nvk::getSystemPrompt()), guided.joinIntoString (" "));
    // Two empty lists would pass the comparison above, so the first and last guided commands are
    // also pinned by name.
    EXPECT_TRUE (guided.joinIntoString (" ").startsWith ("deleteBars ")) << guided.joinIntoString (" ");
    EXPECT_TRUE (guided.joinIntoString (" ").endsWith (" addChordSymbols")) << guided.joinIntoString (" ");
    // Log records name the prompt they came from; a change to any command's texts gives a new version.
    EXPECT_EQ (nvk::getPromptVersion(), "558ed3f1");
}

TEST (NvkCommandTable, TheHostCommandParameterListsEveryAllowedIdWithItsText)
{
    const auto* spec = nvk::findCommandSpec ("runSibeliusCommand");
    // The lookup answers null for a name it does not know, so the test has to stop here before
    // spec is dereferenced.
    ASSERT_NE (spec, nullptr);
    const auto schema = nvk::paramSchema (spec->params.at (0));
    EXPECT_EQ (schema["enum"].size(), 49);
    // Index 48 is the last of the 49 ids. The description must end with the same id and its text,
    // so the enum and the description have to grow together when a host command is added.
    EXPECT_EQ (schema["enum"][48].toString(), "cross_stave_reset");
    const auto description = schema["description"].toString();
    EXPECT_TRUE (description.startsWith ("Command: flip = flip stems, ties or slurs of the selected notes; respell = ")) << description;
    EXPECT_TRUE (description.endsWith ("; cross_stave_reset = move cross-staff notes back to their own staff.")) << description;
    EXPECT_EQ (nvk::allowedHostCommands().size(), 49u);
}

// The staves from..to become one group when joined, or one group each when not. Groups that reach
// into that range are cut and keep what lies outside it, and a staff in no group gets one of its
// own. With 1-2 and 3-5 on six staves, joining 2-3 leaves 1, 2-3, 4-5 and 6. A group reaching past
// the score, such as 0-9 on three staves, is trimmed to the staves that exist.
TEST (NvkCommandTable, RebuildingTheGroupsKeepsEveryStaffInExactlyOneGroup)
{
    using Pairs = std::vector<nvk::StaffPair>;
    const struct
    {
        Pairs current;
        int staffCount, from, to;
        bool joined;
        Pairs expected;
    } cases[] = {
        { { { 1, 4 } }, 4, 2, 3, true, { { 1, 1 }, { 2, 3 }, { 4, 4 } } },
        { { { 1, 4 } }, 4, 2, 3, false, { { 1, 1 }, { 2, 2 }, { 3, 3 }, { 4, 4 } } },
        { { { 1, 3 } }, 3, 2, 2, false, { { 1, 1 }, { 2, 2 }, { 3, 3 } } },
        { {}, 6, 1, 4, true, { { 1, 4 }, { 5, 5 }, { 6, 6 } } },
        { { { 1, 2 }, { 3, 5 } }, 6, 2, 3, true, { { 1, 1 }, { 2, 3 }, { 4, 5 }, { 6, 6 } } },
        { { { 0, 9 } }, 3, 3, 3, false, { { 1, 2 }, { 3, 3 } } },
    };
    for (auto& c : cases)
        EXPECT_EQ (nvk::rebuildBarlineGroups (c.current, c.staffCount, c.from, c.to, c.joined), c.expected) << c.from << "-" << c.to;
}
