// The host plug-in in the strict stand-in, installed by the kit: the part list it reads, the
// parts it builds from the embedded template, the PDFs it writes and the errors it reports.
#include "IvtScoreFixture.h"
#include "JsonShape.h"
#include "ProductHost.h"

#include <algorithm>
#include <set>

namespace
{
// Fixture that gives a test its own scratch folder with a template copy and a score, opens that
// score in the host and drives the plug-in by method name. The static helpers reduce score JSON to
// short strings, so a test compares text and a failure shows which bar or note differs. Tests that
// run a part step ask for the part list first, because the step's index refers to that list.
class IvtHostPlugin : public ov::test::ProductHost
{
protected:
    IvtHostPlugin() : ProductHost ("IVT")
    {
        // The folder must exist before the next steps, since both the template copy and the score
        // are written into it.
        folder = home.path().getChildFile ("scores");
        folder.createDirectory();
        templateFile = folder.getChildFile ("Template.sib");
        // Working on a copy keeps the template in the source tree out of reach of the tests, and
        // lets one of them compare the copy before and after a run.
        juce::File (OV_SOURCE_DIR).getChildFile ("resources/templates/QRL_PARTS_TEMPLATE.sib").copyFileTo (templateFile);
        scoreFile = ivt::test::writeFullScore (folder);
        // A constructor cannot use ASSERT_EQ, which returns from the enclosing function, so a
        // score that does not open is recorded here and the test body still runs.
        EXPECT_EQ (host.openScoreFile (scoreFile), "");
    }

    // Sends one argument and returns the reply. The check covers the call itself, not its outcome:
    // when the plug-in declines a step the call still counts as ok, and the reason comes back in
    // the reply's "error" property. Passing {} sends a single void var, which is how the methods
    // without input are called here.
    juce::var call (const juce::String& method, const juce::var& argument)
    {
        const auto r = host.callMethod ("OV_IlseVarrowTool", method, juce::Array<juce::var> { argument });
        EXPECT_TRUE (r.ok()) << r.message;
        return r.value;
    }

    // Runs one stage for one part; the mode is "CreateParts" or "MakePdfs". The reply is plain
    // true on success, otherwise an object with "error" and "everyPart", where "everyPart" tells
    // whether the other parts would fail for the same reason. Tests therefore compare with
    // juce::var (true) before looking at any property.
    juce::var step (int partIndex, const juce::String& mode, const juce::String& templatePath)
    {
        // The raw pointer needs no delete: DynamicObject is reference counted and the juce::var
        // made from it below takes the ownership.
        auto* payload = new juce::DynamicObject();
        payload->setProperty ("partTemplateFile", templatePath);
        payload->setProperty ("currentPartIndex", partIndex);
        payload->setProperty ("exportMode", mode);
        return call ("partsProcedureRun", juce::var (payload));
    }

    // Builds the parts of the score the constructor opened. It suits that score alone, as the loop
    // bound is its number of parts: two flutes, piano and violins, with indexes 0 to 3.
    void createAllParts()
    {
        // The list comes first because the indexes below count its entries. A failing step is
        // recorded without stopping the loop, so one bad part does not hide the result of the
        // next.
        call ("fetchPartList", {});
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ (step (i, "CreateParts", templateFile.getFullPathName()), juce::var (true)) << "part " << i << "\n"
                << hostMessages().joinIntoString ("\n");
    }

    // Names the folder without creating it, which matters to the test that expects it not to exist
    // after refused templates.
    juce::File partsFolder() const { return folder.getChildFile ("parts"); }
    juce::File templateWithTag (const juce::String& tag) const { return ivt::test::writeTemplateWithTag (folder, tag); }

    // Reads what was saved to disk, whereas host.dumpScore() reports the score the host has in
    // front. Text that is not valid JSON gives a void var, whose properties are void too, so
    // comparisons on it fail instead of crashing.
    static juce::var readScore (const juce::File& f) { return juce::JSON::parse (f); }

    /** "bar:text[style]" of the system texts of a score file. */
    static juce::StringArray systemTexts (const juce::var& score)
    {
        // Keeps the stored order and shortens the style to what follows its last dot: a text
        // "Solo" in bar 2 with style "text.system.plain" becomes "2:Solo[plain]". The position
        // inside the bar is left out, so a text that moves within its bar is not noticed here.
        juce::StringArray texts;
        for (const auto& o : ov::test::elementsOf (score["system"]))
            if (o["type"] == "SystemTextItem")
                texts.add (o["bar"].toString() + ":" + o["text"].toString() + "[" + o["styleId"].toString().fromLastOccurrenceOf (".", false, false) + "]");
        return texts;
    }

    /** "bar:num/den" of the time signatures of a score file. */
    static juce::String timeSignatures (const juce::var& score)
    {
        // A score in 4/4 with 3/4 from bar 3 and 4/4 again from bar 5 gives "1:4/4 3:3/4 5:4/4".
        juce::StringArray sigs;
        for (const auto& o : ov::test::elementsOf (score["system"]))
            if (o["type"] == "TimeSignature")
                sigs.add (o["bar"].toString() + ":" + o["numerator"].toString() + "/" + o["denominator"].toString());
        return sigs.joinIntoString (" ");
    }

    /** "bar@position:pitches" of the note-rests of one staff of a score file. */
    static juce::String notesOf (const juce::var& staff)
    {
        // A chord of 64 and 67 at the start of bar 3 gives "3@0:64,67". Durations and voices are
        // not shown; barByBar is the stricter comparison.
        juce::StringArray notes;
        for (const auto& o : ov::test::elementsOf (staff["objects"]))
            if (o["type"] == "NoteRest")
            {
                juce::StringArray pitches;
                for (const auto& n : ov::test::elementsOf (o["notes"]))
                    pitches.add (n["pitch"].toString());
                // A rest is a NoteRest without notes, so its pitch list is empty and it is
                // skipped.
                if (! pitches.isEmpty())
                    notes.add (o["bar"].toString() + "@" + o["position"].toString() + ":" + pitches.joinIntoString (","));
            }
        return notes.joinIntoString (" ");
    }

    /** Bar by bar, the bar's length and the note-rests (rests included) and clefs of one staff,
        one line a bar, after the staff's initial clef. */
    static juce::String barByBar (const juce::var& score, const juce::var& staff)
    {
        // Bars without any object still get a line, so the length of an empty bar is compared as
        // well. A note of pitch 72 and duration 256 at position 0 of a first bar of length 256
        // gives "1 [256]: v1@0+256 72".
        juce::StringArray bars;
        for (const auto& length : ov::test::elementsOf (score["bars"]))
            bars.add (juce::String (bars.size() + 1) + " [" + length.toString() + "]:");
        for (const auto& o : ov::test::elementsOf (staff["objects"]))
        {
            const int bar = o["bar"];
            const auto type = o["type"].toString();
            // The range check protects the index below, as bar numbers start at 1 and must have a
            // line in the list. Other object types are left out of this comparison.
            if (bar < 1 || bar > bars.size() || (type != "NoteRest" && type != "Clef"))
                continue;
            // An object that names no voice counts as voice 1, so a file that omits the property
            // and one that writes 1 compare equal.
            juce::String item = " v" + juce::String (o.getProperty ("voice", 1).toString()) + "@" + o["position"].toString();
            if (type == "Clef")
                item << " " << o["styleId"].toString();
            else
            {
                juce::StringArray pitches;
                for (const auto& n : ov::test::elementsOf (o["notes"]))
                    pitches.add (n["pitch"].toString());
                item << "+" << o["duration"].toString() << " " << (pitches.isEmpty() ? juce::String ("rest") : pitches.joinIntoString (","));
            }
            // Appends in place to the line of the object's bar, so objects within a bar keep the
            // order in which the staff stores them.
            bars.getReference (bar - 1) << item;
        }
        return staff["clef"].toString() + "\n" + bars.joinIntoString ("\n");
    }

    /** "bar:number" of the bar number changes of a score file. */
    static juce::String barNumberChanges (const juce::var& score)
    {
        // Bar formats also carry breaks and gaps, so entries without "numberFrom" are skipped. A
        // format for bar 2 with "numberFrom" 1 gives "2:1".
        juce::StringArray changes;
        for (const auto& f : ov::test::elementsOf (score["barFormats"]))
            if (f.hasProperty ("numberFrom"))
                changes.add (f["bar"].toString() + ":" + f["numberFrom"].toString());
        return changes.joinIntoString (" ");
    }

    // scoreFile stays the path of the first score even after a test opens another; several tests
    // read it again as the base for a changed score.
    juce::File folder, templateFile, scoreFile;
};
} // namespace

// Part indexes count from 0 while staff numbers count from 1, and a piano's two staves form one
// part. The file name has to differ from the visible name in two cases: a second "Flute" gets "
// (2)", and the slash in "Violin I/II" becomes an underscore because it would otherwise act as a
// path separator.
TEST_F (IvtHostPlugin, ThePartListNamesEachInstrumentAndGivesItAUniqueFileInsideThePartsFolder)
{
    const auto reply = call ("fetchPartList", {});
    EXPECT_EQ (reply["scoreFile"].toString(), scoreFile.getFullPathName());
    const auto parts = partsFolder().getFullPathName();
    juce::StringArray listed;
    // The absolute parts path changes with the scratch folder, so it is replaced by a fixed mark
    // before the comparison. The compact JSON form keeps each part on one line.
    for (const auto& part : ov::test::elementsOf (reply["partList"]))
        listed.add (part["partIndex"].toString() + " " + part["name"].toString() + " " + juce::JSON::toString (part["staffNumList"], true) + " "
                    + part["sibFile"].toString().replace (parts, "<parts>"));
    EXPECT_EQ (listed.joinIntoString ("\n"), "0 Flute [1] <parts>/Flute.sib\n"
                                             "1 Flute [2] <parts>/Flute (2).sib\n"
                                             "2 Piano [3, 4] <parts>/Piano.sib\n"
                                             "3 Violin I/II [5] <parts>/Violin I_II.sib");
}

// Checks two things after a full run: that the user's session is as it was before (selection,
// template, open scores, no messages), and that each kind of content reached the right part.
TEST_F (IvtHostPlugin, CreatePartsBuildsOnePartFilePerInstrumentFromTheTemplate)
{
    // The template text and the selection are taken before the parts are built, as afterwards
    // there would be nothing to compare with.
    const auto templateBefore = templateFile.loadFileAsString();
    const auto selectionBefore = host.dumpScore()["selection"];
    createAllParts();
    EXPECT_EQ (juce::JSON::toString (host.dumpScore()["selection"]), juce::JSON::toString (selectionBefore)) << "the user's selection is back";
    EXPECT_TRUE (hostMessages().isEmpty()) << hostMessages().joinIntoString ("\n");
    EXPECT_EQ (templateFile.loadFileAsString(), templateBefore) << "the template itself is never written";
    juce::StringArray files;
    for (const auto& f : partsFolder().findChildFiles (juce::File::findFiles, false))
        files.add (f.getFileName());
    // The order in which a directory is listed is not fixed, so the names are sorted before they
    // are joined.
    files.sort (false);
    EXPECT_EQ (files.joinIntoString (", "), "Flute (2).sib, Flute.sib, Piano.sib, Violin I_II.sib");
    EXPECT_EQ (host.openScoreObjects().size(), 1u) << "every part is closed again";
    EXPECT_TRUE ((bool) host.dumpScore()["redraw"]) << "the full score is drawn again";

    const auto full = readScore (scoreFile);
    const auto flute = readScore (partsFolder().getChildFile ("Flute.sib"));
    EXPECT_EQ (flute["info"]["partName"].toString(), "Flute");
    EXPECT_EQ (flute["title"].toString(), "Sonata");
    EXPECT_EQ (flute["bars"], full["bars"]);
    EXPECT_EQ (timeSignatures (flute), timeSignatures (full));
    EXPECT_EQ (notesOf (ov::test::elementAt (flute["staves"], 0)), notesOf (ov::test::elementAt (full["staves"], 0)));
    EXPECT_EQ (flute["staves"].size(), 1);
    // The style is the flute's own, not the "instrument.other.trebleclef" of the template's staff,
    // which shows that an instrument was created for the part.
    EXPECT_EQ (ov::test::elementAt (flute["staves"], 0)["instrumentStyleId"].toString(), "instrument.wind.flute");
    // The title takes the score's text with its size code in front; the template's subtitle is
    // left empty (the score has none); its tempo text and tag go; the score's tempo texts come over.
    EXPECT_EQ (systemTexts (flute).joinIntoString ("\n"), "1:\\s48\\\\fArial\\\\s48\\Sonata[title]\n"
                                                           "1:[subtitle]\n"
                                                           "1:A. Composer[composer]\n"
                                                           "1:\\B\\Andante[tempo]\n"
                                                           "5:Presto[tempo]");
    juce::StringArray gaps;
    // Each bar format is listed, with or without a gap, so an unexpected format left over in the
    // part would appear here as an extra entry.
    for (const auto& f : ov::test::elementsOf (flute["barFormats"]))
        gaps.add (f["bar"].toString() + ":" + f["gapBefore"].toString());
    EXPECT_EQ (gaps.joinIntoString (" "), "5:2");

    const auto piano = readScore (partsFolder().getChildFile ("Piano.sib"));
    // A fatal check, because the comparisons below index both staves. Score staves 3 and 4 are
    // elements 2 and 3 of the zero-based array, and they must arrive in that order.
    ASSERT_EQ (piano["staves"].size(), 2);
    EXPECT_EQ (notesOf (ov::test::elementAt (piano["staves"], 0)), notesOf (ov::test::elementAt (full["staves"], 2)));
    EXPECT_EQ (notesOf (ov::test::elementAt (piano["staves"], 1)), notesOf (ov::test::elementAt (full["staves"], 3)));
    // Two parts share the name Flute, so this makes sure the second file holds the music of staff
    // 2 and not a copy of the first flute's.
    const auto second = readScore (partsFolder().getChildFile ("Flute (2).sib"));
    EXPECT_EQ (notesOf (ov::test::elementAt (second["staves"], 0)), notesOf (ov::test::elementAt (full["staves"], 1)));
}

// Compares rests, durations, voices and clefs as well as pitches, since a part can have the right
// notes and still lose a rest or a bar length where the metre changes.
TEST_F (IvtHostPlugin, EveryPartHoldsTheScoresBarsAndMusicBarByBarThroughChangesOfMetre)
{
    struct Case
    {
        const char* name;
        juce::File (*write) (const juce::File&);
    };
    const Case cases[] = { { "a score starting in 3/4", ivt::test::writeMetreScore }, { "the demo score", ivt::test::writeDemoScore } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ASSERT_EQ (host.openScoreFile (c.write (folder)), "");
        // Dumped while the full score is the one just opened, and then used as the reference for
        // each part built from it.
        const auto full = host.dumpScore();
        const auto parts = call ("fetchPartList", {})["partList"];
        for (const auto& part : ov::test::elementsOf (parts))
        {
            ASSERT_EQ (step (part["partIndex"], "CreateParts", templateFile.getFullPathName()), juce::var (true))
                << hostMessages().joinIntoString ("\n");
            // The path comes from the list entry itself, so the test also proves that the plug-in
            // saves a part under the name it announced.
            const auto built = readScore (juce::File (part["sibFile"].toString()));
            const auto staffNums = ov::test::elementsOf (part["staffNumList"]);
            ASSERT_EQ (built["staves"].size(), staffNums.size()) << part["name"].toString();
            // The k-th staff of the part answers to the k-th number in the list. Those numbers
            // count from 1, so a list of [3, 4] picks elements 2 and 3 of the full score.
            for (int k = 0; k < staffNums.size(); ++k)
                EXPECT_EQ (barByBar (built, ov::test::elementAt (built["staves"], k)), barByBar (full, ov::test::elementAt (full["staves"], (int) staffNums[k] - 1)))
                    << part["name"].toString() << ", staff " << k + 1;
            EXPECT_EQ (timeSignatures (built), timeSignatures (full)) << part["name"].toString();
        }
    }
}

TEST_F (IvtHostPlugin, EveryPartHoldsTheScoresKeysAndSystemObjectsOnceAndNamesItsStavesAsTheScoreDoes)
{
    // The demo score as it is (E-flat major, G major from bar 9, a rit. line over bars 15-16), and
    // with a mid-bar key change, rehearsal marks of both kinds, an end repeat, an accel. line and
    // a plain system text besides.
    auto more = ivt::test::sourceScore ("hostsim/demo/demo-score.json");
    // Each line adds a kind of object or a property that could be lost on the way, such as a key
    // change at position 512 or a hidden text with an offset. getArray() points into the array
    // that "more" holds, so the additions below change that score directly.
    for (const auto* extra : { R"({"bar": 3, "type": "RehearsalMark", "text": "A"})", R"({"bar": 7, "type": "RehearsalMark", "text": "Trio", "consecutive": false})",
                               R"({"bar": 9, "type": "RehearsalMark", "text": "B"})", R"({"bar": 4, "type": "SpecialBarline", "barlineType": 1})",
                               R"({"bar": 5, "type": "KeySignature", "position": 512, "sharps": 2, "major": false})",
                               R"({"bar": 6, "type": "RitardLine", "position": 256, "duration": 1024, "styleId": "line.system.tempo.accel", "dy": 16, "rhDx": 8})",
                               R"({"bar": 2, "type": "SystemTextItem", "position": 0, "text": "Solo", "styleId": "text.system.plain", "hidden": true, "dx": 12})" })
        more["system"].getArray()->add (juce::JSON::parse (extra));
    struct Case
    {
        const char* name;
        juce::var score;
    };
    // A copied juce::var shares its arrays with the original, so the plain case loads the demo
    // score again; a copy of "more" would carry the additions too.
    const Case cases[] = { { "the demo score", ivt::test::sourceScore ("hostsim/demo/demo-score.json") }, { "the demo score and more", more } };
    // Every system object but the title block, as the score file keeps it.
    const auto systemObjects = [] (const juce::var& score)
    {
        // Whole objects are compared, so offsets, durations and hidden flags count. Sorting allows
        // the part to store them in another order, while a duplicate still shows as an extra line.
        // The title block is left out because the template supplies its texts; they are checked
        // separately below.
        juce::StringArray objects;
        for (const auto& o : ov::test::elementsOf (score["system"]))
            if (! o["styleId"].toString().startsWith ("text.system.page_aligned"))
                objects.add (juce::JSON::toString (o, true));
        objects.sort (false);
        return objects.joinIntoString ("\n");
    };
    // Unlike the system objects, these are not sorted: the order of the objects on a staff must
    // match the score's too.
    const auto staffObjects = [] (const juce::var& staff)
    {
        juce::StringArray objects;
        for (const auto& o : ov::test::elementsOf (staff["objects"]))
            objects.add (juce::JSON::toString (o, true));
        return objects.joinIntoString ("\n");
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ASSERT_EQ (host.openScoreFile (ivt::test::saveScore (folder, "Demo.sib", c.score)), "");
        const auto full = host.dumpScore();
        const auto parts = call ("fetchPartList", {})["partList"];
        ASSERT_EQ (parts.size(), 3);
        for (const auto& part : ov::test::elementsOf (parts))
        {
            ASSERT_EQ (step (part["partIndex"], "CreateParts", templateFile.getFullPathName()), juce::var (true))
                << hostMessages().joinIntoString ("\n");
            const auto built = readScore (juce::File (part["sibFile"].toString()));
            EXPECT_EQ (systemObjects (built), systemObjects (full)) << part["name"].toString();
            const auto staffNums = ov::test::elementsOf (part["staffNumList"]);
            ASSERT_EQ (built["staves"].size(), staffNums.size());
            for (int k = 0; k < staffNums.size(); ++k)
            {
                const auto source = ov::test::elementAt (full["staves"], (int) staffNums[k] - 1);
                const auto made = ov::test::elementAt (built["staves"], k);
                // Both names are checked because a staff made from the template or from an
                // instrument definition has names of its own, which must give way to the score's.
                EXPECT_EQ (made["fullName"].toString() + " / " + made["shortName"].toString(),
                           source["fullName"].toString() + " / " + source["shortName"].toString());
                EXPECT_EQ (staffObjects (made), staffObjects (source)) << part["name"].toString() << ", staff " << k + 1;
            }
            // The score has no subtitle and no composer: the template's placeholders are left empty.
            EXPECT_EQ (systemTexts (built).joinIntoString ("|").upToFirstOccurrenceOf ("[tempo]", false, false),
                       "1:\\s56\\Demo[title]|1:[subtitle]|1:[composer]|1:\\B\\Andante\\b\\ q=96");
            EXPECT_EQ (built["info"]["subtitle"].toString() + built["info"]["composer"].toString(), "");
        }
    }
}

// Reads the host's command records back as a short trace, because the moves are sent as commands
// on a selection and their order and range matter as much as their number.
TEST_F (IvtHostPlugin, TheTemplatesTagMovesTheBarNumberAtEverySystemStartOutsideMultirests)
{
    createAllParts();
    // Per part: the system starts that are not in a multirest, each selected alone as a system
    // passage, then the template's two steps to the right.
    juce::StringArray moves;
    // Collects one entry until the next filter or spacing command closes it. The first flute runs
    // "|", then "1-1s" which grows to "1-1sRR", then "6-6s" which grows to "6-6sRR". An "s" means
    // the selection was a system passage, and R or L stands for each move command that follows.
    juce::String current;
    const auto records = host.commandRecords();
    for (const auto& r : ov::test::elementsOf (records))
    {
        const auto command = r["command"].toString();
        if (command == "filter_bar_numbers")
        {
            moves.add (current);
            current = r["selection"]["firstBar"].toString() + "-" + r["selection"]["lastBar"].toString()
                      + (r["selection"]["system"] ? "s" : "");
        }
        else if (command.startsWith ("move_object_"))
            current << (command == "move_object_right_a_lot" ? "R" : "L");
        else if (command == "optimize_staff_spacing")
        {
            // This command serves as the mark for the start of a new part, so the previous part's
            // last entry is stored before the bar is set.
            moves.add (current);
            current = "|";
        }
    }
    // The last entry is still in "current" when the records end. The empty text stored at the
    // first command is then dropped, so it adds no stray space.
    moves.add (current);
    moves.removeEmptyStrings();
    // Each part follows its "|". The parts take the template's layout (four bars a system,
    // multirests shown), so the first flute's systems start at bars 1 and 6 (bars 3-4 are one
    // multirest), the second flute's at bar 1 only, and the piano's and the strings' systems start
    // inside a multirest: no moves there.
    EXPECT_EQ (moves.joinIntoString (" "), "| 1-1sRR 6-6sRR | 1-1sRR | |");
}

// Builds just the first part, so that the same run has one part with a file to print and one
// without.
TEST_F (IvtHostPlugin, PartsPdfsWritesAPdfBesideEachBuiltPartAndFailsForAPartNotBuilt)
{
    call ("fetchPartList", {});
    ASSERT_EQ (step (0, "CreateParts", templateFile.getFullPathName()), juce::var (true));
    // No template path is needed in this mode, since it works from the part already saved.
    EXPECT_EQ (step (0, "MakePdfs", ""), juce::var (true));
    const auto pdf = partsFolder().getChildFile ("Flute.pdf");
    ASSERT_TRUE (pdf.existsAsFile());
    // Needs the pdfinfo tool on the path. An independent reader shows that the file can be parsed,
    // which its mere existence would not.
    juce::ChildProcess info;
    ASSERT_TRUE (info.start (juce::StringArray { "pdfinfo", pdf.getFullPathName() }));
    // Reading the output waits for the process to finish, so it has to come before the exit code
    // is asked for.
    const auto output = info.readAllProcessOutput();
    EXPECT_EQ (info.getExitCode(), 0u) << output;
    EXPECT_TRUE (output.contains ("Pages:")) << output;
    const auto notBuilt = step (1, "MakePdfs", "");
    EXPECT_EQ (notBuilt["error"].toString(), "The part has not been built yet: Flute (2).sib");
    // False here, in contrast to a bad template: the failure concerns this one part, and the parts
    // that were built can still be printed.
    EXPECT_EQ (notBuilt["everyPart"], juce::var (false));
    EXPECT_TRUE (hostMessages().isEmpty()) << "the kit says why";
    EXPECT_FALSE (partsFolder().getChildFile ("Flute (2).pdf").exists());
    EXPECT_EQ (host.openScoreObjects().size(), 1u);
}

TEST_F (IvtHostPlugin, TheScorePdfGoesIntoThePartsFolder)
{
    call ("fetchPartList", {});
    const auto reply = call ("createPdfFullScore", {});
    const auto pdf = partsFolder().getChildFile ("Sonata.pdf");
    EXPECT_EQ (reply["pdfFilePath"].toString(), pdf.getFullPathName());
    EXPECT_TRUE (pdf.existsAsFile());
    // A PDF starts with this signature, so the check tells a real document from an empty or
    // placeholder file without running a tool.
    EXPECT_TRUE (pdf.loadFileAsString().startsWith ("%PDF-"));
}

// Goes through the refusals that depend on the template, then a part index past the end, then a
// closed score. The closed score comes last because nothing after it could build a part.
TEST_F (IvtHostPlugin, ErrorsTellWhyAndWhetherTheyHoldForEveryPartAndLeaveTheScoreDrawn)
{
    call ("fetchPartList", {});
    const auto missing = folder.getChildFile ("missing.sib").getFullPathName();
    const auto tagged = [this] (const juce::String& tag) { return templateWithTag (tag).getFullPathName(); };
    // The number occurs twice in this message, and replace() changes both places. With 2.5 it
    // reads "by 2.5 steps" and "MOVE_BAR_NUMBERS:2.5", so the expected text repeats the number
    // just as the tag has it.
    const auto tooFar = "Error: the template asks to move the bar numbers by 21 steps (its text ~[APC:MOVE_BAR_NUMBERS:21]); "
                        "a whole number from -20 to 20 is allowed.";
    struct Case
    {
        juce::String templatePath;
        juce::String message;
    };
    const Case cases[] = {
        { "", "Error: Please specify a template file first." },
        { missing, "Error: could not find the template file:\n" + missing },
        { scoreFile.getFullPathName(), "Error: the template file is the full score itself:\n" + scoreFile.getFullPathName() },
        { tagged ("~[APC:MOVE_BAR_NUMBERS:21]"), tooFar },
        { tagged ("~[APC:MOVE_BAR_NUMBERS:-1000000000]"), juce::String (tooFar).replace ("21", "-1000000000") },
        { tagged ("~[APC:MOVE_BAR_NUMBERS:2.5]"), juce::String (tooFar).replace ("21", "2.5") },
    };
    for (const auto& c : cases)
    {
        const auto reply = step (0, "CreateParts", c.templatePath);
        EXPECT_EQ (reply["error"].toString(), c.message) << c.templatePath;
        // True because the template is shared: the next part would be refused for the same reason,
        // so the caller can stop at the first one.
        EXPECT_EQ (reply["everyPart"], juce::var (true)) << c.templatePath;
        // Messages add up over the cases, so the last one is taken. With a single message there is
        // no separator, and fromLastOccurrenceOf then returns the whole text.
        EXPECT_EQ (hostMessages().joinIntoString ("|").fromLastOccurrenceOf ("|", false, false), c.message);
        EXPECT_TRUE ((bool) host.dumpScore()["redraw"]) << "the full score is drawn again";
        EXPECT_EQ (host.openScoreObjects().size(), 1u) << "a refused template is closed again";
    }
    EXPECT_FALSE (partsFolder().exists()) << "no part file is written";
    EXPECT_EQ (host.dumpScore()["fileName"].toString(), scoreFile.getFullPathName()) << "the full score keeps its file";
    // The list has indexes 0 to 3. The template is valid here, so the index is the one unusual
    // thing about this call.
    EXPECT_EQ (step (7, "CreateParts", templateFile.getFullPathName()), juce::var (true)) << "a part past the list is no failure";

    host.closeScore();
    // Counting first shows that exactly one message is added, and the old count is also the index
    // of the new message.
    const auto before = hostMessages().size();
    EXPECT_EQ (step (0, "CreateParts", templateFile.getFullPathName())["error"].toString(),
               "The score is closed: close and reopen this panel.");
    EXPECT_EQ (hostMessages().size(), before + 1);
    EXPECT_EQ (hostMessages()[before], "The score is closed: close and reopen this panel.");
}

// Tests the inclusive ends of the range; 21 is refused in the test of the errors.
TEST_F (IvtHostPlugin, TheBarNumberTagMovesAtMostTwentyStepsEitherWay)
{
    for (const auto steps : { 20, -20 })
    {
        const auto tag = "~[APC:MOVE_BAR_NUMBERS:" + juce::String (steps) + "]";
        call ("fetchPartList", {});
        // The command log keeps growing over both rounds, so the count starts from where this
        // round began.
        const auto before = host.commandLog().size();
        ASSERT_EQ (step (1, "CreateParts", templateWithTag (tag).getFullPathName()), juce::var (true)) << tag;
        // The second flute's part is one system: its bar number moves the whole bound.
        const auto commands = host.commandLog();
        // Matches moves in either direction, so this checks how many commands were sent and not
        // which way they went.
        const auto moves = std::count_if (commands.begin() + before, commands.end(),
                                          [] (const juce::String& c) { return c.startsWith ("move_object_"); });
        EXPECT_EQ (moves, std::abs (steps)) << tag;
    }
}

// The template's first bar is a whole 4/4 bar holding the title block; the score starts with a
// one-beat upbeat, and its bar 4 (in 3/4) and bar 5 (where 4/4 comes back) are two beats long.
TEST_F (IvtHostPlugin, APartOfAScoreWithAnUpbeatAndShortBarsHasItsBarsMusicAndTitleBlock)
{
    // Read afresh from disk, so the changes below stay in this copy until it is saved.
    auto score = readScore (scoreFile);
    score.getDynamicObject()->setProperty ("bars", juce::Array<juce::var> { 256, 1024, 768, 512, 512, 1024 });
    // The const reference does not prevent the change: the var holds a pointer to a shared object,
    // so setting a property here alters the score it was taken from.
    const auto set = [] (const juce::var& o, const char* name, int value) { o.getDynamicObject()->setProperty (name, value); };
    set (score["staves"][0]["objects"][0], "duration", 256);
    set (score["staves"][1]["objects"][0], "position", 0);
    set (score["staves"][4]["objects"][0], "duration", 512);
    for (const auto& o : ov::test::elementsOf (score["system"]))
        if (o["text"] == "Presto")
            set (o, "position", 256);
    // The notes and the tempo text changed above go with the new bar lengths: "Presto" at position
    // 256, for example, lies inside bar 5, which is now 512 long.
    ASSERT_EQ (host.openScoreFile (ivt::test::saveScore (folder, "Sonata.sib", score)), "");
    const auto full = host.dumpScore();
    // If the host adjusted the bars on loading, the comparisons below would run against a
    // different score than the one intended, so the test stops here.
    ASSERT_EQ (full["bars"], score["bars"]);

    const auto parts = call ("fetchPartList", {})["partList"];
    for (const auto& part : ov::test::elementsOf (parts))
    {
        const auto name = part["name"].toString();
        const auto commandsBefore = host.commandLog().size();
        ASSERT_EQ (step (part["partIndex"], "CreateParts", templateFile.getFullPathName()), juce::var (true))
            << name << "\n" << hostMessages().joinIntoString ("\n");
        // The flute plays in bar 1, which no multirest hides: its bar number there is moved.
        const auto commands = host.commandLog();
        // Searches only the commands sent for this part. It is limited to the first flute because
        // the other parts may begin inside a multirest, where no bar number is moved.
        if ((int) part["partIndex"] == 0)
            EXPECT_TRUE (std::find (commands.begin() + (int) commandsBefore, commands.end(), "move_object_right_a_lot") != commands.end())
                << name << ": the template's bar-number tag did not reach the part";
        const auto built = readScore (juce::File (part["sibFile"].toString()));
        EXPECT_EQ (built["bars"], full["bars"]) << name;
        EXPECT_EQ (timeSignatures (built), timeSignatures (full)) << name;
        const auto staffNums = ov::test::elementsOf (part["staffNumList"]);
        ASSERT_EQ (built["staves"].size(), staffNums.size()) << name;
        for (int k = 0; k < staffNums.size(); ++k)
            EXPECT_EQ (barByBar (built, ov::test::elementAt (built["staves"], k)), barByBar (full, ov::test::elementAt (full["staves"], (int) staffNums[k] - 1))) << name << ", staff " << k + 1;
        // The same five texts as for the regular score, each once: fitting the template's full
        // first bar to a one-beat upbeat must neither drop nor repeat the title block.
        EXPECT_EQ (systemTexts (built).joinIntoString ("\n"), "1:\\s48\\\\fArial\\\\s48\\Sonata[title]\n"
                                                              "1:[subtitle]\n"
                                                              "1:A. Composer[composer]\n"
                                                              "1:\\B\\Andante[tempo]\n"
                                                              "5:Presto[tempo]") << name;
    }
    EXPECT_TRUE (hostMessages().isEmpty()) << hostMessages().joinIntoString ("\n");
}

// Index 2 is the piano. The part comes to the front, so the dump names its file, and the full
// score stays open behind it, which makes two.
TEST_F (IvtHostPlugin, OpenPartOpensTheBuiltPartFile)
{
    createAllParts();
    call ("openPart", juce::JSON::parse (R"({"partIndex": 2, "mode": "Sib"})"));
    EXPECT_EQ (host.dumpScore()["fileName"].toString(), partsFolder().getChildFile ("Piano.sib").getFullPathName());
    EXPECT_EQ (host.openScoreObjects().size(), 2u);
}

TEST_F (IvtHostPlugin, TheScorePdfIsTheWorkingScoresWhicheverIsInFront)
{
    call ("fetchPartList", {});
    // The second score goes in front, so a plug-in that took whichever score is active would write
    // the wrong PDF.
    const auto other = openAnotherScore();
    const auto reply = call ("createPdfFullScore", {});
    EXPECT_EQ (reply["pdfFilePath"].toString(), partsFolder().getChildFile ("Sonata.pdf").getFullPathName());
    EXPECT_TRUE (partsFolder().getChildFile ("Sonata.pdf").existsAsFile());
    // Making the PDF must not change which score the user is looking at.
    EXPECT_EQ (frontScorePath(), other);

    // With the working score closed, no other score's PDF stands in for it.
    ASSERT_TRUE (host.closeScoreWindows (host.openScoreObjects().front(), false));
    EXPECT_TRUE (call ("createPdfFullScore", {})["pdfFilePath"].isVoid());
    // Comparing the whole list also shows that the successful PDF above reported nothing.
    EXPECT_EQ (hostMessages(), juce::StringArray ("The score is closed: close and reopen this panel."));
}

// What the host refused to write into a part (a time signature, a key, a system text, the music)
// was passed over in silence, and the part answered as made.
TEST_F (IvtHostPlugin, WhatTheHostRefusesToWriteIntoAPartIsNamedAndThePartIsNotMade)
{
    struct Case
    {
        const char* name;
        // Pairs a host member with the numbers of the calls to refuse. Refusing call 2 of
        // Bar.AddTimeSignature hits the 3/4 in bar 3, which is why that case is left with "1:4/4
        // 5:4/4".
        std::vector<std::pair<juce::String, std::set<int>>> refused;
        juce::String error;
        const char* timeSignatures;
    };
    // The two cases also cover the wording: several items are counted and joined by commas, one is
    // written as "1 item", and a reason is added in brackets when there is one.
    const Case cases[] = {
        { "bar 3's metre and bar 5's tempo text",
          { { "Bar.AddTimeSignature", { 2 } }, { "Bar.AddText", { 2 } } },
          "The part was saved without 2 items Sibelius refused to write: the time signature 3/4 in bar 3 (cannot add a time "
          "signature here), the system text in bar 5.",
          "1:4/4 5:4/4" },
        { "the music", { { "Selection.PasteToPosition", { 1 } } },
          "The part was saved without 1 item Sibelius refused to write: the music.", "1:4/4 3:3/4 5:4/4" },
    };
    call ("fetchPartList", {});
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        for (const auto& [member, calls] : c.refused)
            ASSERT_TRUE (host.refuseCalls (member, calls));
        const auto reply = step (0, "CreateParts", templateFile.getFullPathName());
        EXPECT_EQ (reply["error"].toString(), c.error);
        EXPECT_FALSE ((bool) reply["everyPart"]) << "the next part may fare better";
        EXPECT_EQ (timeSignatures (readScore (partsFolder().getChildFile ("Flute.sib"))), c.timeSignatures) << "the part is kept";
        // An empty set lifts the refusal. Without this it would carry over into the next case and
        // into the final step, which expects success.
        for (const auto& [member, calls] : c.refused)
            host.refuseCalls (member, {});
    }
    EXPECT_EQ (step (0, "CreateParts", templateFile.getFullPathName()), juce::var (true)) << "nothing refused, the part is made";
}

// A part whose instrument the host would not create kept the template's staff, and one that
// lacked a staff lost its music and stopped the plug-in; both answered as made.
TEST_F (IvtHostPlugin, AnInstrumentOrStaffTheHostWillNotAddToAPartIsNamedAndThePartIsNotMade)
{
    struct Case
    {
        const char* name;
        int part;
        std::vector<std::pair<juce::String, std::set<int>>> refused;
        const char* file;
        juce::String error;
        const char* staves; // "type name: notes" of each staff of the saved part
    };
    // In the second case the piano still gets both staves, as the extra one is added by a separate
    // command. The third case refuses that command too, so one staff remains with 3@0:64,67 and
    // the lower staff's 3@0:48 is gone, giving two reported items.
    const Case cases[] = {
        { "the flute", 0, { { "Score.CreateInstrumentAtBottom", { 1 } } }, "Flute.sib",
          "The part was saved without 1 item Sibelius refused to write: the instrument Flute (its music is on the staff of the "
          "template).",
          "instrument.other.trebleclef Flute: 1@0:72 2@0:74 6@0:76" },
        { "the piano, its second staff added", 2, { { "Score.CreateInstrumentAtBottom", { 1 } } }, "Piano.sib",
          "The part was saved without 1 item Sibelius refused to write: the instrument Piano (its music is on the staff of the "
          "template).",
          "instrument.other.trebleclef Piano: 3@0:64,67 | instrument.other.trebleclef Piano: 3@0:48" },
        { "the piano's second staff too", 2, { { "Score.CreateInstrumentAtBottom", { 1 } }, { "Sibelius.Execute", { 1 } } }, "Piano.sib",
          "The part was saved without 2 items Sibelius refused to write: the instrument Piano (its music is on the staff of the "
          "template), 1 of the 2 staves of Piano and their music.",
          "instrument.other.trebleclef Piano: 3@0:64,67" },
    };
    call ("fetchPartList", {});
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        for (const auto& [member, calls] : c.refused)
            ASSERT_TRUE (host.refuseCalls (member, calls));
        const auto reply = step (c.part, "CreateParts", templateFile.getFullPathName());
        // Lifted before the checks, so the next case starts from a host that refuses nothing.
        for (const auto& [member, calls] : c.refused)
            host.refuseCalls (member, {});
        EXPECT_EQ (reply["error"].toString(), c.error) << hostMessages().joinIntoString ("\n");
        EXPECT_FALSE ((bool) reply["everyPart"]) << "the next part may fare better";
        juce::StringArray staves;
        // The style shows which staff was used and the name shows that it was still labelled:
        // "instrument.other.trebleclef Flute" is the template's staff under the flute's name.
        for (const auto& staff : ov::test::elementsOf (readScore (partsFolder().getChildFile (c.file))["staves"]))
            staves.add (staff["instrumentStyleId"].toString() + " " + staff["fullName"].toString() + ": " + notesOf (staff));
        EXPECT_EQ (staves.joinIntoString (" | "), c.staves) << "the part is kept with what it holds";
    }
}

// Bar structures around an upbeat: the part has the score's bars, signatures, texts and bar
// numbers (an upbeat left out of the count) whatever the first and last bars hold.
TEST_F (IvtHostPlugin, PartsKeepTheScoresIrregularBarsWhereverTheyAre)
{
    struct Case { const char* name; juce::Array<juce::var> bars; const char* extraSystem; };
    // With 256 to a beat, 768 is a three-beat upbeat and 1280 a first bar of five beats. The metre
    // itself is left alone, so each case sets bar lengths against the time signatures in a
    // different place.
    const Case cases[] = {
        { "three-beat upbeat, later 3/4", { 768, 1024, 768, 768, 1024, 1024 }, "[]" },
        { "upbeat and short last bar", { 256, 1024, 768, 768, 1024, 512 }, "[]" },
        { "first bar irregular with a key", { 512, 1024, 768, 768, 1024, 1024 },
          R"([{"bar": 1, "type": "KeySignature", "position": 0, "sharps": 2, "major": true}])" },
        { "long first bar", { 1280, 1024, 768, 768, 1024, 1024 }, "[]" },
        { "short bar before a meter change", { 1024, 1024, 768, 512, 1024, 1024 }, "[]" },
        { "upbeat left out of the bar count", { 256, 1024, 768, 768, 1024, 1024 }, "[]" },
    };
    for (const auto& c : cases)
    {
        auto score = readScore (scoreFile);
        score.getDynamicObject()->setProperty ("bars", c.bars);
        // Removes notes and rests that would run past the end of their shortened bar. One at
        // position 0 with duration 1024 in a bar of 256 ends at 1024, beyond 256, and goes; one
        // that ends exactly at the bar's length stays.
        for (const auto& staff : ov::test::elementsOf (score["staves"]))
            staff["objects"].getArray()->removeIf ([&] (const juce::var& o)
                { return o["type"] == "NoteRest" && (int) o["position"] + (int) o["duration"] > (int) c.bars[(int) o["bar"] - 1]; });
        for (const auto& o : ov::test::elementsOf (juce::JSON::parse (c.extraSystem)))
            score["system"].getArray()->add (o);
        // Positions run from 0 to just below the bar's length, so an object at 512 in a bar of 512
        // is already outside and moves to the start. This runs after the extra objects are added,
        // so they are covered too.
        for (const auto& o : ov::test::elementsOf (score["system"]))
            if ((int) o["position"] >= (int) c.bars[(int) o["bar"] - 1])
                o.getDynamicObject()->setProperty ("position", 0);
        // Chosen by the start of the case's name, so renaming that case would quietly drop its
        // numbering. Bar 2 then counts as number 1, which barNumberChanges shows as "2:1".
        if (juce::String (c.name).startsWith ("upbeat left"))
            score.getDynamicObject()->setProperty ("barFormats", juce::JSON::parse (R"([{"bar": 2, "numberFrom": 1}])"));
        // The case's place in the array gives each score its own file, S0.sib to S5.sib. The
        // subtraction works because c is a reference into the array and not a copy.
        ASSERT_EQ (host.openScoreFile (ivt::test::saveScore (folder, juce::String ("S") + juce::String (&c - cases) + ".sib", score)), "") << c.name;
        const auto full = host.dumpScore();
        ASSERT_EQ (full["bars"], score["bars"]) << c.name;
        const auto parts = call ("fetchPartList", {})["partList"];
        const auto part = ov::test::elementAt (parts, 0);
        ASSERT_EQ (step (part["partIndex"], "CreateParts", templateFile.getFullPathName()), juce::var (true))
            << c.name << "\n" << hostMessages().joinIntoString ("\n");
        const auto built = readScore (juce::File (part["sibFile"].toString()));
        EXPECT_EQ (built["bars"], full["bars"]) << c.name;
        EXPECT_EQ (timeSignatures (built), timeSignatures (full)) << c.name;
        // Keys are compared as whole objects in stored order, so a wrong position or mode shows up
        // as well as a missing key.
        juce::StringArray keysBuilt, keysFull;
        for (const auto& o : ov::test::elementsOf (built["system"]))
            if (o["type"] == "KeySignature") keysBuilt.add (juce::JSON::toString (o, true));
        for (const auto& o : ov::test::elementsOf (full["system"]))
            if (o["type"] == "KeySignature") keysFull.add (juce::JSON::toString (o, true));
        EXPECT_EQ (keysBuilt.joinIntoString ("\n"), keysFull.joinIntoString ("\n")) << c.name;
        EXPECT_EQ (barByBar (built, ov::test::elementAt (built["staves"], 0)), barByBar (full, ov::test::elementAt (full["staves"], (int) ov::test::elementAt (part["staffNumList"], 0) - 1))) << c.name;
        EXPECT_EQ (barNumberChanges (built), barNumberChanges (full)) << c.name << ": the part does not print the score's bar numbers";
        // Five as in the regular score: title, subtitle, composer and two tempo texts. One more
        // would mean a text was copied twice, one fewer that it was lost with a changed bar.
        EXPECT_EQ (systemTexts (built).size(), 5) << c.name << "\n" << systemTexts (built).joinIntoString ("\n");
        EXPECT_TRUE (hostMessages().isEmpty()) << c.name << "\n" << hostMessages().joinIntoString ("\n");
    }
}

// The template's title bar ends its system and carries a hidden, moved text and a rehearsal mark:
// the part's first bar keeps them, whether it is the template's bar or one made for an upbeat.
TEST_F (IvtHostPlugin, ThePartsFirstBarKeepsTheTemplatesBreakAndObjectsBesideAnUpbeat)
{
    // The changed template is saved under its own name, so the fixture's template copy stays as it
    // was.
    auto tpl = readScore (templateFile);
    tpl.getDynamicObject()->setProperty ("barFormats", juce::JSON::parse (R"([{"bar": 1, "break": 2, "gapBefore": 0}])"));
    for (const auto* extra : { R"({"bar": 1, "type": "SystemTextItem", "position": 0, "text": "Hidden note", "styleId": "text.system.plain", "hidden": true, "dx": 12, "dy": -8})",
                               R"({"bar": 1, "type": "RehearsalMark", "text": "A"})" })
        tpl["system"].getArray()->add (juce::JSON::parse (extra));
    const auto tplFile = ivt::test::saveScore (folder, "Broken.sib", tpl);
    for (const bool upbeat : { false, true })
    {
        auto score = readScore (scoreFile);
        if (upbeat)
        {
            score.getDynamicObject()->setProperty ("bars", juce::Array<juce::var> { 256, 1024, 768, 768, 1024, 1024 });
            // Clears the first bar on each staff, so no note is longer than the one-beat upbeat it
            // now is.
            for (const auto& staff : ov::test::elementsOf (score["staves"]))
                staff["objects"].getArray()->removeIf ([] (const juce::var& o) { return o["type"] == "NoteRest" && (int) o["bar"] == 1; });
        }
        ASSERT_EQ (host.openScoreFile (ivt::test::saveScore (folder, upbeat ? "Upbeat.sib" : "Whole.sib", score)), "");
        const auto part = ov::test::elementAt (call ("fetchPartList", {})["partList"], 0);
        ASSERT_EQ (step (part["partIndex"], "CreateParts", tplFile.getFullPathName()), juce::var (true)) << hostMessages().joinIntoString ("\n");
        const auto built = readScore (juce::File (part["sibFile"].toString()));
        EXPECT_EQ (ov::test::elementAt (built["bars"], 0), score["bars"][0]) << "upbeat " << upbeat;
        // Starts as "none" so that a first bar without any format can be told from one whose
        // format has no break.
        juce::String breakAfterBar1 = "none";
        for (const auto& f : ov::test::elementsOf (built["barFormats"]))
            if ((int) f["bar"] == 1)
                breakAfterBar1 = f["break"].toString();
        EXPECT_EQ (breakAfterBar1, "2") << "upbeat " << upbeat << ": the template's break after its title bar is lost";
        // Kept in stored order and in full, so the hidden flag and both offsets must survive. The
        // rehearsal mark gains "position": 0, which the template text above did not give, because
        // the expected form is the one the host writes on saving.
        juce::StringArray kept;
        for (const auto& o : ov::test::elementsOf (built["system"]))
            if ((int) o["bar"] == 1 && (o["type"] == "RehearsalMark" || o["text"] == "Hidden note"))
                kept.add (juce::JSON::toString (o, true));
        EXPECT_EQ (kept.joinIntoString ("\n"),
                   R"({"bar": 1, "type": "SystemTextItem", "position": 0, "hidden": true, "dx": 12, "dy": -8, "text": "Hidden note", "styleId": "text.system.plain"})" "\n"
                   R"({"bar": 1, "type": "RehearsalMark", "position": 0, "text": "A"})") << "upbeat " << upbeat;
        EXPECT_TRUE (hostMessages().isEmpty()) << hostMessages().joinIntoString ("\n");
    }
}
