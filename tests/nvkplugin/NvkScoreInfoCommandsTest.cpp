// setScoreInfo, setMultirests and setBarNumber: the kit's checks, normalised fields and
// descriptions, and what the host routines change in the stand-in's score information, first
// page, layout and bar numbering.
#include "JsonShape.h"
#include "NvkCommandFixture.h"

#include "products/nvk/commands/CommandTable.h"
#include "products/nvk/commands/ToolSchemas.h"

namespace
{
using namespace nvk::test;

/** Twelve bars printed 1-4 and again 1-8 from bar 5. */
juce::var renumberedScore()
{
    // Printed 1 to 4 thus occur twice and 5 to 8 once, so the same score offers ambiguous and
    // unique numbers. Printed bar 5 is internal bar 9.
    auto score = plainScore (12, fourWinds);
    score.getDynamicObject()->setProperty ("barFormats", json ("[{'bar': 5, 'numberFrom': 1}]"));
    return score;
}

juce::String text (int length, const juce::String& around = {})
{
    // around goes on both sides, so text (200, "  ") is 204 characters long.
    return around + juce::String::repeatedString ("x", length) + around;
}

class NvkScoreInfoCommands : public NvkCommands
{
protected:
    /** "style=text" of every text in bar 1 of the system staff, from the score dump. */
    juce::String firstPageTexts() const
    {
        juce::StringArray texts;
        // Held in a variable because a temporary made inside the range expression could be gone
        // before the loop ends.
        const auto score = dump();
        // The style is cut to what follows its last dot, and the texts keep the order of the dump,
        // so a reordering would show as well.
        for (auto& o : ov::test::elementsOf (score["system"]))
            if (o["type"] == "SystemTextItem" && (int) o["bar"] == 1)
                texts.add (o["styleId"].toString().fromLastOccurrenceOf (".", false, false) + "=" + o["text"].toString());
        return texts.joinIntoString (" ");
    }

    // Taken from the fixture's context and not from the dump, so it shows the numbering that the
    // kit itself works with.
    juce::String printedBars() const { return juce::JSON::toString (context["printedBars"], true); }
};
} // namespace

TEST_F (NvkScoreInfoCommands, ScoreInfoCommandsAreCheckedAndDescribed)
{
    open (renumberedScore());
    // Each row pairs a command list with the description or the error it must give. Null fields
    // count as not given, while a blank title counts as given and clears it. Composer comes before
    // dedication whatever order they were sent in, and " Bo " loses its blanks. The doubled
    // escapes reach the kit as single backslashes, which are removed. Without barNumbering a bar
    // is a printed one: 3 is ambiguous (internal 3 and 7), 9 is not printed anywhere, and internal
    // 12 is described as bar 8.
    checkTable ({
        { "[{'type': 'setScoreInfo', 'title': 'My Song', 'subtitle': null, 'composer': null, 'lyricist': null, 'dedication': null, "
          "'showOnScore': true}]",
          "Set the title to \"My Song\", shown on the first page" },
        { "[{'type': 'setScoreInfo', 'dedication': 'For Ann', 'composer': ' Bo ', 'showOnScore': false}]",
          "Set the composer to \"Bo\", the dedication to \"For Ann\"" },
        { "[{'type': 'setScoreInfo', 'subtitle': 'Testing\\\\ things\\\\', 'showOnScore': false}]", "Set the subtitle to \"Testing things\"" },
        { "[{'type': 'setScoreInfo', 'title': '   ', 'showOnScore': true}]", "Set the title to \"\", shown on the first page" },
        { "[{'type': 'setScoreInfo', 'title': null, 'subtitle': null, 'composer': null, 'lyricist': null, 'dedication': null, "
          "'showOnScore': true}]",
          "Command 1 (setScoreInfo): give at least one of title, subtitle, composer, lyricist or dedication" },
        { "[{'type': 'setScoreInfo', 'showOnScore': false}]",
          "Command 1 (setScoreInfo): give at least one of title, subtitle, composer, lyricist or dedication" },
        { "[{'type': 'setMultirests', 'show': true}]", "Show multirests" },
        { "[{'type': 'setMultirests', 'show': false}]", "Hide multirests" },
        { "[{'type': 'setMultirests'}]", "Hide multirests" },
        { "[{'type': 'setBarNumber', 'barNumbering': 'internal', 'bar': 12, 'number': 1}]", "Number bar 8 as 1" },
        { "[{'type': 'setBarNumber', 'bar': 5, 'number': 99999}]", "Number bar 5 as 99999" },
        { "[{'type': 'setBarNumber', 'bar': 3, 'number': 1}]",
          "Command 1 (setBarNumber): printed bar 3 appears 2 times (internal bars 3, 7); ask the user which one, or use barNumbering \"internal\"" },
        { "[{'type': 'setBarNumber', 'bar': 9, 'number': 1}]",
          "Command 1 (setBarNumber): printed bar 9 does not exist in the score (see printedBarRuns)" },
        { "[{'type': 'setBarNumber', 'barNumbering': 'internal', 'bar': 13, 'number': 1}]",
          "Command 1 (setBarNumber): internal bar 13 is out of range (the score has 12 bars)" },
        { "[{'type': 'setBarNumber', 'bar': null, 'number': 1}]", "Command 1 (setBarNumber): missing bar" },
        { "[{'type': 'setBarNumber', 'bar': 5, 'number': 0}]", "Command 1 (setBarNumber): number must be between 1 and 99999" },
        { "[{'type': 'setBarNumber', 'bar': 5, 'number': 100000}]", "Command 1 (setBarNumber): number must be between 1 and 99999" },
        { "[{'type': 'setBarNumber', 'bar': 5, 'number': 2.5}]", "Command 1 (setBarNumber): number must be between 1 and 99999" },
        { "[{'type': 'setBarNumber', 'bar': 5, 'number': null}]", "Command 1 (setBarNumber): number must be between 1 and 99999" },
    });

    // The limit counts what is left once backslashes and outer blanks are gone.
    const auto title = [] (const juce::String& value) { return "[{'type': 'setScoreInfo', 'title': '" + value + "', 'showOnScore': true}]"; };
    // Both accepted rows below must give this same description, which shows that the padding is
    // gone and that nothing else was cut.
    const auto shown = "Set the title to \"" + text (200) + "\", shown on the first page";
    // The second row is 204 characters and a backslash. The backslash has to go before the blanks
    // are trimmed: the other way round the two blanks in front of it would stay, leaving 202
    // characters and an error. The last row shows that one field over the limit refuses the whole
    // command, though its title is fine.
    const std::pair<juce::String, juce::String> lengths[] = {
        { title (text (200)), shown },
        { title (text (200, "  ") + "\\\\"), shown },
        { title (text (201)), "Command 1 (setScoreInfo): title is too long" },
        { "[{'type': 'setScoreInfo', 'title': 'Fine', 'lyricist': '" + text (201) + "', 'showOnScore': false}]",
          "Command 1 (setScoreInfo): lyricist is too long" },
    };
    for (auto& [command, expected] : lengths)
        EXPECT_EQ (outcome (command), expected) << command;
}

TEST_F (NvkScoreInfoCommands, ScoreInfoCommandsWriteTheirFieldsInListOrder)
{
    open (renumberedScore());
    // The right side is what the host receives. Fields are listed in a fixed order and only when
    // given, so an empty text is passed on but an absent one is not. A showOnScore of 1 becomes
    // true, an absent flag false, and printed bar 5 becomes internal bar 9.
    const struct
    {
        const char* command;
        const char* expected;
    } cases[] = {
        { "{'type': 'setScoreInfo', 'dedication': 'D', 'title': 'T', 'showOnScore': 1}",
          R"({"type": "setScoreInfo", "fields": [{"field": "title", "value": "T"}, {"field": "dedication", "value": "D"}], "showOnScore": true})" },
        { "{'type': 'setScoreInfo', 'lyricist': ''}",
          R"({"type": "setScoreInfo", "fields": [{"field": "lyricist", "value": ""}], "showOnScore": false})" },
        { "{'type': 'setMultirests'}", R"({"type": "setMultirests", "show": false})" },
        { "{'type': 'setBarNumber', 'bar': 5, 'number': 7}", R"({"type": "setBarNumber", "bar": 9, "number": 7})" },
    };
    for (auto& c : cases)
        EXPECT_EQ (juce::JSON::toString (normalised (c.command), true), juce::String (c.expected)) << c.command;

    // One text per command: "b" when it uses bars, "c" when it changes the score, then the fields
    // its schema requires.
    juce::StringArray flags;
    for (auto* name : { "setScoreInfo", "setMultirests", "setBarNumber" })
    {
        const auto* spec = nvk::findCommandSpec (name);
        // Has to stop the test, as spec is dereferenced next.
        ASSERT_NE (spec, nullptr) << name;
        flags.add (juce::String (name) + ":" + (spec->usesBars ? "b" : "") + (spec->changesScore ? "c" : "") + " "
                   + juce::JSON::toString (nvk::commandSchema (*spec)["required"], true));
    }
    // The schema requires even the fields that may be null, so the model has to send null to leave
    // one alone. The checks are more lenient and take an absent field the same way, as the cases
    // above show.
    EXPECT_EQ (flags.joinIntoString (" | "),
               R"(setScoreInfo:c ["type", "title", "subtitle", "composer", "lyricist", "dedication", "showOnScore"] | )"
               R"(setMultirests:c ["type", "show"] | setBarNumber:bc ["type", "barNumbering", "bar", "number"])");
    const auto title = nvk::commandSchema (*nvk::findCommandSpec ("setScoreInfo"))["properties"]["title"];
    EXPECT_EQ (juce::JSON::toString (title, true), R"({"type": ["string", "null"], "description": "New title. null = leave unchanged."})");
    EXPECT_EQ (nvk::findCommandSpec ("setMultirests")->guide, "");
}

TEST_F (NvkScoreInfoCommands, ScoreInfoIsSetAndShownOnceOnTheFirstPage)
{
    open (renumberedScore());
    EXPECT_EQ (runOne ("{'type': 'setScoreInfo', 'title': 'My Song', 'composer': 'Ann\\\\', 'showOnScore': true}"),
               "Set the title, composer in Score Info and on the first page.");
    // The title sits at the top level of the dump, the other fields under "info".
    EXPECT_EQ (dump()["title"].toString() + " / " + dump()["info"]["composer"].toString(), "My Song / Ann");
    EXPECT_EQ (firstPageTexts(), "title=My Song composer=Ann");

    EXPECT_EQ (runOne ("{'type': 'setScoreInfo', 'title': 'Second', 'subtitle': 'Sub', 'showOnScore': true}"),
               "Set the title, subtitle in Score Info and on the first page.");
    EXPECT_EQ (firstPageTexts(), "title=Second composer=Ann subtitle=Sub") << "the title text is updated, not doubled";

    // With showOnScore false the two places part: the title is cleared in Score Info while the
    // first page goes on showing "Second".
    EXPECT_EQ (runOne ("{'type': 'setScoreInfo', 'title': ' ', 'lyricist': 'Lee', 'showOnScore': false}"), "Set the title, lyricist in Score Info.");
    EXPECT_EQ (dump()["title"].toString() + " / " + dump()["info"]["lyricist"].toString(), " / Lee");
    EXPECT_EQ (firstPageTexts(), "title=Second composer=Ann subtitle=Sub");
    EXPECT_EQ (runOne ("{'type': 'setScoreInfo', 'title': ' ', 'dedication': 'For B', 'showOnScore': true}"),
               "Set the title, dedication in Score Info and on the first page.");
    // Showing a blank title empties the existing text but leaves the object in place, hence
    // "title=" with nothing after it.
    EXPECT_EQ (firstPageTexts(), "title= composer=Ann subtitle=Sub dedication=For B");

    // Names outside the field list pass the host by; with nothing else nothing changes.
    const auto before = scoreContent();
    // Sent to the host as it stands, past the kit's field list. Names are matched with their case,
    // so "Title" is as unknown as "arranger".
    const auto unknown = hostResult ("{'type': 'setScoreInfo', 'fields': [{'field': 'arranger', 'value': 'X'}, "
                                     "{'field': 'Title', 'value': 'X'}], 'showOnScore': true}");
    EXPECT_EQ (unknown["error"].toString(), "Nothing to change.");
    EXPECT_EQ (scoreContent(), before);
    // An unknown name does not spoil the command: the known field beside it is still written.
    // Without showOnScore the first page is left out.
    EXPECT_EQ (hostResult ("{'type': 'setScoreInfo', 'fields': [{'field': 'arranger', 'value': 'X'}, {'field': 'subtitle', 'value': 'Y'}]}")
                   ["summary"].toString(),
               "Set the subtitle in Score Info.");
    EXPECT_EQ (dump()["info"]["arranger"].toString(), "");
}

TEST_F (NvkScoreInfoCommands, MultirestsAreShownAndHidden)
{
    open (renumberedScore());
    EXPECT_EQ (runOne ("{'type': 'setMultirests', 'show': true}"), "Multirests are shown.");
    EXPECT_TRUE ((bool) dump()["layout"]["showMultiRests"]);
    EXPECT_EQ (runOne ("{'type': 'setMultirests'}"), "Multirests are hidden.");
    EXPECT_FALSE ((bool) dump()["layout"]["showMultiRests"]);
    // Sent straight to the host, a command without show turns multirests on, while the kit reads
    // the same gap as false. The kit therefore has to write the field out in what it sends.
    EXPECT_EQ (hostResult ("{'type': 'setMultirests'}")["summary"].toString(), "Multirests are shown.");
}

TEST_F (NvkScoreInfoCommands, BarNumbersRestartAtTheBarAndTheNextContextReadsThem)
{
    open (plainScore (12, fourWinds));
    // In this score printed and internal numbers agree at first, so bar 12 means the same under
    // both.
    EXPECT_EQ (runOne ("{'type': 'setBarNumber', 'bar': 12, 'number': 1}"), "Bar 12 is now numbered 1.");
    EXPECT_EQ (printedBars(), "[\"1\", \"2\", \"3\", \"4\", \"5\", \"6\", \"7\", \"8\", \"9\", \"10\", \"11\", \"1\"]");

    // A batch reads its printed bars under the numbering it was checked against.
    const auto results = run ("[{'type': 'setBarNumber', 'bar': 5, 'number': 20}, {'type': 'setBarNumber', 'bar': 6, 'number': 99999}]");
    // Under the numbering left by the first command, bar 6 would print as 21. The second still
    // reaches internal bar 6, because its bar was resolved beforehand.
    EXPECT_EQ (results[0]["summary"].toString() + " " + results[1]["summary"].toString(),
               "Bar 5 is now numbered 20. Bar 6 is now numbered 99999.");
    // Bar 5 starts at 20 and bar 6 at 99999, from where counting goes on to 100004 in bar 11. The
    // upper limit applies to the number given, not to those that follow from it. Bar 12 keeps its
    // own restart at 1.
    EXPECT_EQ (printedBars(), "[\"1\", \"2\", \"3\", \"4\", \"20\", \"99999\", \"100000\", \"100001\", \"100002\", \"100003\", \"100004\", \"1\"]");

    const auto before = scoreContent();
    // The host does its own range check on internal bars. A command without a bar is read as bar 0
    // and fails the same check.
    EXPECT_EQ (hostResult ("{'type': 'setBarNumber', 'bar': 13, 'number': 1}")["error"].toString(), "Bar 13 is out of range (score has 12 bars).");
    EXPECT_EQ (hostResult ("{'type': 'setBarNumber', 'number': 1}")["error"].toString(), "Bar 0 is out of range (score has 12 bars).");
    EXPECT_EQ (scoreContent(), before);
}
