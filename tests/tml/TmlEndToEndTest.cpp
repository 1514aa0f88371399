// The product in a kit linked over a real socket to the strict stand-in, which runs the host
// plug-in the kit installed: the panel opens from the menu, its buttons are pressed with the
// mouse, and the score changes as the user asked.
#include "JsonShape.h"
#include "KeyEdit.h"
#include "PeerMouse.h"
#include "ServerWindows.h"
#include "TmlHostFixture.h"

#include "core/ProductMgr.h"
#include "hostsim/connect/FaultPlan.h"
#include "products/tml/Tamsel.h"
#include "products/tml/TmlIds.h"
#include "ui/Dialogs.h"
#include "ui/ZelLookAndFeel.h"

#include <memory>

namespace
{
class TmlEndToEnd : public ov::test::TmlHostFixture
{
protected:
    void SetUp() override
    {
        if (! ov::test::hasDisplay())
            GTEST_SKIP() << "the panel needs a display";
        const auto run = host.clickMenu ("Tamsel 2026.06.02");
        ASSERT_TRUE (run.ok()) << run.message;
        ASSERT_TRUE (ov::test::runUntil ([this]
        {
            kit->processHostOutbox();
            return tamsel().getGadget() != nullptr && tamsel().getGadget()->isShowing();
        }));
    }

    tml::Tamsel& tamsel() { return productAs<tml::Tamsel>(); }
    tml::TmlGadget& panel() { return *tamsel().getGadget(); }

    void press (juce::Component& c) { ov::test::clickThroughPeer (c); }

    /** Waits for the reply of a request sent now: every reply to a request sent before it has
        then arrived and run. */
    void roundTrip()
    {
        auto done = std::make_shared<bool> (false);
        kit->connectRequest ([done] (juce::var) { *done = true; });
        ASSERT_TRUE (ov::test::runUntil ([done] { return *done; }));
    }

    juce::StringArray pitchesIn (int staff, int bar) const
    {
        juce::StringArray pitches;
        for (const auto& note : notesIn (staff, bar))
            pitches.add (note.upToFirstOccurrenceOf ("/", false, false));
        return pitches;
    }

    bool openDrawerWith (GadgetButton& button, juce::Component& content)
    {
        press (button);
        return ov::test::runUntil ([&]
        {
            auto* port = panel().getDrawerViewPort();
            return panel().isDrawerOpen() && panel().getDrawerContent() == &content && port->drawer.getBounds() == port->getLocalBounds();
        });
    }
};
} // namespace

TEST_F (TmlEndToEnd, AutoAddsOneDiagramPerNoteThePresetKnowsByPitchAndNamesTheOthers)
{
    press (panel().getAutoButton());
    // F#4, Bb4, G4, C6 | D5~D5 | E5, E5, Eb5: the factory preset, written in sharps, knows F#4,
    // Bb4 (as A#4), D5, E5 (twice) and Eb5 (as D#5); G4 and C6 have no row.
    ASSERT_TRUE (ov::test::runUntil ([this] { return countOf ("optimize_staff_spacing") == 1; })) << host.commandLog().joinIntoString (", ");
    EXPECT_EQ (diagramsIn (1).size(), 2);
    EXPECT_EQ (diagramsIn (2).size(), 1);
    EXPECT_EQ (diagramsIn (3).size(), 3);
    ASSERT_EQ (shownMessages.size(), 1) << shownMessages.joinIntoString ("\n");
    EXPECT_TRUE (shownMessages[0].endsWith ("Tamsel: The preset has no six-hole fingering for G4, C6: those notes have no diagram.")) << shownMessages[0];
    EXPECT_EQ (objectsOf (1, 2, "Graphic").size(), 2) << "the user's graphic stays";
    EXPECT_TRUE (diagramsIn (1).getFirst()["content"].toString().contains ("<circle cx='7.09' cy='49' r='2.5' fill='black'"));
}

TEST_F (TmlEndToEnd, InsertTwiceAtOnePositionReplacesOnlyItsOwnDiagram)
{
    auto& builder = panel().getDiagramArea().getBuilder();
    press (builder.getHole (0));
    press (panel().getDiagramArea().getInsertButton());
    ASSERT_TRUE (ov::test::runUntil ([this] { return countOf ("optimize_staff_spacing") == 1; }));
    press (builder.getHole (1));
    press (panel().getDiagramArea().getInsertButton());
    ASSERT_TRUE (ov::test::runUntil ([this] { return countOf ("optimize_staff_spacing") == 2; }));
    const auto placed = diagramsIn (1);
    ASSERT_EQ (placed.size(), 1);
    EXPECT_TRUE (placed.getFirst()["content"].toString().contains ("cy='19.5' r='2.5' fill='black'"));
}

TEST_F (TmlEndToEnd, SelectOnlyChartsLeavesOnlyGraphicsSelected)
{
    ASSERT_TRUE (openDrawerWith (panel().getPlusButton(), panel().getExtras()));
    press (panel().getExtras().getSelectButton());
    ASSERT_TRUE (ov::test::runUntil ([this] { return ! host.dumpScore()["selection"].hasProperty ("staves"); }));
    const auto items = host.dumpScore()["selection"]["items"];
    ASSERT_EQ (items.size(), 1);
    EXPECT_EQ ((int) items[0]["bar"], 2);
}

TEST_F (TmlEndToEnd, TransposingIntoANewStaffBelowWithAGFluteWritesNakaiTablature)
{
    auto& drawer = panel().getTransposeWidget();
    ASSERT_TRUE (openDrawerWith (panel().getTransposeButton(), drawer));
    press (drawer.getNewStaffButton());
    ASSERT_TRUE (ov::test::startKeyEdit (drawer.getKeyEditor()));
    drawer.getKeyEditor().getField().keyPressed (juce::KeyPress ('g', 0, 'g'));
    press (drawer.getTransposeButton());
    ASSERT_TRUE (ov::test::runUntil ([this] { return host.dumpScore()["staves"].size() == 2 && countOf ("optimize_staff_spacing") == 1; }));
    const auto staff = host.dumpScore()["staves"][1];
    EXPECT_EQ (staff["fullName"].toString(), "TML G4");
    EXPECT_EQ (notesIn (2, 1).joinIntoString (", "), "65/37 red, 69/40, 66/38, 83/48 red");
    const auto keys = objectsOf (2, 1, "KeySignature");
    ASSERT_EQ (keys.size(), 1);
    EXPECT_EQ ((int) keys.getFirst()["sharps"], 4);
}

TEST_F (TmlEndToEnd, BackToConcertRestoresTheScoresKeyAndWithoutAPassageNothingMoves)
{
    auto& drawer = panel().getTransposeWidget();
    ASSERT_TRUE (openDrawerWith (panel().getTransposeButton(), drawer));
    tamsel().getState().setProperty (tml::ids::transposeFluteKey, "G4", nullptr);
    press (drawer.getTransposeButton());
    ASSERT_TRUE (ov::test::runUntil ([this] { return objectsOf (1, 1, "KeySignature").size() == 1; }));
    roundTrip(); // a press while the host still works on the last one is ignored
    press (drawer.getConcertButton());
    press (drawer.getTransposeButton());
    ASSERT_TRUE (ov::test::runUntil ([this] { return notesIn (1, 1)[1] == "70/41"; })) << notesIn (1, 1).joinIntoString (", ");
    EXPECT_TRUE (objectsOf (1, 1, "KeySignature").isEmpty()) << "the tablature's signature went; the score's key is in force again";
    roundTrip();

    openScoreJson (scoreJson (R"({"items": [{"staff": 1, "bar": 1, "index": 0}]})"));
    press (drawer.getTransposeButton());
    ASSERT_TRUE (ov::test::runUntil ([this] { return ! hostMessages().isEmpty(); }));
    EXPECT_EQ (hostMessages().joinIntoString ("\n"), "Please select a passage to transpose first.");
    EXPECT_EQ (notesIn (1, 1).joinIntoString (", "), "66/38, 70/41, 67/39, 84/49");
}

// An E-flat flute takes the G major passage an augmented second up, to A# major: its notes are
// spelled in B-flat major, which sounds the same, and the tablature writes that key's flats as
// sharps; the host's own transposition had kept D5 as E#5 beside them.
TEST_F (TmlEndToEnd, TablatureOfAKeyPastSevenSharpsIsSpelledInItsEnharmonicKeyWithoutFlats)
{
    auto& drawer = panel().getTransposeWidget();
    ASSERT_TRUE (openDrawerWith (panel().getTransposeButton(), drawer));
    tamsel().getState().setProperty (tml::ids::transposeFluteKey, "Eb4", nullptr);
    press (drawer.getTransposeButton());
    ASSERT_TRUE (ov::test::runUntil ([this] { return objectsOf (1, 1, "KeySignature").size() == 1; }));
    roundTrip();
    EXPECT_EQ (notesIn (1, 1).joinIntoString (", "), "69/40, 73/42, 70/40, 87/50 red");
    EXPECT_EQ (notesIn (1, 2).joinIntoString (", "), "77/45, 77/45");
    EXPECT_EQ (notesIn (1, 3).joinIntoString (", "), "79/46, 79/46, 78/45");
    EXPECT_TRUE (hostMessages().isEmpty()) << hostMessages().joinIntoString ("\n");
}

// An F# flute's tablature of an E-flat major passage writes its flats as sharps; taken back to
// concert pitch the notes are spelled in E-flat major again, under the score's signature.
TEST_F (TmlEndToEnd, TablatureOfAFlatKeyTakenBackToConcertPitchIsSpelledInTheScoresKey)
{
    juce::String notes;
    const int pitches[] { 75, 77, 79, 80, 82, 84, 86, 87 };
    for (int i = 0; i < 8; ++i)
        notes << (i > 0 ? ", " : "") << R"({"bar": )" << (1 + i / 4) << R"(, "type": "NoteRest", "position": )" << 256 * (i % 4)
              << R"(, "duration": 256, "notes": [{"pitch": )" << pitches[i] << R"(, "diatonicPitch": )" << (44 + i) << "}]}";
    openScoreJson (R"({"format": "hostsim-score", "version": 1, "fileName": "/scores/Flute.sib", "bars": [1024, 1024, 1024],
        "system": [{"bar": 1, "type": "KeySignature", "position": 0, "sharps": -3, "major": true}],
        "staves": [{"fullName": "Flute", "shortName": "Fl.", "instrument": 1, "clef": "clef.treble", "objects": [)" + notes + R"(]}],
        "selection": {"staves": [1], "firstBar": 1, "lastBar": 2, "startPos": 0, "endPos": -1}})");
    const auto spelled = [this]
    {
        juce::StringArray found;
        for (int bar : { 1, 2 })
            for (const auto& note : notesIn (1, bar))
                found.add (note.upToFirstOccurrenceOf (" ", false, false));
        return found.joinIntoString (", ");
    };
    auto& drawer = panel().getTransposeWidget();
    ASSERT_TRUE (openDrawerWith (panel().getTransposeButton(), drawer));
    press (drawer.getTransposeButton());
    ASSERT_TRUE (ov::test::runUntil ([this] { return objectsOf (1, 1, "KeySignature").size() == 1; }));
    roundTrip();
    EXPECT_EQ (spelled(), juce::String ("75/43, 77/45, 79/46, 80/46, 82/47, 84/49, 86/50, 87/50"));
    press (drawer.getConcertButton());
    press (drawer.getTransposeButton());
    ASSERT_TRUE (ov::test::runUntil ([this] { return objectsOf (1, 1, "KeySignature").isEmpty(); }));
    roundTrip();
    EXPECT_EQ (spelled(), juce::String ("75/44, 77/45, 79/46, 80/47, 82/48, 84/49, 86/50, 87/51"));
    EXPECT_TRUE (hostMessages().isEmpty()) << hostMessages().joinIntoString ("\n");
}

TEST_F (TmlEndToEnd, ClosingThePanelSavesBothTreesAndReopeningShowsTheSettings)
{
    tamsel().getState().setProperty (tml::ids::fingering, "110000", nullptr);
    tamsel().getPreferences().setProperty (tml::ids::presetMode, "User", nullptr);
    const auto stateFile = tamsel().getTempFolder().getChildFile ("Tamsel.xml");
    const auto preferencesFile = tamsel().getPreferencesFolder().getChildFile ("preferences.xml");
    const auto close = panel().getCloseButtonBounds().getCentre().toFloat();
    ov::test::sendThroughPeer (panel(), close, juce::ModifierKeys::leftButtonModifier);
    ov::test::sendThroughPeer (panel(), close, {});
    ASSERT_TRUE (ov::test::runUntil ([this] { return tamsel().getGadget() == nullptr; }));
    EXPECT_TRUE (stateFile.loadFileAsString().contains ("fingering=\"110000\""));
    EXPECT_TRUE (preferencesFile.loadFileAsString().contains ("presetMode=\"User\""));

    ASSERT_TRUE (host.clickMenu ("Tamsel 2026.06.02").ok());
    ASSERT_TRUE (ov::test::runUntil ([this]
    {
        kit->processHostOutbox();
        return tamsel().getGadget() != nullptr;
    }));
    EXPECT_EQ (panel().getDiagramArea().getBuilder().getHole (1).getPosition(), tml::TmlHolePosition::Covered);
    EXPECT_TRUE (panel().getPresetManager().getCustomButton().on);
}

// The reply could never come: the test used to destroy the whole kit, link and all.
TEST_F (TmlEndToEnd, AProductDestroyedWithItsPanelOpenSavesAndIgnoresALateReply)
{
    tamsel().getState().setProperty (tml::ids::fingering, "000111", nullptr);
    const auto stateFile = tamsel().getTempFolder().getChildFile ("Tamsel.xml");
    press (panel().getAutoButton());
    // The reply can only run on this thread, so it comes after the product has gone.
    kit->getProductMgr().clear();
    product = nullptr;
    EXPECT_TRUE (stateFile.loadFileAsString().contains ("fingering=\"000111\""));
    roundTrip();
    roundTrip(); // and the diagrams a handled reply would have asked for
    EXPECT_TRUE (diagramsIn (1).isEmpty());
    EXPECT_EQ (countOf ("optimize_staff_spacing"), 0);
}

TEST_F (TmlEndToEnd, APassageIsTransposedOnceHoweverOftenTransposeIsPressed)
{
    auto& drawer = panel().getTransposeWidget();
    ASSERT_TRUE (openDrawerWith (panel().getTransposeButton(), drawer));
    tamsel().getState().setProperty (tml::ids::transposeFluteKey, "G4", nullptr);
    // The first reply is still on its way while the second press comes.
    server.setFaults ([] { hostsim::FaultPlan f; f.replyDelayMs = 500; return f; }());
    press (drawer.getTransposeButton());
    EXPECT_EQ (drawer.getTransposeButton().text, "Waiting...") << "the panel shows the transposition is pending";
    press (drawer.getTransposeButton());
    ASSERT_EQ (shownMessages.size(), 1) << "the second press says why it moves nothing";
    EXPECT_TRUE (shownMessages[0].endsWith ("Tamsel: Still waiting for the host to finish the last transposition. Press Transpose again once it is done."))
        << shownMessages[0];
    ASSERT_TRUE (ov::test::runUntil ([this] { return objectsOf (1, 1, "KeySignature").size() == 1; }));
    roundTrip();
    EXPECT_EQ (drawer.getTransposeButton().text, "Transpose") << "the wait ends with the reply";
    EXPECT_EQ (pitchesIn (1, 1).joinIntoString (" "), "65 69 66 83") << "a minor second down, once";
    EXPECT_EQ (objectsOf (1, 1, "KeySignature").size(), 1);
    EXPECT_TRUE (hostMessages().isEmpty()) << "the second press reached the host: " << hostMessages().joinIntoString ("\n");

    // Pressed again once the host has answered: the passage is in tablature already.
    press (drawer.getTransposeButton());
    ASSERT_TRUE (ov::test::runUntil ([this] { return ! hostMessages().isEmpty(); }));
    EXPECT_EQ (hostMessages().joinIntoString ("\n"), "The selected passage is already in Nakai tablature.");
    EXPECT_EQ (pitchesIn (1, 1).joinIntoString (" "), "65 69 66 83");
    EXPECT_EQ (objectsOf (1, 1, "KeySignature").size(), 1);
}

/** Watches, from whatever message loop runs (a blocking box runs its own), for the end of the
    transposition's wait: whether the waiting box still shows then. A box that stays is closed by
    the watch, so the test goes on to say so. The box is pictured while it shows. */
struct WaitingBoxWatch final : juce::Timer
{
    explicit WaitingBoxWatch (std::function<bool()> waitIsOver) : over (std::move (waitIsOver)) { startTimer (20); }

    static juce::AlertWindow* findBox()
    {
        auto& desktop = juce::Desktop::getInstance();
        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* box = dynamic_cast<juce::AlertWindow*> (desktop.getComponent (i)); box != nullptr && box->isVisible())
                return box;
        return nullptr;
    }

    void timerCallback() override
    {
        auto* box = findBox();
        if (box != nullptr)
            title = box->getName();
        if (box != nullptr && ++ticksShown == 5) // painted by then, for the picture only
            ov::test::writeSnapshot (server.capture (box->getScreenBounds().expanded (20)), "tamsel-waiting-box.png");
        if (! over())
            return;
        stayed = box != nullptr;
        if (box != nullptr)
            box->exitModalState (0);
        stopTimer();
        done = true;
    }

    std::function<bool()> over;
    ov::test::ServerWindows server;
    juce::String title;
    int ticksShown = 0;
    bool stayed = false, done = false;
};

TEST_F (TmlEndToEnd, TheWaitingBoxOfASecondTransposeGoesWhenTheWaitEnds)
{
    auto& drawer = panel().getTransposeWidget();
    ASSERT_TRUE (openDrawerWith (panel().getTransposeButton(), drawer));
    tamsel().getState().setProperty (tml::ids::transposeFluteKey, "G4", nullptr);
    server.setFaults ([] { hostsim::FaultPlan f; f.replyDelayMs = 500; return f; }());
    press (drawer.getTransposeButton());
    gfx::setDialogAnswerer ({}); // the real box, as the user sees it in the kit's look
    ZelLookAndFeel kitLook;
    juce::LookAndFeel::setDefaultLookAndFeel (&kitLook);
    const auto restoreLook = std::unique_ptr<ZelLookAndFeel, void (*) (ZelLookAndFeel*)> (&kitLook, [] (ZelLookAndFeel*)
    {
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    });
    WaitingBoxWatch watch ([this] { return ! tamsel().isTransposePending(); });
    press (drawer.getTransposeButton());
    ASSERT_TRUE (ov::test::runUntil ([&] { return watch.title.isNotEmpty() || watch.done; }));
    EXPECT_EQ (watch.title, "Tamsel") << "titled by the product that speaks";
    ASSERT_TRUE (ov::test::runUntil ([&] { return watch.done; }));
    EXPECT_FALSE (watch.stayed) << "the box still said the host was busy after the transposition had ended";
}

// "Above" used the host's score order, which puts a plain treble staff below everything.
TEST_F (TmlEndToEnd, ANewStaffAboveAFluteOverAViolinGoesOnTop)
{
    auto score = juce::JSON::parse (scoreJson (passageSelection));
    score["staves"][0].getDynamicObject()->setProperty ("instrumentStyleId", "instrument.wind.flute");
    score["staves"].getArray()->add (juce::JSON::parse (R"({"fullName": "Violin", "shortName": "Vln.", "instrumentStyleId": "instrument.strings.violin",
        "instrument": 2, "clef": "clef.treble", "objects": []})"));
    openScoreJson (juce::JSON::toString (score));
    auto& drawer = panel().getTransposeWidget();
    ASSERT_TRUE (openDrawerWith (panel().getTransposeButton(), drawer));
    press (drawer.getNewStaffButton());
    press (drawer.getAboveButton());
    press (drawer.getTransposeButton());
    ASSERT_TRUE (ov::test::runUntil ([this] { return host.dumpScore()["staves"].size() == 3 && countOf ("optimize_staff_spacing") == 1; }));
    juce::StringArray names;
    const auto dump = host.dumpScore();
    for (const auto& staff : ov::test::elementsOf (dump["staves"]))
        names.add (staff["fullName"].toString());
    EXPECT_EQ (names.joinIntoString (", "), "TML F#, Flute, Violin");
    EXPECT_EQ (pitchesIn (1, 1).size(), 4) << "the copy went to the new staff";
    EXPECT_EQ (pitchesIn (2, 1).joinIntoString (" "), "66 70 67 84") << "the flute keeps its notes";
}

TEST_F (TmlEndToEnd, AutoWithAPresetFileTooLargeToReadSaysSoAndAddsNothing)
{
    const auto big = home.path().getChildFile ("big.tml-preset.txt");
    ASSERT_TRUE (big.replaceWithText ("[SixHole]\r\nF#4 = 000 000\r\n" + juce::String::repeatedString (" ", (int) tml::FingeringPresets::maxFileBytes)));
    tamsel().getPreferences().setProperty (tml::ids::presetMode, "User", nullptr);
    tamsel().getPreferences().setProperty (tml::ids::userPresetFile, big.getFullPathName(), nullptr);
    press (panel().getAutoButton());
    ASSERT_TRUE (ov::test::runUntil ([this] { return ! shownMessages.isEmpty(); }));
    EXPECT_TRUE (shownMessages.joinIntoString ("\n").endsWith ("big.tml-preset.txt\" is larger than 1 MB, too large for a preset file. No diagram was added."))
        << shownMessages.joinIntoString ("\n");
    roundTrip();
    EXPECT_TRUE (diagramsIn (1).isEmpty());
    EXPECT_EQ (countOf ("optimize_staff_spacing"), 0);
}
