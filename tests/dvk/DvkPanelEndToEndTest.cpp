// The MIDI transfer panel opened from the host's Plug-ins menu and used with the mouse, against
// the stand-in running the product's host plug-in over a real socket.
#include "DravikHost.h"
#include "JsonShape.h"
#include "MidiOracle.h"
#include "PeerMouse.h"

#include "products/dvk/Dravik.h"
#include "products/dvk/MidiImport.h"

namespace
{
using ov::test::runUntil;

class DravikPanelEndToEnd : public ov::test::DravikHost
{
protected:
    void SetUp() override
    {
        if (! ov::test::hasDisplay())
            GTEST_SKIP() << "the panel needs a display";
    }

    dvk::Dravik& dravik() { return productAs<dvk::Dravik>(); }

    void openFromMenu()
    {
        const auto run = host.clickMenu ("Dravik 2026.09.25");
        ASSERT_TRUE (run.ok()) << run.message;
        ASSERT_TRUE (runUntil ([this]
        {
            kit->processHostOutbox();
            return dravik().getGadget() != nullptr && dravik().getGadget()->isShowing();
        }));
    }

    /** Presses and releases at a point of a component of the panel, through the panel's window. */
    void clickPanel (juce::Component& target, juce::Point<int> local)
    {
        ov::test::clickThroughPeer (target, local);
    }

    /** The main button's disc. */
    void pressMainButton() { clickPanel (dravik().getGadget()->getMainButton(), { 60, 60 }); }

    /** Opens the demo score with the cello's first bars changed as given (score objects replacing
        those of bars 1 and 2) and those bars selected, fetches them with the main button and drags
        the export chip out with the mouse; the dragged file, or none. */
    juce::File dragCelloBarsOut (const juce::String& objectsJson)
    {
        auto score = juce::JSON::parse (juce::File (OV_SOURCE_DIR).getChildFile ("hostsim/demo/demo-score.json").loadFileAsString());
        auto* objects = score["staves"][2]["objects"].getArray();
        objects->removeIf ([] (const juce::var& o) { return o["type"].toString() == "NoteRest" && (int) o["bar"] <= 2; });
        objects->addArray (*juce::JSON::parse ("[" + objectsJson + "]").getArray());
        score.getDynamicObject()->setProperty ("selection", juce::JSON::parse (R"({"staves": [3], "firstBar": 1, "lastBar": 2, "startPos": 0, "endPos": -1})"));
        openScoreJson (juce::JSON::toString (score));
        openFromMenu();
        pressMainButton();
        auto& chips = dravik().getGadget()->getChipContainer();
        if (! runUntil ([&] { return chips.getExportChip().isVisible(); }))
            return {};

        // The drag to another program is recorded instead of started.
        juce::Array<juce::File> dragged;
        auto& chip = chips.getExportChip();
        chip.startExternalDrag = [&] (const juce::File& file) { dragged.add (file); };
        const auto centre = chip.getLocalBounds().getCentre();
        ov::test::sendMouseAt (chip, centre, juce::ModifierKeys::leftButtonModifier);
        ov::test::sendMouseAt (chip, centre.translated (20, 0), juce::ModifierKeys::leftButtonModifier);
        ov::test::sendMouseAt (chip, centre.translated (20, 0), {});
        return dragged.size() == 1 ? dragged[0] : juce::File();
    }

    /** The note events of the file's first staff track, as the independent reader gives them. */
    juce::String noteEventsOf (const juce::File& file)
    {
        juce::StringArray events;
        int tick = 0;
        for (const auto& e : ov::test::elementsOf (oracle.read (file)["tracks"][1]))
        {
            tick += (int) e["deltaTime"];
            if (e["type"].toString().startsWith ("note"))
                events.add (juce::String (tick) + " " + e["type"].toString() + " ch" + juce::String ((int) e["channel"] + 1) + " "
                            + e["noteNumber"].toString());
        }
        return events.joinIntoString ("|");
    }

    ov::test::MidiOracle oracle;
};
} // namespace

TEST_F (DravikPanelEndToEnd, FetchDropPasteAndCloseFromThePanel)
{
    openFromMenu();
    pressMainButton();
    EXPECT_EQ (dravik().getGadget()->getLed().getState(), 2) << "yellow while the fetch is out";
    ASSERT_TRUE (runUntil ([&] { return dravik().getGadget()->getChipContainer().getExportChip().isVisible(); }));
    EXPECT_EQ (dravik().getGadget()->getLed().getState(), 1);
    EXPECT_EQ (dravik().getState().getExportChipContent()["staffList"].size(), 2);
    EXPECT_TRUE (dravik().getGadget()->getChipContainer().hasPreview());

    // A file dropped in Export mode is imported, and being alone it is watched.
    const auto file = oracle.write ("drop.mid", ov::test::MidiOracle::file (1, 480, { ov::test::MidiOracle::note (1, 60, 90, 0, 480) }));
    auto& chips = dravik().getGadget()->getChipContainer();
    ASSERT_TRUE (chips.isInterestedInFileDrag ({ file.getFullPathName() }));
    chips.filesDropped ({ file.getFullPathName() }, 60, 30);
    EXPECT_EQ (dravik().getState().getTransferMode(), dvk::TransferMode::Import);
    EXPECT_TRUE (dravik().getGadget()->getChipContainer().getImportChip().isVisible());
    EXPECT_TRUE (dravik().getGadget()->getFileWatcher().isWatching());
    EXPECT_TRUE (dravik().getState().getExportChipContent().isVoid());

    pressMainButton();
    ASSERT_TRUE (runUntil ([&] { return notesOf (2).contains ("5@0+256:60 v1"); })) << notesOf (2).joinIntoString ("|");

    auto* panel = dravik().getGadget();
    clickPanel (*panel, panel->getCloseButtonBounds().getCentre());
    ASSERT_TRUE (runUntil ([&] { return dravik().getGadget() == nullptr; }));
    const auto saved = juce::ValueTree::fromXml (dravik().getTempFolder().getChildFile ("Dravik.xml").loadFileAsString());
    EXPECT_EQ (saved[dvk::State::transferMode].toString(), "Import");
    EXPECT_EQ (saved[dvk::State::importFileToWatch].toString(), file.getFullPathName());
    EXPECT_TRUE (shownMessages.isEmpty()) << shownMessages.joinIntoString ("|");
}

TEST_F (DravikPanelEndToEnd, AReopenedPanelShowsTheLastChipAgain)
{
    openFromMenu();
    clickPanel (dravik().getGadget()->getFullScoreButton(), { 40, 10 });
    ASSERT_TRUE (runUntil ([&] { return dravik().getState().getExportChipContent()["staffList"].size() == 4; }));
    auto* panel = dravik().getGadget();
    clickPanel (*panel, panel->getCloseButtonBounds().getCentre());
    ASSERT_TRUE (runUntil ([&] { return dravik().getGadget() == nullptr; }));
    openFromMenu();
    EXPECT_TRUE (dravik().getGadget()->getChipContainer().getExportChip().isVisible());
    EXPECT_EQ (dravik().getGadget()->getLed().getState(), 1);

    // A fetch started in Import mode switches to Export first, so the waiting light stays yellow.
    dravik().getState().setTransferMode (dvk::TransferMode::Import);
    dravik().fetchMidi();
    EXPECT_EQ (dravik().getGadget()->getLed().getState(), 2);
    ASSERT_TRUE (runUntil ([&] { return dravik().getGadget()->getLed().getState() == 1; }));
}

TEST_F (DravikPanelEndToEnd, TheDraggedFileOfTwoCelloVoicesInUnisonKeepsBothLengths)
{
    // The cello's E flat whole note with a voice-2 E flat half note on beat 3 under it.
    const auto file = dragCelloBarsOut (R"({"bar": 1, "type": "NoteRest", "position": 0, "duration": 1024, "notes": [{"pitch": 39, "diatonicPitch": 23}]},
        {"bar": 1, "type": "NoteRest", "position": 512, "duration": 512, "voice": 2, "notes": [{"pitch": 39, "diatonicPitch": 23}]})");
    ASSERT_TRUE (file.existsAsFile()) << shownMessages.joinIntoString ("|");
    EXPECT_EQ (noteEventsOf (file), "0 noteOn ch1 39|1920 noteOn ch2 39|3840 noteOff ch1 39|3840 noteOff ch2 39");

    juce::var content;
    ASSERT_TRUE (dvk::readMidiFile (file, content, dvk::SnapSettings::fromString ("off:Sixteenth")).wasOk());
    juce::StringArray notes;
    for (const auto& n : ov::test::elementsOf (content["staffList"][0]["noteList"]))
        notes.add (n["pitch"].toString() + "@" + n["relativeTicks"].toString() + "+" + n["duration"].toString());
    notes.sort (false);
    EXPECT_EQ (notes.joinIntoString (", "), "39@0+1024, 39@512+512");
    EXPECT_TRUE (shownMessages.isEmpty()) << shownMessages.joinIntoString ("|");
}

TEST_F (DravikPanelEndToEnd, AChordHoldingItsPitchTwiceTiedOverTheBarLineIsDraggedAsTwoHeldNotes)
{
    // E flat and D sharp together, both tied into the next bar.
    const juce::String chord = R"("type": "NoteRest", "position": 0, "duration": 1024, "notes": [{"pitch": 39, "diatonicPitch": 22, "tied": %s}, {"pitch": 39, "diatonicPitch": 23, "tied": %s}]})";
    const auto file = dragCelloBarsOut (R"({"bar": 1, )" + chord.replace ("%s", "true") + R"(, {"bar": 2, )" + chord.replace ("%s", "false"));
    ASSERT_TRUE (file.existsAsFile()) << shownMessages.joinIntoString ("|");
    ASSERT_EQ (notesOf (3).joinIntoString ("|").upToFirstOccurrenceOf ("|3@", false, false), "1@0+1024:39~,39~ v1|2@0+1024:39,39 v1")
        << "the chord as the stand-in holds it";
    EXPECT_EQ (noteEventsOf (file), "0 noteOn ch1 39|0 noteOn ch2 39|7680 noteOff ch1 39|7680 noteOff ch2 39");
    EXPECT_TRUE (shownMessages.isEmpty()) << shownMessages.joinIntoString ("|");
}
