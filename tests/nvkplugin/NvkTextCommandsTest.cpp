// Texts, dynamics, hairpins, rehearsal marks and hiding: the kit's checks, and what the host writes
// into the stand-in's score, in which styles, and which objects each kind hides.
#include "JsonShape.h"
#include "NvkCommandFixture.h"

#include "products/nvk/commands/CommandTable.h"
#include "products/nvk/commands/ToolSchemas.h"

namespace
{
using namespace nvk::test;

/** The non-empty fields, joined by blanks. */
juce::String fields (juce::StringArray parts)
{
    // The array is a copy, so the caller's stays as it was. Dropping empty parts keeps an object
    // without a style or text from leaving double blanks in the expected strings.
    parts.removeEmptyStrings();
    return parts.joinIntoString (" ");
}

class NvkTexts : public NvkCommands
{
protected:
    /** Flute, Oboe and Clarinet over ten bars, bar 3 in 3/4; optionally staves 2 and 3 selected in bars 4-6. */
    void openScore (bool withSelection = false)
    {
        auto score = plainScore (10, { "Flute", "Oboe", "Clarinet" });
        // Index 2 is bar 3, and 768 units are three quarters of 256. Tests that measure across
        // this bar depend on its being 256 units shorter than its neighbours.
        score["bars"].getArray()->set (2, 768);
        // Without this property nothing is selected, and the kit's fallbacks for missing staves
        // and bars behave differently. Both situations are tested below.
        if (withSelection)
            score.getDynamicObject()->setProperty ("selection", json ("{'staves': [2, 3], 'firstBar': 4, 'lastBar': 6}"));
        open (score);
    }

    /** "bar@position type styleId text" of every object of a staff (0 = the system staff) other than note-rests. */
    juce::String marksOn (int staff) const
    {
        // Looks at the raw dump. Notes and rests are left out so that the expected strings hold
        // just what a command added.
        juce::StringArray found;
        const auto score = dump();
        const auto objects = staff == 0 ? score["system"] : ov::test::elementAt (score["staves"], staff - 1)["objects"];
        // A length is attached with "+" and no blank, and it appears only for objects that have
        // one: a hairpin ends in "+2560", a text in its words.
        for (auto& o : ov::test::elementsOf (objects))
            if (o["type"] != "NoteRest" && o["type"] != "BarRest")
                found.add (fields ({ o["bar"].toString() + "@" + o["position"].toString(), o["type"].toString(), o["styleId"].toString(),
                                     o["text"].toString() })
                           + (o.hasProperty ("duration") ? "+" + o["duration"].toString() : ""));
        return found.joinIntoString ("; ");
    }

    /** "staff:bar@pos kind style text" of what the host's text-object reader finds in every bar of the staves
        and on the system staff, with a line's end as "->bar@pos". */
    juce::String readBack (const juce::String& staffNums)
    {
        // Goes through the host's own reader, so a test can compare what was written with what the
        // assistant would read back. The range runs from bar 1 to the context's bar count. The
        // staff list is JSON text; with "[]" the system staff's items still come, as the rehearsal
        // mark test relies on.
        const auto reply = call ("readScore", json ("{'tool': 'getTextObjects', 'fromBar': 1, 'toBar': " + context["barCount"].toString() + ", 'staffNums': " + staffNums + "}"));
        juce::StringArray items;
        // System items carry staff 0. A missing endBar reads as 0, so the arrow appears for lines
        // and is dropped with the other empty fields for everything else.
        for (auto& i : ov::test::elementsOf (reply["items"]))
            items.add (fields ({ i["staffNum"].toString() + ":" + i["bar"].toString() + "@" + i["pos"].toString(), i["kind"].toString(),
                                 i["style"].toString(), i["text"].toString(),
                                 (int) i["endBar"] > 0 ? "->" + i["endBar"].toString() + "@" + i["endPos"].toString() : juce::String() }));
        return items.joinIntoString ("; ");
    }

    /** The host's result of one command, as "ok: summary" or "failed: error". */
    juce::String hostOutcome (const juce::var& result) const
    {
        // A result without "success" converts to false and so counts as failed.
        return (bool) result["success"] ? "ok: " + result["summary"].toString() : "failed: " + result["error"].toString();
    }
};

juce::String textCommand (const juce::String& text)
{
    // The text is put between the quotes without escaping, so a backslash must already be doubled
    // for JSON when it arrives here.
    return "[{'type': 'addText', 'kind': 'plain', 'text': '" + text + "', 'staffNums': [1], 'bar': 1, 'position': null}]";
}
} // namespace

TEST_F (NvkTexts, TextsAreCheckedAndDescribed)
{
    openScore();
    // Tempo and metronome texts belong to the system, so the missing staff 9 does not matter; the
    // other kinds need staves that exist. Blanks around a text are trimmed and backslashes
    // removed: the row with "so\lo\" gives "solo", and a text of nothing but blanks and
    // backslashes is empty and refused. In bar 3, position 2.5 still fits and position 3 does not.
    checkTable ({
        { "[{'type': 'addText', 'kind': 'tempo', 'text': 'Allegro', 'staffNums': [2, 9], 'bar': 1, 'position': null}]",
          "Add tempo text \"Allegro\" at bar 1" },
        { "[{'type': 'addText', 'kind': 'metronome', 'text': 'q = 120', 'staffNums': [], 'bar': 3, 'position': 2.5}]",
          "Add metronome text \"q = 120\" at bar 3, beat 3.5" },
        { "[{'type': 'addText', 'kind': 'technique', 'text': ' pizz. ', 'staffNums': [1, 2], 'bar': 5, 'position': 1.5}]",
          "Add technique text \"pizz.\" on Flute, Oboe at bar 5, beat 2.5" },
        { "[{'type': 'addText', 'kind': 'boxed', 'text': 'so\\\\lo\\\\', 'staffNums': [3], 'bar': 2}]",
          "Add boxed text \"solo\" on Clarinet at bar 2" },
        { "[{'type': 'addText', 'kind': 'Tempo', 'text': 'Allegro', 'staffNums': [], 'bar': 1, 'position': null}]",
          "Command 1 (addText): unknown text kind \"Tempo\"" },
        { "[{'type': 'addText', 'kind': 'expression', 'text': ' \\\\ \\\\\\\\ ', 'staffNums': [1], 'bar': 1, 'position': null}]",
          "Command 1 (addText): text must have 1 to 200 characters" },
        { "[{'type': 'addText', 'kind': 'expression', 'text': null, 'staffNums': [1], 'bar': 1, 'position': null}]",
          "Command 1 (addText): text must have 1 to 200 characters" },
        { "[{'type': 'addText', 'kind': 'expression', 'text': 'dolce', 'staffNums': [], 'bar': 1, 'position': null}]",
          "Command 1 (addText): no staves given and nothing is selected; list staffNums explicitly (every staffNum in staffList "
          "for the whole score)" },
        { "[{'type': 'addText', 'kind': 'expression', 'text': 'dolce', 'staffNums': [4], 'bar': 1, 'position': null}]",
          "Command 1 (addText): staff 4 does not exist" },
        { "[{'type': 'addText', 'kind': 'tempo', 'text': 'Adagio', 'staffNums': [], 'bar': 3, 'position': 3}]",
          "Command 1 (addText): position 3 is beyond the end of the bar (3 quarter notes long)" },
        { "[{'type': 'addText', 'kind': 'tempo', 'text': 'Adagio', 'staffNums': [], 'bar': 11, 'position': null}]",
          "Command 1 (addText): printed bar 11 does not exist in the score (see printedBarRuns)" },
    });
    // The length is counted after the backslashes are gone. 200 letters and one backslash are 201
    // characters as sent, but 200 remain and pass.
    EXPECT_EQ (outcome (textCommand (juce::String::repeatedString ("x", 200) + "\\\\")), "Add plain text \"" + juce::String::repeatedString ("x", 200) + "\" on Flute at bar 1");
    // One letter more is over the limit, and the text is refused, not cut.
    EXPECT_EQ (outcome (textCommand (juce::String::repeatedString ("x", 201))), "Command 1 (addText): text must have 1 to 200 characters");

    // System text belongs to the system, whichever staves the model named.
    EXPECT_EQ (juce::JSON::toString (normalised ("{'type': 'addText', 'kind': 'tempo', 'text': 'Allegro', 'staffNums': [2], 'bar': 2, "
                                                 "'position': 1}"),
                                     true),
               "{\"type\": \"addText\", \"system\": true, \"styleId\": \"text.system.tempo\", \"kind\": \"tempo\", \"text\": \"Allegro\", "
               "\"staffNums\": [], \"bar\": 2, \"pos\": 256}");
}

TEST_F (NvkTexts, DynamicsAndHairpinsAreCheckedAndDescribed)
{
    // Staves 2 and 3 are selected in bars 4-6, so an empty staff list below stands for Oboe and
    // Clarinet.
    openScore (true);
    // The selection fills in the staves but not the bar: the mf goes to bar 9, outside the
    // selected bars. Dynamics must match their names exactly, so "MF" is unknown. A hairpin whose
    // end lies before its start is refused, both within a bar (2 to 1) and across bars (6 to 5);
    // the ends are not swapped.
    checkTable ({
        { "[{'type': 'addDynamic', 'staffNums': [1, 3], 'bar': 2, 'position': 2, 'dynamic': 'sffz'}]",
          "Add sffz on Flute, Clarinet at bar 2, beat 3" },
        { "[{'type': 'addDynamic', 'staffNums': [], 'bar': 9, 'position': null, 'dynamic': 'mf'}]", "Add mf on Oboe, Clarinet at bar 9" },
        { "[{'type': 'addDynamic', 'staffNums': [1], 'bar': 2, 'position': null, 'dynamic': 'MF'}]",
          "Command 1 (addDynamic): unknown dynamic \"MF\"" },
        { "[{'type': 'addDynamic', 'staffNums': [1], 'bar': 2, 'position': null, 'dynamic': 'mezzo forte'}]",
          "Command 1 (addDynamic): unknown dynamic \"mezzo forte\"" },
        { "[{'type': 'addHairpin', 'staffNums': [1], 'kind': 'crescendo', 'fromBar': 5, 'fromPosition': null, 'toBar': 8, 'toPosition': null}]",
          "Add a crescendo hairpin on Flute (bars 5-8)" },
        { "[{'type': 'addHairpin', 'staffNums': [], 'kind': 'diminuendo', 'fromBar': 5, 'fromPosition': 1, 'toBar': 5, 'toPosition': 3}]",
          "Add a diminuendo hairpin on Oboe, Clarinet (bar 5)" },
        { "[{'type': 'addHairpin', 'staffNums': [1], 'kind': 'crescendo', 'fromBar': 5, 'fromPosition': 2, 'toBar': 5, 'toPosition': 1}]",
          "Command 1 (addHairpin): the end must come after the start" },
        { "[{'type': 'addHairpin', 'staffNums': [1], 'kind': 'crescendo', 'fromBar': 6, 'fromPosition': null, 'toBar': 5, 'toPosition': null}]",
          "Command 1 (addHairpin): the end must come after the start" },
    });
    // The span crosses the 3/4 bar; an end left open is the end of its bar; only "diminuendo" closes.
    const struct
    {
        const char* command;
        const char* expected;
    } spans[] = {
        { "'kind': 'crescendo', 'fromBar': 2, 'fromPosition': 1, 'toBar': 4, 'toPosition': null", "2@256+2560 to 4 crescendo" },
        { "'kind': 'diminuendo', 'fromBar': 3, 'fromPosition': null, 'toBar': 4, 'toPosition': 2", "3@0+1280 to 4 diminuendo" },
        { "'kind': 'decresc.', 'fromBar': 1, 'fromPosition': null, 'toBar': 1, 'toPosition': null", "1@0+1024 to 1 crescendo" },
        { "'kind': 'Diminuendo', 'fromBar': 1, 'fromPosition': null, 'toBar': 1, 'toPosition': 9", "1@0+1024 to 1 crescendo" },
    };
    // First case: from 256 in bar 2 there are 768 units left, then 768 for bar 3 and 1024 for bar
    // 4, together 2560. Second case: 768 for bar 3 and 2 * 256 = 512 of bar 4 make 1280. In the
    // last case position 9 lies past the bar and is brought back to its end, 1024.
    for (auto& s : spans)
    {
        // 'internal' asks for the bars to be taken as plain counts from the start of the score and
        // not as printed numbers.
        const auto c = normalised ("{'type': 'addHairpin', 'barNumbering': 'internal', 'staffNums': [1], " + juce::String (s.command) + "}");
        EXPECT_EQ (c["bar"].toString() + "@" + c["pos"].toString() + "+" + c["duration"].toString() + " to " + c["toBar"].toString() + " "
                       + c["kind"].toString(),
                   s.expected) << s.command;
        // The style is built from the kind after it was settled, so "decresc." must come out with
        // the crescendo style and not with a name the score does not have.
        EXPECT_EQ (c["styleId"].toString(), "line.staff.hairpin." + c["kind"].toString()) << s.command;
    }
}

TEST_F (NvkTexts, RehearsalMarksAndHidingAreCheckedAndDescribed)
{
    openScore (true);
    // A mark that is null, missing or blank asks for the next one in the sequence. Any other is
    // trimmed, freed of backslashes and then measured: "Coda 12345" has 10 characters and passes,
    // "Coda 123456" has 11 and does not. The number 12 is taken as text. For setHidden, repeated
    // kinds are merged, an empty or null list is refused, and missing staves and bars come from
    // the selection. Of several bad kinds the first is named.
    checkTable ({
        { "[{'type': 'addRehearsalMark', 'bar': 3, 'mark': null}]", "Add rehearsal mark at bar 3" },
        { "[{'type': 'addRehearsalMark', 'bar': 3}]", "Add rehearsal mark at bar 3" },
        { "[{'type': 'addRehearsalMark', 'bar': 3, 'mark': '   '}]", "Add rehearsal mark at bar 3" },
        { "[{'type': 'addRehearsalMark', 'bar': 3, 'mark': ' C '}]", "Add rehearsal mark \"C\" at bar 3" },
        { "[{'type': 'addRehearsalMark', 'bar': 3, 'mark': 12}]", "Add rehearsal mark \"12\" at bar 3" },
        { "[{'type': 'addRehearsalMark', 'bar': 3, 'mark': 'Coda 1\\\\2345'}]", "Add rehearsal mark \"Coda 12345\" at bar 3" },
        { "[{'type': 'addRehearsalMark', 'bar': 3, 'mark': 'Coda 123456'}]", "Command 1 (addRehearsalMark): mark is too long" },
        { "[{'type': 'addRehearsalMark', 'bar': 0, 'mark': null}]", "Command 1 (addRehearsalMark): missing bar" },
        { "[{'type': 'setHidden', 'staffNums': [1], 'fromBar': 1, 'toBar': 4, 'objectKinds': ['text', 'text', 'lines'], 'hidden': true}]",
          "Hide text, lines on Flute (bars 1-4)" },
        { "[{'type': 'setHidden', 'staffNums': [], 'fromBar': null, 'toBar': null, 'objectKinds': ['dynamics', 'all'], 'hidden': false}]",
          "Show dynamics, all on Oboe, Clarinet (bars 4-6)" },
        { "[{'type': 'setHidden', 'staffNums': [1], 'fromBar': 1, 'objectKinds': [], 'hidden': true}]",
          "Command 1 (setHidden): no objectKinds given" },
        { "[{'type': 'setHidden', 'staffNums': [1], 'fromBar': 1, 'objectKinds': null, 'hidden': true}]",
          "Command 1 (setHidden): no objectKinds given" },
        // The host's matcher knows slurs, but only the object commands send them.
        { "[{'type': 'setHidden', 'staffNums': [1], 'fromBar': 1, 'objectKinds': ['notes', 'slurs', 'Lines'], 'hidden': true}]",
          "Command 1 (setHidden): unknown object kind \"slurs\"" },
    });
    // The number 1 becomes a real true, and the repeated 'text' is sent once, with the order of
    // the kinds kept.
    EXPECT_EQ (juce::JSON::toString (normalised ("{'type': 'setHidden', 'staffNums': [1], 'fromBar': 2, 'toBar': 3, "
                                                 "'objectKinds': ['text', 'text', 'lines'], 'hidden': 1}"),
                                     true),
               "{\"type\": \"setHidden\", \"staffNums\": [1], \"fromBar\": 2, \"toBar\": 3, \"objectKinds\": [\"text\", \"lines\"], "
               "\"hidden\": true}");

    // Opened again without a selection, so the missing bars can no longer come from one.
    openScore();
    EXPECT_EQ (outcome ("[{'type': 'setHidden', 'staffNums': [2], 'objectKinds': ['all'], 'hidden': true}]"), "Hide all on Oboe (bars 1-10)")
        << "nothing selected: the whole score";
}

TEST_F (NvkTexts, TextsAndDynamicsLandInTheirStyles)
{
    openScore();
    // One batch with every kind of text and a dynamic, so that each can be found in its own style
    // afterwards. The tempo names staff 2 on purpose: that staff must stay without it.
    const auto results = run ("[{'type': 'addText', 'kind': 'tempo', 'text': 'Allegro', 'staffNums': [2], 'bar': 1, 'position': null}, "
                              "{'type': 'addText', 'kind': 'metronome', 'text': 'q = 120', 'staffNums': [], 'bar': 3, 'position': 1}, "
                              "{'type': 'addText', 'kind': 'expression', 'text': 'dolce', 'staffNums': [1, 3], 'bar': 2, 'position': null}, "
                              "{'type': 'addText', 'kind': 'technique', 'text': 'pizz.', 'staffNums': [3], 'bar': 2, 'position': 2}, "
                              "{'type': 'addText', 'kind': 'plain', 'text': 'solo', 'staffNums': [1], 'bar': 4, 'position': null}, "
                              "{'type': 'addText', 'kind': 'boxed', 'text': 'tutti', 'staffNums': [1], 'bar': 4, 'position': 3.5}, "
                              "{'type': 'addDynamic', 'staffNums': [1, 2], 'bar': 3, 'position': 2, 'dynamic': 'mf'}]");
    juce::StringArray summaries;
    for (auto& r : ov::test::elementsOf (results))
        summaries.add (hostOutcome (r));
    // System texts report just the bar. The others add the number of staves they were written to,
    // even when it is 1.
    EXPECT_EQ (summaries.joinIntoString (" | "),
               "ok: Added \"Allegro\" at bar 1. | ok: Added \"q = 120\" at bar 3. | ok: Added \"dolce\" on 2 staff/staves at bar 2. | "
               "ok: Added \"pizz.\" on 1 staff/staves at bar 2. | ok: Added \"solo\" on 1 staff/staves at bar 4. | "
               "ok: Added \"tutti\" on 1 staff/staves at bar 4. | ok: Added mf on 2 staff/staves at bar 3.");
    // The system staff holds both system texts, and position 1 has become 256.
    EXPECT_EQ (marksOn (0), "1@0 SystemTextItem text.system.tempo Allegro; 3@256 SystemTextItem text.system.metronome q = 120");
    // A dynamic is an expression text whose letters are switched to the music text character style
    // by the "\c...\" prefix; without the prefix it would be in the style of "dolce". The dump is
    // in order of position and not of writing, so the mf of bar 3 comes before the texts of bar 4
    // although it was added last. Position 3.5 is stored as 896.
    EXPECT_EQ (marksOn (1), "2@0 Text text.staff.expression dolce; 3@512 Text text.staff.expression \\ctext.character.musictext\\mf; "
                            "4@0 Text text.staff.plain solo; 4@896 Text text.staff.boxed tutti");
    // The tempo that named this staff is absent; the mf is all it received.
    EXPECT_EQ (marksOn (2), "3@512 Text text.staff.expression \\ctext.character.musictext\\mf");
    EXPECT_EQ (marksOn (3), "2@0 Text text.staff.expression dolce; 2@512 Text text.staff.technique pizz.");
}

TEST_F (NvkTexts, HairpinsAreLinesEndingWhereTheyWereAsked)
{
    openScore();
    // The end is left open, so the line must reach the end of bar 4: 768 + 768 + 1024 = 2560 units
    // from its start.
    EXPECT_EQ (runOne ("{'type': 'addHairpin', 'staffNums': [1, 2], 'kind': 'crescendo', 'fromBar': 2, 'fromPosition': 1, 'toBar': 4, "
                       "'toPosition': null}"),
               "Added a crescendo hairpin on 2 staff/staves from bar 2.");
    // Start and end lie in the same bar, so the length is simply the end position, 2 * 256 = 512.
    EXPECT_EQ (runOne ("{'type': 'addHairpin', 'staffNums': [3], 'kind': 'diminuendo', 'fromBar': 3, 'fromPosition': null, 'toBar': 3, "
                       "'toPosition': 2}"),
               "Added a diminuendo hairpin on 1 staff/staves from bar 3.");
    // Each staff gets a line of its own, with the same start and length.
    for (int staff : { 1, 2 })
        EXPECT_EQ (marksOn (staff), "2@256 CrescendoLine line.staff.hairpin.crescendo+2560") << staff;
    EXPECT_EQ (marksOn (3), "3@0 DiminuendoLine line.staff.hairpin.diminuendo+512");
    // The crescendo closes where bar 4 ends, across the short bar 3.
    EXPECT_EQ (readBack ("[1, 3]"), "1:2@256 line line.staff.hairpin.crescendo ->5@0; 3:3@0 line line.staff.hairpin.diminuendo ->3@512");
}

TEST_F (NvkTexts, RehearsalMarksContinueTheSequence)
{
    // Bars 1 and 9 belong to the running sequence; "Trio" in bar 7 is marked as not consecutive
    // and keeps its text.
    auto score = scoreWith (10, { "Flute" }, { "" },
                            "{'bar': 1, 'type': 'RehearsalMark', 'text': 'A'}, {'bar': 9, 'type': 'RehearsalMark', 'text': 'B'}, "
                            "{'bar': 7, 'type': 'RehearsalMark', 'text': 'Trio', 'consecutive': false}");
    open (score);
    // The blank mark in bar 10 counts as none given and joins the sequence, while "12" is a text
    // of its own. The marks are added out of bar order on purpose, since letters have to follow
    // the place in the score and not the order of adding.
    const auto results = run ("[{'type': 'addRehearsalMark', 'bar': 5, 'mark': null}, {'type': 'addRehearsalMark', 'bar': 10, 'mark': '  '}, "
                              "{'type': 'addRehearsalMark', 'bar': 3, 'mark': '12'}]");
    juce::StringArray summaries;
    for (auto& r : ov::test::elementsOf (results))
        summaries.add (hostOutcome (r));
    EXPECT_EQ (summaries.joinIntoString (" | "),
               "ok: Added a rehearsal mark at bar 5. | ok: Added a rehearsal mark at bar 10. | ok: Added a rehearsal mark at bar 3.");
    // The mark added at bar 5 moves the one at bar 9 on; marks with their own text stay out of the sequence.
    EXPECT_EQ (readBack ("[]"), "0:1@0 rehearsalMark A; 0:3@0 rehearsalMark 12; 0:5@0 rehearsalMark B; 0:7@0 rehearsalMark Trio; "
                                "0:9@0 rehearsalMark C; 0:10@0 rehearsalMark D");
    // Index 1 is the mark in bar 3, as the dump is sorted by bar. The false flag is what keeps
    // "12" out of the count, so bar 5 gets B and not C.
    EXPECT_EQ (juce::JSON::toString (dump()["system"][1], true),
               "{\"bar\": 3, \"type\": \"RehearsalMark\", \"position\": 0, \"text\": \"12\", \"consecutive\": false}");

    // After Z the sequence goes on with two letters.
    juce::StringArray marks;
    // The '?' must not show up again: the letter of a consecutive mark comes from its place in the
    // sequence, not from the stored text.
    for (int bar = 1; bar <= 26; ++bar)
        marks.add ("{'bar': " + juce::String (bar) + ", 'type': 'RehearsalMark', 'text': '?'}");
    open (scoreWith (30, { "Flute" }, { "" }, marks.joinIntoString (", ")));
    // Bars 1 to 26 use up A to Z, so this is the 27th mark, AA, and the one in bar 30 the 28th,
    // AB. The empty bars between them do not count.
    runOne ("{'type': 'addRehearsalMark', 'bar': 28, 'mark': null}");
    runOne ("{'type': 'addRehearsalMark', 'bar': 30, 'mark': null}");
    const auto all = readBack ("[]");
    // Only the two ends of the list are compared, which covers the start of the alphabet and the
    // step past Z.
    EXPECT_TRUE (all.startsWith ("0:1@0 rehearsalMark A; 0:2@0 rehearsalMark B;")) << all;
    EXPECT_TRUE (all.endsWith ("0:26@0 rehearsalMark Z; 0:28@0 rehearsalMark AA; 0:30@0 rehearsalMark AB")) << all;
}

TEST_F (NvkTexts, EachKindHidesItsObjectsAndShowingUndoesIt)
{
    // Bar 2 of the flute holds one object of every sort, a rest between its two notes.
    const auto objects = juce::String (
        "{'bar': 2, 'type': 'NoteRest', 'position': 0, 'duration': 256, 'notes': [{'pitch': 72, 'tied': true}]}, "
        "{'bar': 2, 'type': 'NoteRest', 'position': 512, 'duration': 512, 'notes': [{'pitch': 72}]}, "
        "{'bar': 2, 'type': 'Text', 'position': 0, 'text': 'dolce', 'styleId': 'text.staff.expression'}, "
        "{'bar': 2, 'type': 'Text', 'position': 256, 'text': 'solo', 'styleId': 'text.staff.technique'}, "
        "{'bar': 2, 'type': 'CrescendoLine', 'position': 0, 'duration': 512, 'styleId': 'line.staff.hairpin.crescendo'}, "
        "{'bar': 2, 'type': 'DiminuendoLine', 'position': 512, 'duration': 256, 'styleId': 'line.staff.hairpin.diminuendo'}, "
        "{'bar': 2, 'type': 'Slur', 'position': 0, 'duration': 768, 'styleId': 'line.staff.slur.up'}, "
        "{'bar': 2, 'type': 'SymbolItem', 'position': 0, 'index': 32}, "
        "{'bar': 2, 'type': 'LyricItem', 'position': 0, 'text': 'la', 'duration': 256, 'syllableType': 1}");
    // Lists what is hidden on the flute as sorted short names, read from a new dump at each call
    // so that it can be used again after every command.
    const auto hiddenOnes = [this]
    {
        juce::StringArray hidden;
        const auto score = dump();
        // What follows the last backslash is taken as the text, which turns the prefixed dynamic
        // into "Text:mf". Notes and rests have no text and are told apart by position: 0 and 512
        // are the notes, 256 the rest.
        for (auto& o : ov::test::elementsOf (score["staves"][0]["objects"]))
            if ((bool) o["hidden"])
                hidden.add (o["type"].toString() + (o.hasProperty ("text") ? ":" + o["text"].toString().fromLastOccurrenceOf ("\\", false, false)
                                                                             : o["type"] == "NoteRest" ? "@" + o["position"].toString() : ""));
        // Sorted so that the expected strings do not depend on the order of the objects in the
        // dump.
        hidden.sort (false);
        return hidden.joinIntoString (" ");
    };
    // The last kinds are never sent by setHidden itself; the object commands reach the same matcher.
    const struct
    {
        // True sends the command through the kit, false hands it straight to the host. The kit
        // would refuse kinds such as 'rests' or 'slurs', so those rows can be tested only the
        // second way.
        bool viaKit;
        const char* kinds;
        // The number counts objects, not matches: 'lines' covers both hairpins and the slur, and
        // adding 'hairpins' still gives 3 and not 5. 'dynamics' takes the expression text "dolce"
        // as well as the mf, because both have the expression style; 'text' is left with the
        // technique text.
        const char* summary;
        const char* hidden;
    } cases[] = {
        { true, "['dynamics']", "Hid 2 object(s) in bars 2-2.", "Text:dolce Text:mf" },
        { true, "['text']", "Hid 1 object(s) in bars 2-2.", "Text:solo" },
        { true, "['hairpins']", "Hid 2 object(s) in bars 2-2.", "CrescendoLine DiminuendoLine" },
        { true, "['lines', 'hairpins']", "Hid 3 object(s) in bars 2-2.", "CrescendoLine DiminuendoLine Slur" },
        { true, "['symbols']", "Hid 1 object(s) in bars 2-2.", "SymbolItem" },
        { true, "['notes']", "Hid 3 object(s) in bars 2-2.", "NoteRest@0 NoteRest@256 NoteRest@512" },
        // Everything but the lyric, each object once.
        { true, "['all', 'notes', 'text']", "Hid 10 object(s) in bars 2-2.",
          "CrescendoLine DiminuendoLine NoteRest@0 NoteRest@256 NoteRest@512 Slur SymbolItem Text:dolce Text:mf Text:solo" },
        { false, "['rests']", "Hid 1 object(s) in bars 2-2.", "NoteRest@256" },
        { false, "['tiedNotes']", "Hid 1 object(s) in bars 2-2.", "NoteRest@0" },
        { false, "['crescendos', 'slurs']", "Hid 2 object(s) in bars 2-2.", "CrescendoLine Slur" },
        { false, "['diminuendos']", "Hid 1 object(s) in bars 2-2.", "DiminuendoLine" },
        { false, "['lyrics']", "Hid 1 object(s) in bars 2-2.", "LyricItem:la" },
    };
    for (auto& c : cases)
    {
        // A fresh score for each case, as objects hidden by the one before would otherwise appear
        // in the list.
        open (scoreWith (4, { "Flute", "Oboe" }, { objects, "" }));
        // The dynamic comes the way the assistant writes one: expression text in the dynamics' character style.
        runOne ("{'type': 'addDynamic', 'staffNums': [1], 'bar': 2, 'position': 3, 'dynamic': 'mf'}");
        // Both staves are named although the Oboe has nothing of its own in bar 2. The expected
        // counts therefore also show that its empty bar adds nothing.
        const auto command = "{'type': 'setHidden', 'staffNums': [1, 2], 'fromBar': 2, 'toBar': 2, 'objectKinds': " + juce::String (c.kinds)
                             + ", 'hidden': true}";
        // Both ways must end in the same wording, so a single summary column serves the two.
        EXPECT_EQ (c.viaKit ? runOne (command) : hostResult (command)["summary"].toString(), c.summary) << c.kinds;
        EXPECT_EQ (hiddenOnes(), c.hidden) << c.kinds;
    }
    // Still the score of the last case, where the lyric alone is hidden. The ten other objects are
    // already visible and are counted all the same: the number tells how many objects matched, not
    // how many changed.
    EXPECT_EQ (runOne ("{'type': 'setHidden', 'staffNums': [1], 'fromBar': 1, 'toBar': 3, 'objectKinds': ['all'], 'hidden': false}"),
               "Showed 10 object(s) in bars 1-3.") << "a whole-bar rest is no note-rest of the range";
    EXPECT_EQ (hiddenOnes(), "LyricItem:la") << "showing everything leaves the lyric as it was";
    // Finding nothing is no error; the command succeeds with a count of 0.
    EXPECT_EQ (runOne ("{'type': 'setHidden', 'staffNums': [2], 'fromBar': 1, 'toBar': 4, 'objectKinds': ['symbols'], 'hidden': false}"),
               "Showed 0 object(s) in bars 1-4.");
}

TEST_F (NvkTexts, TheHostRefusesBarsAndStavesTheScoreNoLongerHas)
{
    openScore();
    // These go to the host in the form the kit sends, leaving out fields it can do without. Bar 3
    // is 768 long, so 800, 1000 and 768 itself are all outside. Staves that do not exist are
    // skipped as long as one is left: [4, 2] writes to staff 2, [4, 0] fails. setHidden is
    // different, as an unknown staff just gives 0 objects. Without toBar it covers fromBar alone,
    // and without 'hidden' it hides.
    const std::pair<const char*, const char*> cases[] = {
        { "{'type': 'addText', 'system': true, 'styleId': 'text.system.tempo', 'text': 'Lento', 'bar': 11}",
          "failed: Bar 11 is out of range (score has 10 bars)." },
        { "{'type': 'addText', 'styleId': 'text.staff.plain', 'text': 'solo', 'staffNums': [4, 0], 'bar': 1}",
          "failed: No valid staff for the text." },
        { "{'type': 'addText', 'styleId': 'text.staff.plain', 'text': 'solo', 'staffNums': [4, 2], 'bar': 1}",
          "ok: Added \"solo\" on 1 staff/staves at bar 1." },
        { "{'type': 'addDynamic', 'dynamic': 'pp', 'staffNums': [7], 'bar': 1}", "failed: No valid staff for the dynamic." },
        { "{'type': 'addDynamic', 'dynamic': 'pp', 'staffNums': [1], 'bar': 0}", "failed: Bar 0 is out of range (score has 10 bars)." },
        { "{'type': 'addHairpin', 'staffNums': [5], 'bar': 1}", "failed: No valid staff for the hairpin." },
        { "{'type': 'addHairpin', 'staffNums': [1], 'bar': 12}", "failed: Bar 12 is out of range (score has 10 bars)." },
        // A position the bar no longer has, as bars deleted earlier in a batch leave it, adds nothing and says so.
        { "{'type': 'addText', 'system': true, 'styleId': 'text.system.tempo', 'text': 'Lento', 'bar': 3, 'pos': 800}",
          "failed: Position 800 is outside bar 3." },
        { "{'type': 'addText', 'styleId': 'text.staff.plain', 'text': 'solo', 'staffNums': [1], 'bar': 3, 'pos': 1000}",
          "failed: Nothing was added: the position is outside bar 3." },
        { "{'type': 'addHairpin', 'staffNums': [1, 2], 'bar': 3, 'pos': 768}", "failed: Nothing was added: the position is outside bar 3." },
        { "{'type': 'addRehearsalMark', 'bar': 11}", "failed: Bar 11 is out of range (score has 10 bars)." },
        { "{'type': 'setHidden', 'staffNums': [1], 'fromBar': 9, 'toBar': 11, 'objectKinds': ['all']}",
          "failed: Bars 9-11 are out of range (score has 10 bars)." },
        { "{'type': 'setHidden', 'staffNums': [8], 'fromBar': 1, 'objectKinds': ['all']}", "ok: Hid 0 object(s) in bars 1-1." },
    };
    // The score is not opened again between the rows, so whatever a refused command had written
    // would still be there for the checks below.
    for (auto [command, expected] : cases)
        EXPECT_EQ (hostOutcome (hostResult (command)), expected) << command;
    EXPECT_EQ (marksOn (2), "1@0 Text text.staff.plain solo") << "nothing else reached the score";
    // Covers the refused tempo texts and the refused rehearsal mark, which would all have landed
    // on the system staff.
    EXPECT_EQ (marksOn (0), "");
}

// Needs no fixture, because the schemas are built from the command table and not from an open
// score.
TEST (NvkTextSchemas, KindsAreEnumsAndPositionsMayBeNull)
{
    // Returns one property of a command's schema as single-line JSON. The command must be in the
    // table, since the result of the search is dereferenced directly.
    const auto property = [] (const char* command, const char* name)
    { return juce::JSON::toString (nvk::commandSchema (*nvk::findCommandSpec (command))["properties"][name], true); };
    // The whole property is compared, so a changed description or a new kind has to be entered
    // here too. The order of the enum counts as well.
    EXPECT_EQ (property ("addText", "kind"),
               "{\"type\": \"string\", \"description\": \"tempo (Allegro), metronome (q = 120), expression (dolce, cresc.), technique "
               "(pizz., con sord.), plain, boxed.\", \"enum\": [\"tempo\", \"metronome\", \"expression\", \"technique\", \"plain\", \"boxed\"]}");
    // The list of types is what lets the model send null for an open end, which the kit then turns
    // into the end of toBar.
    EXPECT_EQ (property ("addHairpin", "toPosition"),
               "{\"type\": [\"number\", \"null\"], \"description\": \"Quarter notes from the start of toBar where it ends. null = at the "
               "end of toBar.\"}");
    // For an array the enum belongs to the items. Kinds that reach the host by other commands,
    // such as 'slurs' and 'rests', must not be offered here, as the kit would refuse them.
    EXPECT_EQ (property ("setHidden", "objectKinds"),
               "{\"type\": \"array\", \"description\": \"What to hide or show.\", \"items\": {\"type\": \"string\", \"enum\": "
               "[\"notes\", \"dynamics\", \"text\", \"hairpins\", \"lines\", \"symbols\", \"all\"]}}");
    // Just the type is looked for, so the description of the mark can change without touching this
    // test.
    EXPECT_EQ (property ("addRehearsalMark", "mark")
                   .contains ("\"type\": [\"string\", \"null\"]"), true);
    // The count alone is checked: adding or dropping a dynamic needs a new number here, while a
    // changed name would go unnoticed.
    EXPECT_EQ (nvk::commandSchema (*nvk::findCommandSpec ("addDynamic"))["properties"]["dynamic"]["enum"].size(), 17);
}
