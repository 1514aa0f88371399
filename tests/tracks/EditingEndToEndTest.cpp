// Note edits, solo, mute and renaming made with the mouse on the tracks area, sent through the
// kit's host link to the stand-in running the main product's host plug-in, and checked in the
// stand-in's score.
#include "LinkSender.h"
#include "LumivarHost.h"
#include "RollToolFixture.h"

#include "core/IProductMessageHandler.h"
#include "hostsim/connect/ConnectServer.h"
#include "products/lmv/model/ScoreReader.h"

namespace
{
using ov::test::json;

struct NoProducts : IProductMessageHandler
{
    void processHostMessageStr (juce::String, juce::String, juce::String) override {}
};

class EditingEndToEnd : public ov::test::LumivarHost, public ov::test::RollToolFixture
{
protected:
    EditingEndToEnd() : RollToolFixture (0)
    {
        EXPECT_EQ (server.start (0), juce::String());
        link = std::make_unique<comm::Comm> (AppState(), &products, server.port());
        sender = std::make_unique<ov::test::LinkSender> (*link);
        lumivar.product.forward = sender.get();

        openScoreJson (R"({"bars": [1024, 1024, 1024, 1024], "staves": [
            {"fullName": "Flute", "shortName": "Fl.", "objects": [{"bar": 2, "type": "NoteRest", "position": 0, "duration": 256, "notes": [{"pitch": 67}]}]},
            {"fullName": "Cello", "shortName": "Vc."}],
            "selection": {"staves": [1, 2], "firstBar": 1, "lastBar": 4}})");
        lmv::ScoreReader reader (lumivar.score);
        EXPECT_TRUE (reader.read (takeWorkingScore(), lmv::ScoreReader::fullRead)) << reader.getLastError();
        context = lmv::KeyEditorContext (lumivar.score, &styles);
    }

    ~EditingEndToEnd() override
    {
        window.reset();
        link->shutdown();
        link.reset();
        server.stop();
    }

    void SetUp() override
    {
        if (! ov::test::hasDisplay())
            GTEST_SKIP() << "needs a display";
        open (0, 900, 500);
    }

    /** Runs the gesture and waits until the stand-in's score has changed and settled. */
    void act (const char* what, const std::function<void()>& gesture)
    {
        const auto before = juce::JSON::toString (host.dumpScore());
        gesture();
        ASSERT_TRUE (ov::test::runUntil ([&] { return juce::JSON::toString (host.dumpScore()) != before; }))
            << what << " changed nothing in the stand-in's score";
        ov::test::pumpFor (150);
    }

    /** The command-note texts of a staff's bar, as "<position> <text>" without the style codes. */
    juce::StringArray commandNotes (int staff, int bar)
    {
        juce::StringArray found;
        for (const auto& t : textsOf (staff, bar))
            if (t.contains ("~N"))
                found.add (t.upToFirstOccurrenceOf (" ", true, false) + t.fromFirstOccurrenceOf ("~N", true, false));
        return found;
    }

    juce::var hostNote (int staff, int bar) { return objectsOf (staff, bar, "NoteRest")[0]["notes"][0]; }

    hostsim::ConnectServer server { host };
    NoProducts products;
    std::unique_ptr<comm::Comm> link;
    std::unique_ptr<ov::test::LinkSender> sender;
};

TEST_F (EditingEndToEnd, InsertMoveResizeAndEraseNotes)
{
    useTool ("Phantom");
    act ("commandNoteInsert", [&] { drag (at (256, 60), { { 30, 0 } }); });
    EXPECT_EQ (commandNotes (1, 1), (juce::StringArray { "256 ~N60,100", "448 ~N60,0" }));

    useTool ("Pointer");
    act ("noteSound", [&] { drag (at (256 + 96, 60), { { 20, 0 } }); }); // the new note's body, 128 ticks right
    EXPECT_EQ (commandNotes (1, 1), (juce::StringArray { "384 ~N60,100", "576 ~N60,0" }));

    // The written note of bar 2 gets a longer playback, then plays as written again.
    act ("noteSound", [&] { drag (at (1024 + 256 - 3, 67), { { 10, 0 } }); });
    EXPECT_TRUE ((bool) hostNote (1, 2)["useOriginalDuration"]);
    EXPECT_EQ (hostNote (1, 2)["originalDuration"], juce::var (320));

    lumivar.selection.clearNotes();
    act ("noteErase", [&] { click (at (1024 + 100, 67), juce::ModifierKeys::rightButtonModifier); });
    act ("noteErase", [&] { click (at (384 + 50, 60), juce::ModifierKeys::rightButtonModifier); });
    ov::test::runUntil ([&] { return commandNotes (1, 1).isEmpty() && ! (bool) hostNote (1, 2)["useOriginalDuration"]; });
    EXPECT_EQ (commandNotes (1, 1), juce::StringArray());
    EXPECT_FALSE ((bool) hostNote (1, 2)["useOriginalDuration"]);
    EXPECT_EQ (sender->of ("noteErase").size(), 2u);
}

TEST_F (EditingEndToEnd, SoloMuteAndRenameAStaff)
{
    auto& cello = *area->getHeadersArea().getHeader (1);
    act ("staffSolo", [&] { ov::test::clickOnScreen (*window, cello.getControls().solo.localPointToGlobal (juce::Point<int> (10, 10))); });
    EXPECT_EQ (staffField ("solo").joinIntoString (","), ",1");

    auto& flute = *area->getHeadersArea().getHeader (0);
    act ("staffMute", [&] { ov::test::clickOnScreen (*window, flute.getControls().mute.localPointToGlobal (juce::Point<int> (10, 10))); });
    EXPECT_EQ (staffField ("muteMode").joinIntoString (","), "0,");

    ov::test::clickOnScreen (*window, cello.getControls().label.localPointToGlobal (juce::Point<int> (5, 5)));
    auto& panel = cello.getControls().panel;
    ASSERT_TRUE (panel.isVisible());
    panel.getNameEditor().setText ("Violoncello", false);
    panel.getShortNameEditor().setText ("Vc. 1", false);
    act ("setTrackProps", [&] { panel.getNameEditor().keyPressed (juce::KeyPress (juce::KeyPress::returnKey)); });
    EXPECT_EQ (staffField ("fullName").joinIntoString (","), "Flute,Violoncello");
    EXPECT_EQ (staffField ("shortName").joinIntoString (","), "Fl.,Vc. 1");
}
} // namespace

// The pen drawn from the last bar past the score's right end: the note stops on the final
// barline, with its note-off there, instead of a note-on that sounds until playback stops.
TEST_F (EditingEndToEnd, ThePenStopsAtTheScoresEndAndTheNoteEndsOnTheFinalBarline)
{
    useTool ("Phantom");
    act ("commandNoteInsert", [&] { drag (at (3 * 1024 + 768, 60), { { 40, 0 }, { 400, 0 } }); });
    EXPECT_EQ (commandNotes (1, 4), (juce::StringArray { "768 ~N60,100", "1024 ~N60,0" }));
    EXPECT_TRUE (host.messageBoxes().empty());
}
