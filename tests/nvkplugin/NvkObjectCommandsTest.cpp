// Objects chosen by kind in a range of bars: the kit's checks and texts, and what the host deletes,
// selects and moves on the staves, never touching the system staff's marks.
#include "JsonShape.h"
#include "NvkCommandFixture.h"

#include "products/nvk/commands/CommandTable.h"
#include "products/nvk/commands/ObjectCommands.h"
#include "products/nvk/commands/ToolSchemas.h"

namespace
{
using namespace nvk::test;

class NvkObjects : public NvkCommands
{
protected:
    /** Flute and Oboe over four bars. The flute holds a tied note and an untied one, expression and
        technique text, both hairpins, a slur, a trill, a symbol and a lyric; the oboe a dynamic and a
        hairpin; a tempo mark and a rehearsal mark stand over the system. */
    void openScore()
    {
        open (scoreWith (4, { "Flute", "Oboe" },
                         { "{'bar': 1, 'type': 'NoteRest', 'position': 0, 'duration': 256, 'notes': [{'pitch': 72, 'tied': true}]},"
                           "{'bar': 1, 'type': 'NoteRest', 'position': 256, 'duration': 256, 'notes': [{'pitch': 72}]},"
                           "{'bar': 1, 'type': 'Text', 'position': 0, 'text': 'mf', 'styleId': 'text.staff.expression'},"
                           "{'bar': 1, 'type': 'Text', 'position': 256, 'text': 'dolce', 'styleId': 'text.staff.technique'},"
                           "{'bar': 1, 'type': 'CrescendoLine', 'position': 0, 'duration': 512, 'styleId': 'line.staff.hairpin.crescendo'},"
                           "{'bar': 2, 'type': 'DiminuendoLine', 'position': 0, 'duration': 512, 'styleId': 'line.staff.hairpin.diminuendo'},"
                           "{'bar': 2, 'type': 'Slur', 'position': 512, 'duration': 1024, 'styleId': 'line.staff.slur.up'},"
                           "{'bar': 3, 'type': 'Trill', 'position': 0, 'duration': 512, 'styleId': 'line.staff.trill'},"
                           "{'bar': 3, 'type': 'SymbolItem', 'position': 0, 'index': 2},"
                           "{'bar': 3, 'type': 'LyricItem', 'position': 0, 'duration': 256, 'text': 'la'}",
                           "{'bar': 1, 'type': 'Text', 'position': 0, 'text': 'p', 'styleId': 'text.staff.expression'},"
                           "{'bar': 4, 'type': 'CrescendoLine', 'position': 0, 'duration': 256, 'styleId': 'line.staff.hairpin.crescendo'}" },
                         "{'bar': 1, 'type': 'SystemTextItem', 'position': 0, 'text': 'Allegro', 'styleId': 'text.system.tempo'},"
                         "{'bar': 2, 'type': 'RehearsalMark', 'text': 'A'}"));
    }

    /** One object of the dump: its bar, and its text, "note", "rest" or type. */
    static juce::String label (const juce::var& o)
    {
        const auto type = o["type"].toString();
        const auto what = o.hasProperty ("text") ? o["text"].toString()
                          : type == "NoteRest"   ? juce::String (o["notes"].size() > 0 ? "note" : "rest")
                                                 : type;
        return o["bar"].toString() + ":" + what;
    }

    /** Every object of a staff (0: the system staff) in the host's order, from the score dump. */
    juce::String objectsOn (int staff) const
    {
        const auto score = dump();
        const auto objects = staff == 0 ? score["system"] : ov::test::elementAt (score["staves"], staff - 1)["objects"];
        juce::StringArray found;
        for (auto& o : ov::test::elementsOf (objects))
            found.add (label (o));
        return found.joinIntoString (" ");
    }

    /** The selected objects, from the dump's selection items. */
    juce::String selected() const
    {
        const auto score = dump();
        juce::StringArray found;
        if (auto* items = score["selection"]["items"].getArray())
            for (auto& item : *items)
            {
                juce::Array<juce::var> inBar;
                for (auto& o : ov::test::elementsOf (score["staves"][(int) item["staff"] - 1]["objects"]))
                    if (o["bar"] == item["bar"])
                        inBar.add (o);
                const auto index = (int) item["index"];
                found.add (juce::String ((int) item["staff"]) + "/" + (juce::isPositiveAndBelow (index, inBar.size()) ? label (inBar[index]) : "?"));
            }
        return found.joinIntoString (" ");
    }

    /** The offsets of the objects of a type on a staff: "bar:dx,dy" and, for lines, ";rhDx,rhDy". */
    juce::String offsetsOf (int staff, const juce::String& type) const
    {
        juce::StringArray found;
        const auto score = dump();
        for (auto& o : ov::test::elementsOf (ov::test::elementAt (score["staves"], staff - 1)["objects"]))
            if (o["type"] == type)
            {
                auto text = o["bar"].toString() + ":" + juce::String ((int) o["dx"]) + "," + juce::String ((int) o["dy"]);
                if (type != "Text")
                    text << ";" << (int) o["rhDx"] << "," << (int) o["rhDy"];
                found.add (text);
            }
        return found.joinIntoString (" ");
    }

    juce::String hostOutcome (const juce::String& command)
    {
        const auto result = hostResult (command);
        return (bool) result["success"] ? "ok: " + result["summary"].toString() : "failed: " + result["error"].toString();
    }
};

const juce::String wholeFlute = "'barNumbering': 'internal', 'staffNums': [1], 'fromBar': 1, 'toBar': 4, ";
} // namespace

TEST_F (NvkObjects, ObjectCommandsAreCheckedAndDescribed)
{
    openScore();
    checkTable ({
        { "[{'type': 'deleteObjects', 'staffNums': [1], 'fromBar': 1, 'toBar': 4, 'objectKinds': ['dynamics', 'hairpins']}]",
          "Delete dynamics, hairpins on Flute (bars 1-4)" },
        { "[{'type': 'deleteObjects', 'staffNums': [1, 2], 'fromBar': 2, 'toBar': null, 'objectKinds': ['all', 'all']}]",
          "Delete all on Flute, Oboe (bar 2)" },
        { "[{'type': 'deleteObjects', 'staffNums': [1], 'fromBar': 1, 'objectKinds': []}]", "Command 1 (deleteObjects): no objectKinds given" },
        { "[{'type': 'deleteObjects', 'staffNums': [1], 'fromBar': 1, 'objectKinds': null}]", "Command 1 (deleteObjects): no objectKinds given" },
        { "[{'type': 'deleteObjects', 'staffNums': [1], 'fromBar': 1, 'objectKinds': ['notes']}]",
          "Command 1 (deleteObjects): unknown object kind \"notes\"" },
        { "[{'type': 'deleteObjects', 'staffNums': [], 'fromBar': 1, 'objectKinds': ['text']}]",
          "Command 1 (deleteObjects): no staves given and nothing is selected; list staffNums explicitly (every staffNum in staffList "
          "for the whole score)" },
        { "[{'type': 'deleteObjects', 'staffNums': [1], 'fromBar': 5, 'objectKinds': ['text']}]",
          "Command 1 (deleteObjects): printed bar 5 does not exist in the score (see printedBarRuns)" },
        { "[{'type': 'selectObjects', 'staffNums': [1], 'fromBar': null, 'toBar': null, 'kinds': ['slurs', 'slurs', 'lines']}]",
          "Select slurs, lines on Flute (bars 1-4)" },
        { "[{'type': 'selectObjects', 'staffNums': [1], 'fromBar': 1, 'kinds': ['TiedNotes']}]",
          "Command 1 (selectObjects): unknown object kind \"TiedNotes\"" },
        { "[{'type': 'selectObjects', 'staffNums': [1], 'fromBar': 1, 'kinds': 'notes'}]", "Command 1 (selectObjects): no kinds given" },
        { "[{'type': 'selectObjects', 'staffNums': [1], 'fromBar': 1, 'kinds': ['tiedNotes']}, {'type': 'runSibeliusCommand', 'commandId': 'flip'}]",
          "Select tiedNotes on Flute (bar 1); Run Sibelius command: Flip stems, ties or slurs of the selected notes" },
        { "[{'type': 'moveObjects', 'staffNums': [1], 'fromBar': 1, 'toBar': 8, 'kinds': ['crescendos', 'diminuendos'], 'part': 'end', "
          "'mode': 'fromDefault', 'dx': -2, 'dy': 0}]",
          "Command 1 (moveObjects): printed bar 8 does not exist in the score (see printedBarRuns)" },
        { "[{'type': 'moveObjects', 'staffNums': [1], 'fromBar': 1, 'toBar': 4, 'kinds': ['crescendos', 'diminuendos'], 'part': 'end', "
          "'mode': 'fromDefault', 'dx': -2, 'dy': 0}]",
          "Move the end of crescendos, diminuendos 2 spaces left from the default position on Flute (bars 1-4)" },
        { "[{'type': 'moveObjects', 'staffNums': [2], 'fromBar': 1, 'kinds': ['slurs'], 'part': 'start', 'mode': 'fromCurrent', "
          "'dx': 1.5, 'dy': 0.25}]",
          "Move the start of slurs 1.5 spaces right and 0.25 spaces up further on Oboe (bar 1)" },
        { "[{'type': 'moveObjects', 'staffNums': [1], 'fromBar': 1, 'kinds': ['dynamics'], 'part': 'whole', 'mode': 'fromDefault', "
          "'dx': 0, 'dy': -3}]",
          "Move dynamics 3 spaces down from the default position on Flute (bar 1)" },
        { "[{'type': 'moveObjects', 'staffNums': [1], 'fromBar': 1, 'kinds': ['dynamics'], 'part': 'whole', 'mode': 'fromDefault', "
          "'dx': 0.01, 'dy': 0}]",
          "Move dynamics back to the default position on Flute (bar 1)" },
        { "[{'type': 'moveObjects', 'staffNums': [1], 'fromBar': 1, 'kinds': ['text'], 'part': 'whole', 'mode': 'fromDefault', "
          "'dx': 100, 'dy': -100}]",
          "Move text 100 spaces right and 100 spaces down from the default position on Flute (bar 1)" },
        { "[{'type': 'moveObjects', 'staffNums': [1], 'fromBar': 1, 'kinds': ['text'], 'part': 'whole', 'mode': 'fromDefault', "
          "'dx': 100.5, 'dy': 0}]",
          "Command 1 (moveObjects): offsets are limited to 100 spaces" },
        { "[{'type': 'moveObjects', 'staffNums': [1], 'fromBar': 1, 'kinds': ['text'], 'part': 'whole', 'mode': 'fromDefault', "
          "'dx': 0, 'dy': -101}]",
          "Command 1 (moveObjects): offsets are limited to 100 spaces" },
        { "[{'type': 'moveObjects', 'staffNums': [1], 'fromBar': 1, 'kinds': ['text'], 'part': 'whole', 'mode': 'fromCurrent', "
          "'dx': 0, 'dy': 0}]",
          "Command 1 (moveObjects): dx and dy are both 0" },
        { "[{'type': 'moveObjects', 'staffNums': [1], 'fromBar': 1, 'kinds': ['text'], 'part': 'whole', 'mode': 'fromCurrent', "
          "'dx': '3', 'dy': null}]",
          "Command 1 (moveObjects): dx and dy are both 0" },
        { "[{'type': 'moveObjects', 'staffNums': [1], 'fromBar': 1, 'kinds': ['notes'], 'part': 'whole', 'mode': 'fromDefault', "
          "'dx': 1, 'dy': 0}]",
          "Command 1 (moveObjects): unknown object kind \"notes\"" },
        { "[{'type': 'moveObjects', 'staffNums': [1], 'fromBar': 1, 'kinds': ['text'], 'part': 'middle', 'mode': 'fromDefault', "
          "'dx': 1, 'dy': 0}]",
          "Command 1 (moveObjects): unknown part \"middle\"" },
        { "[{'type': 'moveObjects', 'staffNums': [1], 'fromBar': 1, 'kinds': ['text'], 'part': 'whole', 'mode': 'again', "
          "'dx': 1, 'dy': 0}]",
          "Command 1 (moveObjects): unknown mode \"again\"" },
    });

    const struct
    {
        const char* offsets;
        const char* stored;
    } offsets[] = {
        { "'dx': -2, 'dy': 0.01", "-64,0" }, { "'dx': 0.015625, 'dy': -0.015625", "1,-1" }, { "'dx': 100, 'dy': -3.3", "3200,-106" },
    };
    for (auto& c : offsets)
    {
        const auto command = normalised ("{'type': 'moveObjects', 'staffNums': [1], 'fromBar': 1, 'kinds': ['slurs', 'lines', 'slurs'], "
                                         "'part': 'whole', 'mode': 'fromCurrent', "
                                         + juce::String (c.offsets) + "}");
        EXPECT_EQ (command["dx"].toString() + "," + command["dy"].toString(), c.stored) << c.offsets;
        EXPECT_EQ (juce::JSON::toString (command["kinds"], true), "[\"slurs\", \"lines\"]");
    }
}

TEST_F (NvkObjects, DeletingByKindLeavesNotesLyricsAndTheSystemStaffAlone)
{
    const juce::String flute = "1:note 1:mf 1:CrescendoLine 1:note 1:dolce 1:rest 2:BarRest 2:DiminuendoLine 2:Slur 3:BarRest 3:Trill "
                               "3:SymbolItem 3:la 4:BarRest";
    const juce::String oboe = "1:BarRest 1:p 2:BarRest 3:BarRest 4:BarRest 4:CrescendoLine";
    const struct
    {
        const char* command;
        const char* summary;
        const char* flute;
        const char* oboe;
    } cases[] = {
        { "'staffNums': [1, 2], 'fromBar': 1, 'toBar': 4, 'objectKinds': ['all']", "Deleted 9 object(s) on 2 staves (Flute, Oboe) in bars 1-4.",
          "1:note 1:note 1:rest 2:BarRest 3:BarRest 3:la 4:BarRest", "1:BarRest 2:BarRest 3:BarRest 4:BarRest" },
        { "'staffNums': [2, 1], 'fromBar': 1, 'toBar': 1, 'objectKinds': ['dynamics']", "Deleted 2 object(s) on 2 staves (Oboe, Flute) in bars 1-1.",
          "1:note 1:CrescendoLine 1:note 1:dolce 1:rest 2:BarRest 2:DiminuendoLine 2:Slur 3:BarRest 3:Trill 3:SymbolItem 3:la 4:BarRest",
          "1:BarRest 2:BarRest 3:BarRest 4:BarRest 4:CrescendoLine" },
        { "'staffNums': [1], 'fromBar': 2, 'toBar': 3, 'objectKinds': ['lines', 'hairpins']", "Deleted 3 object(s) on 1 staff (Flute) in bars 2-3.",
          "1:note 1:mf 1:CrescendoLine 1:note 1:dolce 1:rest 2:BarRest 3:BarRest 3:SymbolItem 3:la 4:BarRest", oboe.toRawUTF8() },
        { "'staffNums': [1], 'fromBar': 1, 'toBar': 4, 'objectKinds': ['text', 'symbols']", "Deleted 2 object(s) on 1 staff (Flute) in bars 1-4.",
          "1:note 1:mf 1:CrescendoLine 1:note 1:rest 2:BarRest 2:DiminuendoLine 2:Slur 3:BarRest 3:Trill 3:la 4:BarRest", oboe.toRawUTF8() },
        { "'staffNums': [2], 'fromBar': 2, 'toBar': 3, 'objectKinds': ['all']", "Deleted 0 object(s) in bars 2-3.", flute.toRawUTF8(), oboe.toRawUTF8() },
    };
    for (auto& c : cases)
    {
        openScore();
        ASSERT_EQ (objectsOn (1), flute);
        ASSERT_EQ (objectsOn (2), oboe);
        EXPECT_EQ (runOne ("{'type': 'deleteObjects', 'barNumbering': 'internal', " + juce::String (c.command) + "}"), c.summary);
        EXPECT_EQ (objectsOn (1), c.flute) << c.command;
        EXPECT_EQ (objectsOn (2), c.oboe) << c.command;
        EXPECT_EQ (objectsOn (0), "1:Allegro 2:A") << c.command;
    }
}

TEST_F (NvkObjects, SelectingByKindReplacesTheSelection)
{
    const struct
    {
        const char* command;
        const char* summary;
        const char* selection;
    } cases[] = {
        { "'staffNums': [1], 'fromBar': 1, 'toBar': 1, 'kinds': ['notes']", "Selected 3 object(s) on 1 staff (Flute) in bars 1-1.",
          "1/1:note 1/1:note 1/1:rest" },
        { "'staffNums': [1], 'fromBar': 1, 'toBar': 4, 'kinds': ['rests']", "Selected 1 object(s) on 1 staff (Flute) in bars 1-4.", "1/1:rest" },
        { "'staffNums': [1], 'fromBar': 1, 'toBar': 4, 'kinds': ['tiedNotes']", "Selected 1 object(s) on 1 staff (Flute) in bars 1-4.", "1/1:note" },
        { "'staffNums': [2, 1], 'fromBar': 1, 'toBar': 4, 'kinds': ['crescendos']",
          "Selected 2 object(s) on 2 staves (Oboe, Flute) in bars 1-4.", "2/4:CrescendoLine 1/1:CrescendoLine" },
        { "'staffNums': [1], 'fromBar': 1, 'toBar': 4, 'kinds': ['slurs', 'lines']", "Selected 4 object(s) on 1 staff (Flute) in bars 1-4.",
          "1/1:CrescendoLine 1/2:DiminuendoLine 1/2:Slur 1/3:Trill" },
        { "'staffNums': [1, 2], 'fromBar': 1, 'toBar': 4, 'kinds': ['dynamics', 'lyrics', 'symbols']",
          "Selected 4 object(s) on 2 staves (Flute, Oboe) in bars 1-4.", "1/1:mf 1/3:SymbolItem 1/3:la 2/1:p" },
        { "'staffNums': [2], 'fromBar': 2, 'toBar': 3, 'kinds': ['text', 'hairpins']", "Selected 0 object(s) in bars 2-3.", "" },
    };
    for (auto& c : cases)
    {
        openScore();
        runOne ("{'type': 'selectPassage', 'barNumbering': 'internal', 'staffNums': [1, 2], 'fromBar': 1, 'toBar': 2}");
        EXPECT_EQ (runOne ("{'type': 'selectObjects', 'barNumbering': 'internal', " + juce::String (c.command) + "}"), c.summary);
        EXPECT_EQ (selected(), c.selection) << c.command;
        EXPECT_FALSE (dump()["selection"].hasProperty ("staves")) << "the passage is gone: " << c.command;
    }
}

TEST_F (NvkObjects, MovingSetsOrAddsTheOffsetsOfTheChosenEnds)
{
    openScore();
    const struct
    {
        const char* command;
        const char* summary;
        const char* hairpins;
        const char* texts;
    } steps[] = {
        { "'kinds': ['hairpins', 'dynamics'], 'part': 'whole', 'mode': 'fromDefault', 'dx': 1, 'dy': -2",
          "Moved 3 object(s) on 1 staff (Flute) in bars 1-4.", "1:32,-64;32,-64 2:32,-64;32,-64", "1:32,-64 1:0,0" },
        { "'kinds': ['hairpins', 'dynamics'], 'part': 'whole', 'mode': 'fromDefault', 'dx': 1, 'dy': -2",
          "Moved 3 object(s) on 1 staff (Flute) in bars 1-4.", "1:32,-64;32,-64 2:32,-64;32,-64", "1:32,-64 1:0,0" },
        { "'kinds': ['crescendos'], 'part': 'end', 'mode': 'fromCurrent', 'dx': -0.5, 'dy': 0",
          "Moved 1 object(s) on 1 staff (Flute) in bars 1-4.", "1:32,-64;16,-64 2:32,-64;32,-64", "1:32,-64 1:0,0" },
        { "'kinds': ['diminuendos', 'text'], 'part': 'start', 'mode': 'fromCurrent', 'dx': 0, 'dy': 1",
          "Moved 2 object(s) on 1 staff (Flute) in bars 1-4.", "1:32,-64;16,-64 2:32,-32;32,-64", "1:32,-64 1:0,32" },
        { "'kinds': ['hairpins', 'text', 'dynamics'], 'part': 'whole', 'mode': 'fromDefault', 'dx': 0, 'dy': 0",
          "Moved 4 object(s) on 1 staff (Flute) in bars 1-4.", "1:0,0;0,0 2:0,0;0,0", "1:0,0 1:0,0" },
    };
    for (auto& s : steps)
    {
        EXPECT_EQ (runOne ("{'type': 'moveObjects', " + wholeFlute + s.command + "}"), s.summary) << s.command;
        EXPECT_EQ (offsetsOf (1, "CrescendoLine") + " " + offsetsOf (1, "DiminuendoLine"), s.hairpins) << s.command;
        EXPECT_EQ (offsetsOf (1, "Text"), s.texts) << s.command;
    }
}

TEST_F (NvkObjects, TheHostChecksBarsAndSkipsLostStaves)
{
    openScore();
    const std::pair<const char*, const char*> cases[] = {
        { "{'type': 'moveObjects', 'staffNums': [1], 'fromBar': 1, 'toBar': 4, 'kinds': ['dynamics'], 'part': 'end', 'mode': 'fromCurrent', 'dx': 32, 'dy': 0}",
          "failed: No matching objects found in bars 1-4." },
        { "{'type': 'moveObjects', 'staffNums': [1], 'fromBar': 1, 'toBar': 4, 'kinds': ['dynamics'], 'part': 'start', 'mode': 'fromCurrent', 'dx': 32, 'dy': 0}",
          "ok: Moved 1 object(s) on 1 staff (Flute) in bars 1-4." },
        { "{'type': 'moveObjects', 'staffNums': [7], 'fromBar': 1, 'toBar': 4, 'kinds': ['dynamics'], 'dx': 32}",
          "failed: No matching objects found in bars 1-4." },
        { "{'type': 'deleteObjects', 'staffNums': [7, 2], 'fromBar': 1, 'toBar': 4, 'objectKinds': ['hairpins']}",
          "ok: Deleted 1 object(s) on 1 staff (Oboe) in bars 1-4." },
        { "{'type': 'deleteObjects', 'staffNums': [1], 'fromBar': 3, 'toBar': 5, 'objectKinds': ['all']}",
          "failed: Bars 3-5 are out of range (score has 4 bars)." },
        { "{'type': 'selectObjects', 'staffNums': [1], 'fromBar': 0, 'kinds': ['notes']}",
          "failed: Bars 0-0 are out of range (score has 4 bars)." },
        { "{'type': 'deleteObjects', 'staffNums': [1], 'fromBar': 1, 'toBar': 4}", "ok: Deleted 0 object(s) in bars 1-4." },
    };
    for (auto [command, expected] : cases)
        EXPECT_EQ (hostOutcome (command), expected) << command;
    EXPECT_EQ (offsetsOf (1, "Text"), "1:32,0 1:0,0") << "the start moved the dynamic whole, the end left it";
}

TEST (NvkObjectSchemas, KindsAreTextListsLimitedToEachCommandsKinds)
{
    // "name:type", with a list's item type and its allowed values.
    const auto shape = [] (const char* name)
    {
        juce::StringArray parts;
        const auto schema = nvk::commandSchema (*nvk::findCommandSpec (name));
        for (auto& p : schema["properties"].getDynamicObject()->getProperties())
        {
            const auto type = p.value["type"];
            auto text = p.name.toString() + ":" + (type.isArray() ? type[0].toString() + "|" + type[1].toString() : type.toString());
            if (p.value.hasProperty ("items"))
                text << "[" << p.value["items"]["type"].toString() << " " << nvk::kindsText (p.value["items"]["enum"]) << "]";
            if (p.value.hasProperty ("enum") && p.name.toString() != "type")
                text << "(" << nvk::kindsText (p.value["enum"]) << ")";
            parts.add (text);
        }
        return parts.joinIntoString ("; ");
    };
    const juce::String scopeShape = "type:string; barNumbering:string(printed, internal); staffNums:array[integer ]; fromBar:integer|null; "
                                    "toBar:integer|null; ";
    EXPECT_EQ (shape ("deleteObjects"), scopeShape + "objectKinds:array[string dynamics, text, hairpins, lines, symbols, all]");
    EXPECT_EQ (shape ("selectObjects"), scopeShape + "kinds:array[string tiedNotes, notes, rests, crescendos, diminuendos, hairpins, "
                                                     "dynamics, text, slurs, lines, symbols, lyrics]");
    EXPECT_EQ (shape ("moveObjects"), scopeShape + "kinds:array[string crescendos, diminuendos, hairpins, dynamics, text, slurs, lines, "
                                                   "symbols, lyrics]; part:string(whole, start, end); mode:string(fromDefault, fromCurrent); "
                                                   "dx:number; dy:number");
}
