// The product in a kit linked over a real socket to the strict stand-in, which runs the host
// plug-in the kit installed: the panel opens from the menu, "Insert Diagram" is pressed with the
// mouse, and the score shows the graphic.
#include "PeerMouse.h"
#include "ProductHost.h"

#include "core/KitFolders.h"
#include "products/fnc/FncProduct.h"
#include "products/fnc/FncIds.h"
#include "products/fnc/SvgDiagramWriter.h"

#include <algorithm>

namespace
{
// Drives the insertion of chord diagrams from the host's menu to the finished score. The fixture
// opens this score, opens the panel, writes a fingering into the product's state and clicks the
// insert button. The host does its part some time after the click, so the tests poll with runUntil
// for a logged command or a message before they read the score back. What was placed is then
// compared with SVG text rendered here by SvgDiagramWriter from the same fingering. USER_GRAPHIC
// is a placeholder that has to be replaced before the text is valid JSON.
const char* const celloScore = R"({"format": "hostsim-score", "version": 1, "fileName": "/scores/Cello.sib",
  "bars": [1024, 1024, 1024, 1024],
  "staves": [{"fullName": "Violoncello", "shortName": "Vc.", "instrument": 1, "clef": "clef.bass", "objects": [
      {"bar": 3, "type": "NoteRest", "position": 256, "duration": 256, "notes": [{"pitch": 48, "diatonicPitch": 28}]}
      USER_GRAPHIC]}],
  "selection": {"staves": [1], "firstBar": 3, "lastBar": 3, "startPos": 256, "endPos": 511}})";

// Begins with a comma because it is spliced in after the note in the objects array; with an empty
// replacement the array still parses. It sits at the bar and position where the diagrams go, so
// place alone cannot tell it from one of them.
const char* const userGraphic = R"(, {"bar": 3, "type": "Graphic", "position": 256, "file": "/home/user/logo.svg", "content": "<svg/>", "scale": 1})";

// The helpers that use ASSERT macros return void, as those macros need, and a failure inside one
// ends only that helper. Tests therefore check HasFatalFailure after calling openFromMenu or
// insertChord, before they touch a panel or diagram that may not be there.
class FncInsert : public ov::test::ProductHost
{
protected:
    FncInsert() : ProductHost ("FNC") {}

    // A skip raised in SetUp also keeps the test body from running, so the bodies can count on a
    // display.
    void SetUp() override
    {
        if (! ov::test::hasDisplay())
            GTEST_SKIP() << "the panel needs a display";
    }

    fnc::FncProduct& fennic() { return productAs<fnc::FncProduct>(); }

    void openScore (bool withUserGraphic)
    {
        openScoreJson (juce::String (celloScore).replace ("USER_GRAPHIC", withUserGraphic ? userGraphic : ""));
    }

    /** Opens the panel from the host's Plug-ins menu, as a user does. */
    void openFromMenu()
    {
        const auto run = host.clickMenu ("Fennic 2026.07.13");
        ASSERT_TRUE (run.ok()) << run.message;
        ASSERT_TRUE (ov::test::runUntil ([this]
        {
            // The outbox is processed on each poll so that the menu's request can reach the kit
            // while the test waits. The panel must be showing, not merely exist, because later
            // clicks go through its window.
            kit->processHostOutbox();
            return fennic().getGadget() != nullptr && fennic().getGadget()->isShowing();
        }));
    }

    // Passing the text through FncFingering stores it in the normal multi-line form with missing
    // keys filled in. Writing to the state tree stands in for editing in the panel; the null
    // argument means no undo step is recorded.
    void setFingering (const juce::String& json)
    {
        fennic().getState().setProperty (fnc::ids::fingering, fnc::FncFingering::fromJson (json).toJsonString(), nullptr);
    }

    /** Inserts the fingering and waits for the host to have turned the new graphic upright. */
    void insertChord (const juce::String& chordName)
    {
        setFingering (R"({"chordName": ")" + chordName + R"(", "stringModes": [], "spots": []})");
        // Taken before the press because the log keeps the turns of earlier inserts. With one
        // insert already done, the wait is for 2; waiting for a fixed 1 would end at once and read
        // the old diagram.
        const int before = rotations();
        pressInsert();
        ASSERT_TRUE (ov::test::runUntil ([this, before] { return rotations() == before + 1; })) << host.commandLog().joinIntoString (", ");
    }

    /** The names of the diagrams at bar 3, read back from the outlines their text holds. */
    juce::String diagramNames() const
    {
        juce::StringArray names;
        // The content is compared whole with a fresh rendering of each candidate name. The three
        // names are the ones the tests pass to insertChord; a diagram of another chord, or one
        // with fingers on it, would be left out of the result without an error.
        for (const auto& d : diagrams())
            for (const auto* name : { "C", "G7", "Dm" })
                if (d["content"].toString() == svgOf (name))
                    names.add (name);
        return names.joinIntoString (", ");
    }

    // The "spots" key is left out, which reads as no spots, so the text equals that of the
    // fingering insertChord sets.
    static juce::String svgOf (const juce::String& chordName)
    {
        return fnc::SvgDiagramWriter().writeDiagram (fnc::FncFingering::fromJson (R"({"chordName": ")" + chordName + R"(", "stringModes": []})"), 1);
    }

    /** Presses the main button through the panel's window, as the window system sends it. */
    void pressInsert()
    {
        auto* panel = fennic().getGadget();
        ASSERT_NE (panel, nullptr);
        auto& button = panel->getInsertButton();
        ov::test::clickThroughPeer (button, juce::Point<int> (60, 60));
    }

    // A completed insert logs this command once, so the count tells how many inserts have got as
    // far as turning their graphic.
    int rotations() const { return countOf ("graphic_rotate_270"); }

    int countOf (const juce::String& command) const
    {
        int n = 0;
        for (const auto& c : host.commandLog())
            n += c == command ? 1 : 0;
        return n;
    }

    // Renders the fingering the state holds at the moment of the call. Compare a placed diagram
    // with it before the next setFingering, or the expected text will be that of the new chord.
    juce::String renderedSvg()
    {
        return fnc::SvgDiagramWriter().writeDiagram (fnc::FncFingering::fromJson (fennic().getState()[fnc::ids::fingering].toString()), 1);
    }

    /** The graphics at bar 3 that the plug-in placed (not the user's). */
    juce::Array<juce::var> diagrams() const
    {
        juce::Array<juce::var> found;
        // Told apart by the end of the file path. The inserts share that one path, so the file
        // holds only the latest diagram; the text of an earlier one has to be read from the
        // graphic's own "content".
        for (const auto& g : objectsOf (1, 3, "Graphic"))
            if (g["file"].toString().endsWith ("/Fennic/temp_diagram.svg"))
                found.add (g);
        return found;
    }

    // Reads the raw bytes and lets JUCE recognise the encoding, so the comparison is of characters
    // and does not depend on whether the host wrote UTF-8 or UTF-16 with a byte order mark.
    static juce::String decoded (const juce::File& file)
    {
        juce::MemoryBlock bytes;
        file.loadFileAsData (bytes);
        return juce::String::createStringFromData (bytes.getData(), (int) bytes.getSize());
    }
};
} // namespace

TEST_F (FncInsert, TheMenuOpensThePanelAndInsertPlacesTheDiagramUprightAtTheSelection)
{
    openScore (false);
    openFromMenu();
    ASSERT_FALSE (HasFatalFailure());
    setFingering (R"({"chordName": "Am/E", "bassNote": {"text": "E", "fretNumber": 2}, "stringModes": [{"stringNumber": 1, "stringMode": "Open"}], )"
                  R"("spots": [{"fretNumber": 2, "stringNumber": 2, "fingerNumber": 1}]})");
    pressInsert();
    // Waits for the staff spacing command as well as the turn, so that the score is not read
    // halfway through the host's work.
    ASSERT_TRUE (ov::test::runUntil ([this] { return rotations() == 1 && countOf ("optimize_staff_spacing") == 1; })) << host.commandLog().joinIntoString (", ");

    const auto placed = diagrams();
    ASSERT_EQ (placed.size(), 1) << juce::JSON::toString (host.dumpScore());
    const auto& g = placed.getReference (0);
    EXPECT_EQ ((int) g["position"], 256);
    EXPECT_EQ ((double) g["scale"], 1.63);
    // The shift follows the scale: -6.85 times 1.63 is -11.1655, and -6.85 times 2.7 is the
    // -18.495 expected for the big size in the next test. A change to a scale therefore changes
    // its shift too.
    EXPECT_EQ ((double) g["displaceX"], -11.1655);
    EXPECT_EQ ((double) g["displaceY"], 16.0);
    EXPECT_FALSE ((bool) g["flag"]);
    EXPECT_EQ ((int) g["rotation"], 270);
    // The host's file holds the very text the kit rendered, and the graphic was read from it.
    const juce::File file (g["file"].toString());
    EXPECT_EQ (file, utils::getKitFolder().getChildFile ("App/temp/Fennic/temp_diagram.svg"));
    EXPECT_EQ (decoded (file), renderedSvg());
    EXPECT_EQ (g["content"].toString(), renderedSvg());

    // Only the new graphic was selected for the turn; the user's selection came back after it.
    const auto records = *host.commandRecords().getArray();
    for (const auto& r : records)
        if (r["command"] == "graphic_rotate_270")
        {
            // Exactly one selected item: a wider selection would have turned other objects along
            // with the diagram.
            ASSERT_EQ (r["selection"]["items"].size(), 1) << juce::JSON::toString (r);
            EXPECT_EQ ((int) r["selection"]["items"][0]["bar"], 3);
        }
    EXPECT_EQ ((int) host.dumpScore()["selection"]["firstBar"], 3);
    EXPECT_TRUE (hostMessages().isEmpty()) << hostMessages().joinIntoString ("\n");
}

TEST_F (FncInsert, InsertingAgainReplacesTheDiagramAndLeavesTheUsersGraphicAlone)
{
    openScore (true);
    openFromMenu();
    ASSERT_FALSE (HasFatalFailure());
    fennic().getState().setProperty (fnc::ids::diagramSize, "Big", nullptr);
    setFingering (R"({"chordName": "C", "stringModes": [], "spots": []})");
    pressInsert();
    // The first insert must be finished before the fingering changes, or the second press would
    // have no diagram to replace and the test would prove nothing.
    ASSERT_TRUE (ov::test::runUntil ([this] { return rotations() == 1; }));
    setFingering (R"({"chordName": "G7", "stringModes": [], "spots": [{"fretNumber": 4, "stringNumber": 3, "fingerNumber": 3}]})");
    pressInsert();
    ASSERT_TRUE (ov::test::runUntil ([this] { return rotations() == 2; }));

    const auto placed = diagrams();
    // Two inserts, one diagram: the first was removed. The next check, against the state as it is
    // now, shows that the one left is G7 and not C.
    ASSERT_EQ (placed.size(), 1) << juce::JSON::toString (host.dumpScore());
    EXPECT_EQ (placed[0]["content"].toString(), renderedSvg());
    EXPECT_EQ ((double) placed[0]["scale"], 2.7);
    EXPECT_EQ ((double) placed[0]["displaceX"], -18.495);
    EXPECT_EQ ((int) placed[0]["rotation"], 270);

    // Counted separately because diagrams() leaves this graphic out. Rotation 0 shows it was not
    // in the selection during either turn.
    int users = 0;
    for (const auto& g : objectsOf (1, 3, "Graphic"))
        if (g["file"] == "/home/user/logo.svg")
        {
            ++users;
            EXPECT_EQ ((int) g["rotation"], 0) << "the user's graphic was turned";
            EXPECT_EQ (g["content"].toString(), "<svg/>");
        }
    EXPECT_EQ (users, 1) << "the user's graphic was deleted";
}

TEST_F (FncInsert, InsertingIntoAnotherScoreLeavesTheFirstScoresDiagramAlone)
{
    openScore (false);
    openFromMenu();
    ASSERT_FALSE (HasFatalFailure());
    insertChord ("C");
    ASSERT_FALSE (HasFatalFailure());

    // A second score, its selection at the same bar and position, comes to the front.
    const auto second = home.path().getChildFile ("Second.sib");
    // The copy has the same staff, bar and position as the first score, so replacing by place
    // alone would confuse the two. Its fileName is rewritten to its own path, which keeps the two
    // scores distinct for the host.
    ASSERT_TRUE (second.replaceWithText (juce::String (celloScore).replace ("USER_GRAPHIC", "").replace ("/scores/Cello.sib", second.getFullPathName())));
    ASSERT_EQ (host.openAnotherScoreFile (second.getFullPathName()), juce::String());
    insertChord ("G7");
    ASSERT_FALSE (HasFatalFailure());
    EXPECT_EQ (diagramNames(), "G7");

    // The test writes no file at this path; the name brings back the score opened at the start,
    // with its diagram as it was left.
    ASSERT_EQ (host.openAnotherScoreFile ("/scores/Cello.sib"), juce::String());
    EXPECT_EQ (diagramNames(), "C") << "the first score's diagram stays";
}

TEST_F (FncInsert, AfterTheHostRestartsTheDiagramIsStillReplacedAndTheUsersGraphicKept)
{
    openScore (true);
    openFromMenu();
    ASSERT_FALSE (HasFatalFailure());
    insertChord ("C");
    ASSERT_FALSE (HasFatalFailure());

    // The score is saved and opened again by a host whose plug-ins start afresh.
    const auto saved = home.path().getChildFile ("Cello.sib");
    // The dump has the same JSON form that openScoreFile reads, so it can serve as the saved
    // score, with the diagram and the user's graphic in it.
    ASSERT_TRUE (saved.replaceWithText (juce::JSON::toString (host.dumpScore())));
    // Unloading comes before loading so that nothing the plug-in held in memory about the first
    // insert is left. Finding the old diagram has to work without it.
    host.unloadPlugin ("OV_Fennic");
    ASSERT_EQ (host.loadPluginText ("OV_Fennic", fnc::FncProduct::hostPluginText()), juce::String());
    ASSERT_EQ (host.openScoreFile (saved), juce::String());
    insertChord ("Dm");
    ASSERT_FALSE (HasFatalFailure());

    EXPECT_EQ (diagramNames(), "Dm") << "the diagram placed before the restart is replaced";
    const auto graphics = objectsOf (1, 3, "Graphic");
    // Two and not three: Dm took the place of C. The count alone would also fit a lost user
    // graphic beside two diagrams, hence the check by file name that follows.
    EXPECT_EQ (graphics.size(), 2) << "the new diagram and the user's graphic";
    EXPECT_TRUE (std::any_of (graphics.begin(), graphics.end(), [] (const juce::var& g) { return g["file"] == "/home/user/logo.svg"; }));
}

TEST_F (FncInsert, AFailedWriteShowsAMessageAndAddsNothing)
{
    openScore (false);
    openFromMenu();
    ASSERT_FALSE (HasFatalFailure());
    setFingering (R"({"chordName": "D", "stringModes": [], "spots": []})");
    pressInsert();
    ASSERT_TRUE (ov::test::runUntil ([this] { return rotations() == 1; }));

    // A folder where the file should go: the host cannot write the diagram.
    const auto file = utils::getKitFolder().getChildFile ("App/temp/Fennic/temp_diagram.svg");
    // The earlier insert left a plain file here, which must go before a folder can take its name.
    ASSERT_TRUE (file.deleteFile());
    ASSERT_TRUE (file.createDirectory());
    setFingering (R"({"chordName": "E", "stringModes": [], "spots": []})");
    pressInsert();
    ASSERT_TRUE (ov::test::runUntil ([this] { return ! hostMessages().isEmpty(); }));
    // The whole list is compared, so a second message for the same failure would fail the test as
    // well.
    EXPECT_EQ (hostMessages(), juce::StringArray ({ "Error: Failed to write the diagram file: " + file.getFullPathName() }));
    // The earlier diagram can still be found and read although its file is gone, because the score
    // keeps both the path and the content.
    const auto placed = diagrams();
    ASSERT_EQ (placed.size(), 1) << "the earlier diagram stays, nothing is added";
    EXPECT_TRUE (placed[0]["content"].toString().contains ("translate(")) << "the earlier diagram's text";
    // Still the single turn of the first insert: the failed one stopped before any graphic was
    // turned.
    EXPECT_EQ (rotations(), 1);
    // The stand-in writes through the kit's own file routine in this process, so the kit tells of it too.
    ASSERT_TRUE (ov::test::runUntil ([this] { return ! shownMessages.isEmpty(); }));
    EXPECT_TRUE (shownMessages[0].contains ("It is a folder, not a plain file")) << shownMessages.joinIntoString ("\n");
}

TEST_F (FncInsert, ABlankDiagramSaysWhyAndWritesNothing)
{
    openScore (false);
    openFromMenu();
    ASSERT_FALSE (HasFatalFailure());
    // The name is two spaces, not empty: a name of blanks alone does not make a diagram.
    setFingering (R"({"chordName": "  ", "stringModes": [], "spots": []})");
    pressInsert();
    // Either outcome ends the wait, so a grid written by mistake is reported by the next check
    // instead of by a timeout.
    ASSERT_TRUE (ov::test::runUntil ([this] { return ! shownMessages.isEmpty() || rotations() > 0; }));
    EXPECT_EQ (rotations(), 0) << "a blank grid was written";
    EXPECT_EQ (shownMessages, juce::StringArray ({ "Fennic: The diagram is empty: give it a chord name or place fingers on the strings "
                                                   "first. No diagram was added." }));
    // A marked string alone is a diagram of its own.
    setFingering (R"({"chordName": "", "stringModes": [{"stringNumber": 1, "stringMode": "Open"}], "spots": []})");
    pressInsert();
    ASSERT_TRUE (ov::test::runUntil ([this] { return rotations() == 1; })) << host.commandLog().joinIntoString (", ");
    EXPECT_EQ (diagrams().size(), 1);
    // Still the one message from the blank attempt, so the second press raised no objection.
    EXPECT_EQ (shownMessages.size(), 1);
}

TEST (FncInsertRequest, NamesTheSizeTheHostKnows)
{
    // A size never chosen (an empty var) and the unknown "Huge" are both sent as "Default"; the
    // known names pass through unchanged.
    const std::pair<juce::var, const char*> cases[] = { { juce::var(), "Default" }, { "Small", "Small" }, { "Big", "Big" },
                                                        { "Default", "Default" }, { "Huge", "Default" } };
    for (const auto& [stored, sent] : cases)
        EXPECT_EQ (fnc::FncProduct::diagramSizeFor (stored), sent) << stored.toString();
}

TEST_F (FncInsert, TheStateAndLibraryAreWrittenWhenThePanelClosesAndWhenTheKitStopsWithItOpen)
{
    // Both paths are taken while the product exists, since it can no longer be asked for them once
    // the kit is destroyed at the end of the test.
    const auto stateFile = fennic().getTempFolder().getChildFile ("state.xml");
    const auto libraryFile = fennic().getPreferencesFolder().getChildFile ("library.xml");
    openFromMenu();
    ASSERT_FALSE (HasFatalFailure());
    setFingering (R"({"chordName": "Bb", "stringModes": [], "spots": []})");
    // Adds the fingering the state holds now, so it has to follow setFingering.
    fennic().getGadget()->addToLibrary();

    // The close button, through the window.
    auto* panel = fennic().getGadget();
    ov::test::clickThroughPeer (*panel, panel->getCloseButtonBounds().getCentre());
    // The panel goes away some time after the click, not during it, so the files are read only
    // once it is gone. From here on the panel pointer above must not be used.
    ASSERT_TRUE (ov::test::runUntil ([this] { return fennic().getGadget() == nullptr; }));
    EXPECT_TRUE (stateFile.loadFileAsString().contains ("Bb")) << stateFile.getFullPathName();
    EXPECT_TRUE (libraryFile.loadFileAsString().contains ("storeName=\"Bb\"")) << libraryFile.loadFileAsString();

    // Open again, edit, and stop the kit with the panel open: nothing is lost.
    openFromMenu();
    ASSERT_FALSE (HasFatalFailure());
    // The reopened panel shows the chord from before it was closed.
    EXPECT_EQ (fennic().getGadget()->getEditor().getChordNameField().getText(), "Bb");
    setFingering (R"({"chordName": "Eb", "stringModes": [], "spots": []})");
    fennic().getGadget()->addToLibrary();
    // Destroys the kit without closing the panel first, so the save has to happen on the way down.
    // After this only the two file objects may be used.
    kit.reset();
    EXPECT_TRUE (stateFile.loadFileAsString().contains ("Eb")) << stateFile.loadFileAsString();
    EXPECT_TRUE (libraryFile.loadFileAsString().contains ("storeName=\"Eb\"")) << libraryFile.loadFileAsString();
}

TEST_F (FncInsert, InsertWithNothingSelectedSaysWhatToSelectAndChangesNothing)
{
    auto score = juce::JSON::parse (juce::String (celloScore).replace ("USER_GRAPHIC", ""));
    // The var and the pointer share one object, so the change shows when score is written out
    // below. The empty object stands for a score with nothing selected.
    score.getDynamicObject()->setProperty ("selection", new juce::DynamicObject());
    openScoreJson (juce::JSON::toString (score));
    openFromMenu();
    ASSERT_FALSE (HasFatalFailure());
    // Taken after the panel has opened, so that only what the insert does can make a difference.
    const auto before = juce::JSON::toString (host.dumpScore());

    setFingering (R"({"chordName": "Em", "stringModes": [], "spots": []})");
    pressInsert();
    // This message comes through the host, which holds the selection, while the one for a blank
    // diagram comes through the kit.
    ASSERT_TRUE (ov::test::runUntil ([this] { return ! hostMessages().isEmpty(); })) << host.commandLog().joinIntoString (", ");
    EXPECT_EQ (hostMessages(), juce::StringArray ({ "To insert a chord diagram, select the note or the bar where it goes first." }));
    EXPECT_EQ (juce::JSON::toString (host.dumpScore()), before);
}
