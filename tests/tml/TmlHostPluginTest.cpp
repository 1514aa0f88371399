// The host plug-in in the strict stand-in, installed by the kit: the diagram files it writes, the
// notes it lists, the diagrams it places, replaces and selects, and the passages it transposes.
#include "JsonShape.h"
#include "TmlHostFixture.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <set>

namespace
{
class TmlHostPlugin : public ov::test::TmlHostFixture
{
protected:
    /** Inserts one diagram at the selection's start and returns the text of the file it reads. */
    juce::String insertedSvg (const juce::String& fingering, const juce::String& fluteType)
    {
        // The arguments are pasted into the JSON without escaping, so they must hold no quotes or
        // backslashes. The selection has to start in bar 1, since the diagram is looked for there.
        call ("insertDiagram", R"({"fingering": ")" + fingering + R"(", "fluteType": ")" + fluteType + R"("})");
        const auto placed = diagramsIn (1);
        EXPECT_EQ (placed.size(), 1);
        // Without a diagram the expectation above has failed already; the empty text lets the
        // caller go on instead of reading an element that is not there.
        return placed.isEmpty() ? juce::String() : placed.getFirst()["content"].toString();
    }

    /** Whether xmllint reads the text as well-formed XML. */
    static bool xmllintAccepts (const juce::String& text)
    {
        // xmllint is given a path, so the text goes through a temporary file, deleted again before
        // the result is returned.
        const auto file = juce::File::createTempFile (".svg");
        file.replaceWithText (text);
        juce::ChildProcess lint;
        const bool ran = lint.start (juce::StringArray { "xmllint", "--noout", file.getFullPathName() });
        // Reading to the end of the output comes first: it waits for the program to finish
        // writing, and the exit code is asked for after that.
        const auto output = lint.readAllProcessOutput();
        const bool ok = ran && lint.getExitCode() == 0;
        file.deleteFile();
        // Output counts as a refusal too, so a mere warning with exit code 0 fails the check, as
        // does an xmllint that could not be started.
        return ok && output.isEmpty();
    }

    /** Draws the diagram ten times its size on white and leaves it as a snapshot to look at. */
    static void snapshotSvg (const juce::String& svg, const juce::String& name)
    {
        const auto xml = juce::parseXML (svg);
        // A failed ASSERT leaves only this helper; the test that called it goes on with its own
        // checks.
        ASSERT_NE (xml, nullptr);
        const auto drawable = juce::Drawable::createFromSVG (*xml);
        ASSERT_NE (drawable, nullptr);
        // Ten times the viewBox of 11.34 by 50.49, rounded up to whole pixels: 113.4 becomes 114
        // and 504.9 becomes 505.
        juce::Image image (juce::Image::ARGB, 114, 505, true);
        juce::Graphics g (image);
        g.fillAll (juce::Colours::white);
        drawable->drawWithin (g, image.getBounds().toFloat(), juce::RectanglePlacement::centred, 1.0f);
        ov::test::writeSnapshot (image, name);
    }

    /** (cy, fill) of each circle and the d of each half disc. */
    static juce::StringArray shapesOf (const juce::String& svg)
    {
        // Shapes are listed in document order, and only direct children of the root are seen. A
        // half-covered hole gives two entries, an empty circle and then its half disc; an open or
        // covered hole gives one.
        juce::StringArray shapes;
        const auto xml = juce::parseXML (svg);
        // A word no diagram can give, so a failed parse shows as such in the comparison.
        if (xml == nullptr)
            return { "unparsed" };
        for (auto* e : xml->getChildIterator())
        {
            // The outline of the flute is a path as well, starting "M9 6.15"; the "M7.06," prefix
            // keeps it out of the list.
            if (e->hasTagName ("circle"))
                shapes.add ("circle " + e->getStringAttribute ("cy") + " " + e->getStringAttribute ("fill"));
            else if (e->hasTagName ("path") && e->getStringAttribute ("d").startsWith ("M7.06,"))
                shapes.add ("half " + e->getStringAttribute ("d"));
        }
        return shapes;
    }
};
} // namespace

TEST_F (TmlHostPlugin, ASixHoleDiagramHasFilledEmptyAndHalfHolesAndIsValidXml)
{
    const auto svg = insertedSvg ("1H0000", "SixHole");
    EXPECT_TRUE (xmllintAccepts (svg)) << svg;
    snapshotSvg (svg, "tml_svg_six_hole_1H0000.png");
    // The attributes are in single quotes and the text is one line: the next check allows no
    // double quote, line break or tab anywhere.
    EXPECT_TRUE (svg.startsWith ("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 11.34 50.49'><path d='M9 6.15l.14.16"));
    EXPECT_FALSE (svg.containsAnyOf ("\"\n\r\t"));
    // The holes form two groups of three, 6.5 apart within a group and 10 apart between 26 and 36.
    // The half disc starts 2.2 below the centre of its circle: 19.5 + 2.2 = 21.7.
    EXPECT_EQ (shapesOf (svg).joinIntoString (", "),
               "circle 13 black, circle 19.5 none, half M7.06,21.7a2.34,2.34,0,0,1,0-4.67Z, circle 26 none, circle 36 none, circle 42.5 none, circle 49 none");
    const auto xml = juce::parseXML (svg);
    ASSERT_NE (xml, nullptr);
    // Element 0 is the outline, so element 1 is the circle of the first hole.
    EXPECT_EQ (xml->getChildElement (1)->getStringAttribute ("transform"), "translate(-1.42 -4.78)");
    EXPECT_EQ (xml->getChildElement (1)->getStringAttribute ("r"), "2.5");

    const auto placed = diagramsIn (1).getFirst();
    EXPECT_EQ ((int) placed["position"], 0);
    EXPECT_TRUE ((bool) placed["flag"]);
    EXPECT_EQ ((double) placed["displaceX"], 0.0);
    EXPECT_EQ ((double) placed["displaceY"], 8.0);
    EXPECT_EQ ((double) placed["scale"], 2.0);
    EXPECT_EQ (countOf ("optimize_staff_spacing"), 1);
}

TEST_F (TmlHostPlugin, AFiveHoleDiagramIgnoresTheSixthSymbolAndSpacesItsHoles)
{
    // The sixth symbol is a 1 on purpose: were it used, a sixth, black circle would show up in the
    // list.
    const auto svg = insertedSvg ("1H0001", "FiveHole");
    EXPECT_TRUE (xmllintAccepts (svg)) << svg;
    snapshotSvg (svg, "tml_svg_five_hole_1H0001.png");
    // Two holes and then three, with 9.5 between 22.5 and 32 and 6.5 elsewhere. The half disc
    // keeps its distance from the circle: 22.5 + 2.2 = 24.7.
    EXPECT_EQ (shapesOf (svg).joinIntoString (", "),
               "circle 16 black, circle 22.5 none, half M7.06,24.7a2.34,2.34,0,0,1,0-4.67Z, circle 32 none, circle 38.5 none, circle 45 none");
}

TEST_F (TmlHostPlugin, InsertingTwiceReplacesOnlyItsOwnDiagramAndKeepsTheUsersGraphic)
{
    // Bar 2 holds the user's graphic at position 0, exactly where the diagram goes, so the
    // position alone cannot decide what is replaced.
    openScoreJson (scoreJson (R"({"staves": [1], "firstBar": 2, "lastBar": 2, "startPos": 0, "endPos": -1})"));
    call ("insertDiagram", R"({"fingering": "111111", "fluteType": "SixHole"})");
    call ("insertDiagram", R"({"fingering": "000000", "fluteType": "SixHole"})");
    const auto placed = diagramsIn (2);
    ASSERT_EQ (placed.size(), 1);
    // The second fingering is all open and the first all covered, so the fill tells which of the
    // two diagrams is left.
    EXPECT_TRUE (placed.getFirst()["content"].toString().contains ("fill='none'"));
    EXPECT_FALSE (placed.getFirst()["content"].toString().contains ("fill='black'"));
    EXPECT_EQ (objectsOf (1, 2, "Graphic").size(), 2) << "the user's graphic stays";
    EXPECT_EQ (countOf ("optimize_staff_spacing"), 2);
}

TEST_F (TmlHostPlugin, ASingleSelectedNotePlacesTheDiagramAtItsPosition)
{
    // The index counts the bar's objects from 0, so this is the second E5, at position 256. There
    // is no passage here, only a single selected note.
    openScoreJson (scoreJson (R"({"items": [{"staff": 1, "bar": 3, "index": 1}]})"));
    call ("insertDiagram", R"({"fingering": "111000", "fluteType": "SixHole"})");
    const auto placed = diagramsIn (3);
    ASSERT_EQ (placed.size(), 1) << hostMessages().joinIntoString ("\n") << juce::JSON::toString (host.dumpScore()["selection"]);
    EXPECT_EQ ((int) placed.getFirst()["position"], 256);
}

TEST_F (TmlHostPlugin, InAPartEveryGraphicAtThePositionShowsInTheParts)
{
    // Puts the flute part in front, hides the user's graphic from the parts and moves it from bar
    // 2 to bar 1, position 0, where the passage starts and the diagram will go.
    openScoreJson (scoreJson (passageSelection)
                       .replace (R"("selection":)", R"("parts": [{"name": "Flute", "staves": [1]}], "currentPart": 1, "selection":)")
                       .replace (R"("content": "<svg/>", "scale": 1})", R"("content": "<svg/>", "scale": 1, "showInParts": false})")
                       .replace (R"({"bar": 2, "type": "Graphic", "position": 0)", R"({"bar": 1, "type": "Graphic", "position": 0)"));
    // A replacement whose text is not found changes nothing and says nothing, so this makes sure
    // the user's graphic really is in bar 1 and hidden.
    ASSERT_FALSE ((bool) objectsOf (1, 1, "Graphic").getFirst().getProperty ("showInParts", true));
    call ("insertDiagram", R"({"fingering": "111111", "fluteType": "SixHole"})");
    const auto graphics = objectsOf (1, 1, "Graphic");
    ASSERT_EQ (graphics.size(), 2);
    // Both graphics are checked: inserting also turns the user's hidden graphic at that position
    // visible in the parts.
    for (const auto& g : graphics)
        EXPECT_TRUE ((bool) g.getProperty ("showInParts", true)) << g["file"].toString();
}

TEST_F (TmlHostPlugin, AFailedFileWriteShowsAMessageAndAddsNothing)
{
    // This first insert succeeds; it is there to learn from the placed graphic which file the
    // plug-in writes.
    call ("insertDiagram", R"({"fingering": "111111", "fluteType": "SixHole"})");
    const juce::File written (diagramsIn (1).getFirst()["file"].toString());
    ASSERT_TRUE (written.deleteFile());
    ASSERT_TRUE (written.createDirectory()); // the file name is now taken by a folder
    // Another score with bar 3 selected, so a diagram placed in spite of the failure would be
    // found there.
    openScoreJson (scoreJson (R"({"staves": [1], "firstBar": 3, "lastBar": 3, "startPos": 0, "endPos": -1})"));
    call ("insertDiagram", R"({"fingering": "000000", "fluteType": "SixHole"})");
    EXPECT_TRUE (diagramsIn (3).isEmpty());
    ASSERT_FALSE (hostMessages().isEmpty());
    EXPECT_TRUE (hostMessages().strings.getLast().startsWith ("Error: Failed to write the diagram file: ")) << hostMessages().joinIntoString ("\n");
    // The one spacing belongs to the first insert; the failed one must not ask for its own.
    EXPECT_EQ (countOf ("optimize_staff_spacing"), 1);
    // The stand-in writes through the kit's own file routine in this process, so the kit tells of it too.
    ASSERT_TRUE (ov::test::runUntil ([this] { return ! shownMessages.isEmpty(); }));
    EXPECT_TRUE (shownMessages[0].contains ("It is a folder, not a plain file")) << shownMessages.joinIntoString ("\n");
}

TEST_F (TmlHostPlugin, AMissingArgumentIsNamedInAMessage)
{
    // Called directly, because call() would also expect the run to succeed.
    const auto r = host.callMethod ("OV_Tamsel", "insertDiagram", juce::Array<juce::var> { juce::JSON::parse (R"({"fingering": "111111"})") });
    EXPECT_EQ (hostMessages().joinIntoString ("\n"), "An error occured. Argument 'fluteType' could not be found.");
    EXPECT_TRUE (diagramsIn (1).isEmpty());
}

TEST_F (TmlHostPlugin, AutoInsertListsTheSelectedNotesWithATiedContinuationOnce)
{
    const auto reply = call ("autoInsert", "null");
    juce::StringArray listed;
    for (const auto& n : ov::test::elementsOf (reply))
        listed.add (n["staff"].toString() + ":" + n["bar"].toString() + "@" + n["position"].toString() + " " + n["nameOct"].toString());
    // D5 is tied from bar 2 position 0 to 512 and is listed at its start only, while the two E5 in
    // bar 3 are not tied and are both listed. The graphic and the text are left out.
    EXPECT_EQ (listed.joinIntoString (", "), "1:1@0 F#4, 1:1@256 Bb4, 1:1@512 G4, 1:1@768 C6, 1:2@0 D5, 1:3@0 E5, 1:3@256 E5, 1:3@512 Eb5");
}

TEST_F (TmlHostPlugin, AutoInsertApplyPlacesOneDiagramPerEntryWithAFingering)
{
    // Of the four entries, the 5 is no object and Bb4 has no fingering; both are skipped without
    // stopping the entries after them.
    call ("autoInsertApply", R"({"fluteType": "FiveHole", "fingerings": [
        {"staff": 1, "bar": 1, "position": 0, "nameOct": "F#4", "fingering": "111110"}, 5,
        {"staff": 1, "bar": 1, "position": 256, "nameOct": "Bb4"},
        {"staff": 1, "bar": 3, "position": 256, "nameOct": "E5", "fingering": "100000"}]})");
    ASSERT_EQ (diagramsIn (1).size(), 1);
    EXPECT_EQ ((int) diagramsIn (1).getFirst()["position"], 0);
    EXPECT_EQ (shapesOf (diagramsIn (1).getFirst()["content"]).size(), 5);
    ASSERT_EQ (diagramsIn (3).size(), 1);
    EXPECT_EQ ((int) diagramsIn (3).getFirst()["position"], 256);
    // One spacing for the whole call, not one for each of the two diagrams.
    EXPECT_EQ (countOf ("optimize_staff_spacing"), 1);

    call ("autoInsertApply", R"({"fluteType": "FiveHole", "fingerings": [{"staff": 1, "bar": 1, "position": 0, "nameOct": "F#4"}]})");
    EXPECT_EQ (countOf ("optimize_staff_spacing"), 1) << "nothing added, no spacing";
}

TEST_F (TmlHostPlugin, SelectDiagramsLeavesOnlyTheGraphicsSelected)
{
    // The passage covers notes, a text and the user's graphic, and the insert adds a diagram at
    // bar 2, so there is something of each kind to drop or keep.
    openScoreJson (scoreJson (R"({"staves": [1], "firstBar": 2, "lastBar": 3, "startPos": 0, "endPos": -1})"));
    call ("insertDiagram", R"({"fingering": "111111", "fluteType": "SixHole"})");
    call ("selectDiagrams", "null");
    const auto selection = host.dumpScore()["selection"];
    // A passage selection is stored with its staves and single objects as items; the passage has
    // to be gone, or its notes would still be selected.
    EXPECT_FALSE (selection.hasProperty ("staves"));
    const auto objects = host.dumpScore()["staves"][0]["objects"];
    juce::StringArray types;
    for (const auto& item : ov::test::elementsOf (selection["items"]))
    {
        // An item's index counts within its bar, but the dump lists the staff's objects in one
        // row, so the bar's objects are gathered in order before the index is used.
        juce::Array<juce::var> bar;
        for (const auto& o : ov::test::elementsOf (objects))
            if (o["bar"] == item["bar"])
                bar.add (o);
        types.add (bar[(int) item["index"]]["type"].toString() + "@" + item["bar"].toString());
    }
    // Both graphics of bar 2 are selected, the user's as well as the diagram.
    EXPECT_EQ (types.joinIntoString (", "), "Graphic@2, Graphic@2");
}

TEST_F (TmlHostPlugin, NakaiTablatureWithAGFluteMovesDownASemitoneWithFourSharpsAndRedOutOfRangeNotes)
{
    const auto r = call ("transpose", R"({"fluteKey": "G4", "intoNewPart": false, "newPartPlace": "Below", "newPartSize": "Small",
        "direction": "NakaiTab", "playableNotesInfo": {"lowestPitch": 66, "highestPitch": 82, "uncomfortablePitches": [67]},
        "transposeInterval": {"degree": -1, "type": "4"}, "concertOctaves": 0})");
    // No value means done; a refusal answers false.
    EXPECT_TRUE (r.isVoid()) << juce::JSON::toString (r);
    // F#4 -> E#4 (too low), Bb4 -> A4, G4 -> F#4, C6 -> B5 (too high).
    EXPECT_EQ (notesIn (1, 1).joinIntoString (", "), "65/37 red, 69/40, 66/38, 83/48 red");
    // Eb5 -> D5 and E5 -> D#5, written without flats.
    EXPECT_EQ (notesIn (1, 3).joinIntoString (", "), "75/43, 75/43, 74/43");
    const auto keys = objectsOf (1, 1, "KeySignature");
    ASSERT_EQ (keys.size(), 1);
    EXPECT_EQ ((int) keys.getFirst()["sharps"], 4);
    // Staff 0 stands for the objects of the whole score, where its own signature is kept.
    EXPECT_EQ ((int) objectsOf (0, 1, "KeySignature").getFirst()["sharps"], 1) << "the other staves keep the score's key";

    call ("transpose", R"({"fluteKey": "G4", "intoNewPart": false, "newPartPlace": "Below", "newPartSize": "Small",
        "direction": "Concert", "playableNotesInfo": {"lowestPitch": 66, "highestPitch": 82, "uncomfortablePitches": [67]},
        "transposeInterval": {"degree": 1, "type": "4"}})");
    EXPECT_TRUE (objectsOf (1, 1, "KeySignature").isEmpty()) << "the score's key is in force again";
    // 66 is playable, yet the note stays red from the first call: only a call for tablature judges
    // the range.
    EXPECT_EQ (notesIn (1, 1)[0], "66/38 red") << "concert pitch leaves the colours as they were";
}

TEST_F (TmlHostPlugin, EachPassageIsJudgedByItsOwnNotationAndTheBarsOutsideItKeepTheirKey)
{
    // One press after another on a G major score of four bars, as a user converts bar by bar.
    const auto transpose = [this] (const char* direction, int firstBar, int lastBar)
    {
        // Each step takes the score as the last one left it and changes only the selection, so the
        // steps build on one another.
        auto score = host.dumpScore();
        score.getDynamicObject()->setProperty ("selection", juce::JSON::parse (R"({"staves": [1], "firstBar": )" + juce::String (firstBar)
                                                                              + R"(, "lastBar": )" + juce::String (lastBar)
                                                                              + R"(, "startPos": 0, "endPos": -1})"));
        openScoreJson (juce::JSON::toString (score));
        // The two directions use the same minor second: degree -1 into tablature, 1 back to
        // concert pitch.
        const bool nakai = juce::String (direction) == "NakaiTab";
        return call ("transpose", juce::String (R"({"fluteKey": "G4", "intoNewPart": false, "newPartPlace": "Below", "newPartSize": "Small",
            "playableNotesInfo": {"lowestPitch": 66, "highestPitch": 82, "uncomfortablePitches": [67]}, "direction": ")")
                                      + direction + R"(", "transposeInterval": {"degree": )" + (nakai ? "-1" : "1") + R"(, "type": "4"}})");
    };
    // The staff's own key changes, "bar:sharps", and the first pitch of each bar.
    const auto staffState = [this]
    {
        // Gives, for instance, "1:4 2:1 | 65 74 76 -": four sharps from bar 1, one sharp again
        // from bar 2, then the first pitches, with a dash for the empty bar 4.
        juce::StringArray keys, firsts;
        for (int bar = 1; bar <= 4; ++bar)
        {
            for (const auto& key : objectsOf (1, bar, "KeySignature"))
                keys.add (juce::String (bar) + ":" + key["sharps"].toString());
            const auto notes = notesIn (1, bar);
            firsts.add (notes.isEmpty() ? "-" : notes[0].upToFirstOccurrenceOf ("/", false, false));
        }
        return keys.joinIntoString (" ") + " | " + firsts.joinIntoString (" ");
    };
    const juce::String notAtConcert = "The selected passage is not in Nakai tablature: it is at concert pitch already.";
    const juce::String mixed = "Part of the selected passage is in Nakai tablature and part is not. Select bars in one notation to transpose them.";
    // An empty message means the step is carried out; otherwise it must be refused with that text
    // and leave the staff as it was.
    struct Case
    {
        const char* direction;
        int firstBar, lastBar;
        juce::String message;
        const char* after;
    };
    // The rows depend on their order. Bar 1 gets four sharps, and bar 2 the score's one sharp
    // again. Converting bar 2 then moves that return to bar 3, since bars 1 and 2 now share one
    // signature. Taking bar 1 back lets the tablature begin at bar 2, "2:4 3:1", and taking bar 2
    // back leaves the staff no signature of its own and the pitches it began with.
    const Case cases[] = {
        { "NakaiTab", 1, 1, "", "1:4 2:1 | 65 74 76 -" },
        { "NakaiTab", 2, 2, "", "1:4 3:1 | 65 73 76 -" }, // bar 1's tablature is not bar 2's
        { "NakaiTab", 1, 2, "The selected passage is already in Nakai tablature.", "1:4 3:1 | 65 73 76 -" },
        { "Concert", 3, 4, notAtConcert, "1:4 3:1 | 65 73 76 -" },
        { "Concert", 1, 1, "", "2:4 3:1 | 66 73 76 -" },
        { "Concert", 1, 2, mixed, "2:4 3:1 | 66 73 76 -" },
        { "NakaiTab", 1, 2, mixed, "2:4 3:1 | 66 73 76 -" },
        { "Concert", 2, 2, "", " | 66 74 76 -" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.direction) + " " + juce::String (c.firstBar) + "-" + juce::String (c.lastBar));
        // Messages of earlier steps stay in the list, so only one that came after this point
        // counts for the step.
        const auto before = hostMessages().size();
        const auto r = transpose (c.direction, c.firstBar, c.lastBar);
        EXPECT_EQ (hostMessages().size() > before ? hostMessages()[before] : juce::String(), c.message);
        EXPECT_EQ (r.isBool() && ! (bool) r, c.message.isNotEmpty()) << "a refusal answers false";
        EXPECT_EQ (staffState(), c.after);
    }
    EXPECT_TRUE (objectsOf (0, 1, "KeySignature").size() == 1 && (int) objectsOf (0, 1, "KeySignature")[0]["sharps"] == 1)
        << "the score's own key stays";
}

TEST_F (TmlHostPlugin, NakaiTablatureWritesTheFlatsLeftAfterTransposingAsSharps)
{
    // An F# flute moves nothing: Bb4 becomes A#4 and Eb5 becomes D#5, at the same pitches.
    call ("transpose", R"({"fluteKey": "F#", "intoNewPart": false, "newPartPlace": "Below", "newPartSize": "Small",
        "direction": "NakaiTab", "playableNotesInfo": {"lowestPitch": 66, "highestPitch": 82, "uncomfortablePitches": [67]},
        "transposeInterval": {"degree": 0, "type": "5"}, "concertOctaves": -4})");
    // The pitches stay and only the spelling changes: Bb4 goes from 70/41 to 70/40. G4 is red
    // although it lies within the range, because 67 is listed as uncomfortable; C6 at 84 is above
    // 82.
    EXPECT_EQ (notesIn (1, 1).joinIntoString (", "), "66/38, 70/40, 67/39 red, 84/49 red");
    EXPECT_EQ (notesIn (1, 3).joinIntoString (", "), "76/44, 76/44, 75/43");
}

TEST_F (TmlHostPlugin, NakaiTablatureIntoANewStaffBelowNamesItAfterTheKey)
{
    // The source staff is kept as it was before the call, to compare it whole afterwards.
    const auto before = host.dumpScore()["staves"][0];
    call ("transpose", R"({"fluteKey": "G4", "intoNewPart": true, "newPartPlace": "Below", "newPartSize": "Small",
        "direction": "NakaiTab", "playableNotesInfo": {"lowestPitch": 66, "highestPitch": 82, "uncomfortablePitches": [67]},
        "transposeInterval": {"degree": -1, "type": "4"}, "concertOctaves": 0})");
    const auto dump = host.dumpScore();
    ASSERT_EQ (dump["staves"].size(), 2);
    // The full name carries the key as it was sent, the short name does not.
    EXPECT_EQ (dump["staves"][1]["fullName"].toString(), "TML G4");
    EXPECT_EQ (dump["staves"][1]["shortName"].toString(), "TML");
    EXPECT_EQ (juce::JSON::toString (dump["staves"][0]), juce::JSON::toString (before)) << "the source staff is untouched";
    // The copy in staff 2 is the one transposed and coloured, with the same result as a
    // transposition in place.
    EXPECT_EQ (notesIn (2, 1).joinIntoString (", "), "65/37 red, 69/40, 66/38, 83/48 red");
    const auto keys = objectsOf (2, 1, "KeySignature");
    ASSERT_EQ (keys.size(), 1);
    EXPECT_EQ ((int) keys.getFirst()["sharps"], 4);
    EXPECT_EQ (countOf ("optimize_staff_spacing"), 1);
}

TEST_F (TmlHostPlugin, TransposingWithoutAPassageIsRefused)
{
    // A single selected note, Bb4, is not a passage, and nothing may be moved on its account.
    openScoreJson (scoreJson (R"({"items": [{"staff": 1, "bar": 1, "index": 1}]})"));
    const auto r = call ("transpose", R"({"fluteKey": "G4", "intoNewPart": false, "newPartPlace": "Below", "newPartSize": "Small",
        "direction": "NakaiTab", "playableNotesInfo": {"lowestPitch": 66, "highestPitch": 82, "uncomfortablePitches": [67]},
        "transposeInterval": {"degree": -1, "type": "4"}})");
    EXPECT_TRUE (r.isBool() && ! (bool) r);
    EXPECT_EQ (hostMessages().joinIntoString ("\n"), "Please select a passage to transpose first.");
    EXPECT_EQ (notesIn (1, 1).joinIntoString (", "), "66/38, 70/41, 67/39, 84/49");
}

TEST_F (TmlHostPlugin, AutoInsertApplyWritesOnlyIntoTheNotesScoreAndOnlyWithItInFront)
{
    // Listing the notes ties the panel to the score in front, Flute.sib. The entries sent later
    // name only staff, bar and position, so they could not tell one score from another.
    call ("autoInsert", "null");
    const auto other = openAnotherScore();
    // Taken before the call, because the other score must come out of it unchanged.
    const auto otherBefore = juce::JSON::toString (savedFormOf (other));
    const auto entries = R"({"fluteType": "FiveHole", "fingerings": [{"staff": 1, "bar": 1, "position": 0, "nameOct": "F#4", "fingering": "111110"}]})";
    call ("autoInsertApply", entries);
    EXPECT_EQ (hostMessages(), juce::StringArray ("Bring \"Flute.sib\" to the front in Sibelius to add the fingering diagrams of its notes: "
                                                  "this panel works on that score."));
    EXPECT_EQ (juce::JSON::toString (savedFormOf (other)), otherBefore) << "the score in front is untouched";
    EXPECT_EQ (countOf ("optimize_staff_spacing"), 0);

    // The same entries are accepted once their score is in front again; the refusal did not use
    // them up.
    bringToFront ("/scores/Flute.sib");
    call ("autoInsertApply", entries);
    EXPECT_EQ (diagramsIn (1).size(), 1);
}

// Notes the host would not move, key signatures it would not write and a paste it would not make
// were passed over in silence, and the press answered as done.
TEST_F (TmlHostPlugin, WhatTheHostWillNotTransposeOrSignIsToldAndThePressIsNotDone)
{
    // INTO is filled in for each case. An E4 flute moves the notes up a major second, two
    // semitones: F#4 at 66 becomes 68.
    const juce::String nakaiWithAnEFlute = R"({"fluteKey": "E4", "intoNewPart": INTO, "newPartPlace": "Below", "newPartSize": "Small",
        "direction": "NakaiTab", "playableNotesInfo": {"lowestPitch": 66, "highestPitch": 82, "uncomfortablePitches": [67]},
        "transposeInterval": {"degree": 1, "type": "5"}, "concertOctaves": 0})";
    struct Case
    {
        const char* name;
        bool intoNewPart;
        const char* member;   // the host member that refuses ...
        std::set<int> calls;  // ... these calls of the plug-in's
        bool highestAtTheTop; // C6 becomes G9 (MIDI 127), which a major second takes off the keyboard
        int lastBar;          // the passage is bars 1 to this, or bar 4 alone (empty) for 4
        juce::String message;
        // Bar 1 of the staff that should hold the result, the new one when intoNewPart is set. It
        // is empty when the paste was refused.
        const char* movedBar1;
    };
    // An empty set of calls refuses nothing, so the first case fails for the note alone: 127 + 2
    // is past the highest MIDI pitch, and the note stays while its neighbours move. In the second,
    // the third signature is the one due at bar 4, after the passage. The third case joins two
    // complaints in one message. The last one selects the empty bar 4, so bar 1 keeps its pitches.
    const Case cases[] = {
        { "a note off the keyboard", false, "Bar.AddKeySignature", {}, true, 3, "1 note would leave the keyboard and stayed where it was.",
          "68/39, 72/42, 69/40, 127/74 red" },
        { "the key after the passage", false, "Bar.AddKeySignature", { 3 }, false, 3,
          "Sibelius refused the key signature at bar 4 of staff 1 (Flute): add it there by hand.", "68/39, 72/42, 69/40, 86/50 red" },
        { "both, into a new staff", true, "Bar.AddKeySignature", { 1, 2 }, true, 3,
          "1 note would leave the keyboard and stayed where it was. Sibelius refused the key signature at bar 1 of staff 2 (TML E4): "
          "add it there by hand.", "68/39, 72/42, 69/40, 127/74 red" },
        { "the paste into a new staff", true, "Selection.PasteToPosition", { 1 }, false, 3,
          "Sibelius did not paste the passage into the new staff TML E4: nothing was transposed.", "" },
        { "a passage without notes", false, "Bar.AddKeySignature", {}, false, 4, "The selected passage holds no notes to transpose.",
          "66/38, 70/41, 67/39, 84/49" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto score = scoreJson (c.lastBar == 4 ? R"({"staves": [1], "firstBar": 4, "lastBar": 4, "startPos": 0, "endPos": -1})" : passageSelection);
        // Only C6 in bar 1 has this pitch and spelling, so no other note is changed.
        if (c.highestAtTheTop)
            score = score.replace (R"({"pitch": 84, "diatonicPitch": 49})", R"({"pitch": 127, "diatonicPitch": 74})");
        openScoreJson (score);
        ASSERT_TRUE (host.refuseCalls (c.member, c.calls));
        const auto before = hostMessages().size();
        const auto r = call ("transpose", nakaiWithAnEFlute.replace ("INTO", c.intoNewPart ? "true" : "false"));
        // False even where most notes were moved: the press counts as done only when nothing was
        // left over.
        EXPECT_TRUE (r.isBool() && ! (bool) r) << juce::JSON::toString (r);
        EXPECT_EQ (hostMessages().size() > before ? hostMessages()[before] : juce::String(), c.message);
        EXPECT_EQ (notesIn (c.intoNewPart ? 2 : 1, 1).joinIntoString (", "), c.movedBar1);
        // Lifts the refusal again, since the next case may name another member and would otherwise
        // run with both in force.
        host.refuseCalls (c.member, {});
    }
}
