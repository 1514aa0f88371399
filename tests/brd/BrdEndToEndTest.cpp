// The product in a kit linked over a real socket to the strict stand-in, which runs the host
// plug-in the kit installed, on the demo score: the panel opens from the menu, the main button
// is pressed with the mouse, and the score shows the line.
#include "JsonShape.h"
#include "PeerMouse.h"
#include "ProductHost.h"

#include "core/ProductMgr.h"
#include "hostsim/connect/FaultPlan.h"
#include "hostsim/members/ScoreObject.h"
#include "hostsim/score/ScoreFile.h"
#include "products/brd/Brindle.h"

#include <functional>
#include <memory>
#include <utility>

namespace
{
constexpr int firstSelectedStaff = 2, celloStaff = 3;

class BrdEndToEnd : public ov::test::ProductHost
{
protected:
    BrdEndToEnd() : ProductHost ("BRD") {}

    void SetUp() override
    {
        if (! ov::test::hasDisplay())
            GTEST_SKIP() << "the panel needs a display";
    }

    brd::Brindle& brindle() { return productAs<brd::Brindle>(); }

    static juce::var demoScore()
    {
        return juce::JSON::parse (juce::File (OV_SOURCE_DIR).getChildFile ("hostsim/demo/demo-score.json"));
    }

    /** The demo score with the cello's chord symbols copied to the violin above it, and the two
        staves selected over the chord progression. */
    void openDemoWithChordsOnTheViolin()
    {
        auto score = demoScore();
        auto* violin = score["staves"][firstSelectedStaff - 1]["objects"].getArray();
        for (const auto& o : ov::test::elementsOf (score["staves"][celloStaff - 1]["objects"]))
            if (o["type"] == "GuitarFrame")
                violin->add (o);
        score["selection"].getDynamicObject()->setProperty ("staves", juce::Array<juce::var> { firstSelectedStaff, celloStaff });
        openScoreJson (juce::JSON::toString (score));
    }

    /** The open score with bar 4 made a 3/4 bar, where what no longer fits is gone. */
    juce::var withBar4InThreeFour() const
    {
        auto changed = juce::JSON::parse (juce::JSON::toString (host.dumpScore()));
        changed["bars"].getArray()->set (3, 768);
        for (const auto& staff : ov::test::elementsOf (changed["staves"]))
            staff["objects"].getArray()->removeIf ([] (const juce::var& o)
            {
                return (int) o["bar"] == 4 && (int) o["position"] + (int) o.getProperty ("duration", 0) > 768;
            });
        return changed;
    }

    /** The user's edit while the host's reply is on its way: the generator runs once the fetch
        reply is in and before the write goes out, so there the open score takes `changed`'s
        content; `afterwards` then sees the edited score. */
    void editBeforeTheWrite (const juce::var& changed, std::function<void()> afterwards)
    {
        auto swapped = std::make_shared<bool> (false);
        brindle().getGenerator().setRandomSource ([this, changed, afterwards, swapped]
        {
            if (! std::exchange (*swapped, true))
            {
                hostsim::SimScore edited;
                juce::String error;
                EXPECT_TRUE (hostsim::ScoreFile::read (changed, edited, error)) << error;
                dynamic_cast<hostsim::ScoreObject&> (*host.activeScoreObject()).score().restoreContent (edited);
                afterwards();
            }
            return 0.3f;
        });
    }

    [[nodiscard]] ::testing::AssertionResult openFromMenu()
    {
        const auto run = host.clickMenu ("Brindle 2026.04.20");
        if (! run.ok())
            return ::testing::AssertionFailure() << "the menu click failed: " << run.message;
        return waitUnlessHostFails ([this]
        {
            kit->processHostOutbox();
            return brindle().getGadget() != nullptr && brindle().getGadget()->isShowing();
        }, "the panel did not open");
    }

    /** Presses the main button through the panel's window, as the window system sends it. */
    void pressMainButton()
    {
        auto* panel = brindle().getGadget();
        ASSERT_NE (panel, nullptr);
        ov::test::clickThroughPeer (panel->getBody().getMainButton(), juce::Point<int> (60, 60));
    }

    /** Waits for the reply of a request sent now: every reply to a request sent before it has
        then arrived and run. */
    void roundTrip()
    {
        auto done = std::make_shared<bool> (false);
        kit->connectRequest ([done] (juce::var) { *done = true; });
        ASSERT_TRUE (ov::test::runUntil ([done] { return *done; }));
    }

    /** Every staff's objects, one a line, sorted: objects at one place compare in any order. */
    juce::String stavesInOrder() const
    {
        juce::StringArray lines;
        const auto staves = host.dumpScore()["staves"];
        for (int staff = 0; staff < staves.size(); ++staff)
            for (const auto& o : *staves[staff]["objects"].getArray())
                lines.add (juce::String (staff + 1) + " " + juce::JSON::toString (o, true));
        lines.sort (false);
        return lines.joinIntoString ("\n");
    }

    /** The open score saved to its file and read back from there, each staff's objects sorted:
        objects at one place compare in any order. */
    juce::String savedAndReadBack()
    {
        const auto& score = dynamic_cast<hostsim::ScoreObject&> (*host.activeScoreObject()).score();
        EXPECT_TRUE (hostsim::HostSession::saveScoreFile (score)) << score.fileName;
        auto saved = juce::JSON::parse (juce::File (score.fileName));
        for (const auto& staff : ov::test::elementsOf (saved["staves"]))
        {
            juce::StringArray objects;
            for (const auto& o : ov::test::elementsOf (staff["objects"]))
                objects.add (juce::JSON::toString (o, true));
            objects.sort (false);
            staff.getDynamicObject()->setProperty ("objects", objects.joinIntoString ("\n"));
        }
        return juce::JSON::toString (saved);
    }

    juce::String staffObjects (int staff) const
    {
        return juce::JSON::toString (ov::test::elementAt (host.dumpScore()["staves"], staff - 1)["objects"], true);
    }

    /** "bar.position:pitch/diatonic,duration" for every note-rest with notes in bars 1 to 8. */
    juce::StringArray writtenLine() const
    {
        juce::StringArray line;
        for (int bar = 1; bar <= 8; ++bar)
            for (const auto& o : objectsOf (firstSelectedStaff, bar, "NoteRest"))
                for (const auto& n : ov::test::elementsOf (o["notes"]))
                    line.add (juce::String (bar) + "." + o["position"].toString() + ":" + n["pitch"].toString() + "/"
                              + n["diatonicPitch"].toString() + "," + o["duration"].toString());
        return line;
    }

    /** The same for the notes the generator put into the selection tree; "?" where it chose no
        spelling and the host spells the note itself. */
    juce::StringArray generatedLine()
    {
        juce::StringArray line;
        const auto staff = brindle().getSelection().getChildWithName (brd::ids::STAFF_LIST).getChild (0);
        for (const auto& staffBar : staff.getChildWithName (brd::ids::STAFF_BAR_LIST))
            for (const auto& n : staffBar.getChildWithName (brd::ids::NOTE_LIST))
                line.add (n[brd::ids::barNumber].toString() + "." + n[brd::ids::position].toString() + ":" + n[brd::ids::pitch].toString()
                          + "/" + n.getProperty (brd::ids::diatonicPitch, "?").toString() + "," + n[brd::ids::duration].toString());
        return line;
    }

    bool scoreShowsTheGeneratedLine()
    {
        const auto written = writtenLine(), generated = generatedLine();
        if (generated.isEmpty() || written.size() != generated.size())
            return false;
        for (int i = 0; i < written.size(); ++i)
        {
            const auto spelled = generated[i].fromFirstOccurrenceOf ("/", false, false).startsWith ("?");
            const auto pattern = spelled ? generated[i].upToFirstOccurrenceOf ("/", true, false) + "*," + generated[i].fromLastOccurrenceOf (",", false, false)
                                         : generated[i];
            if (! written[i].matchesWildcard (pattern, false))
                return false;
        }
        return true;
    }
};
} // namespace

TEST_F (BrdEndToEnd, ThePressWritesOneQuarterPerBeatOnTheFirstStaffAndLeavesTheCelloAlone)
{
    openDemoWithChordsOnTheViolin();
    const auto celloBefore = staffObjects (celloStaff);
    ASSERT_TRUE (openFromMenu());
    brindle().getGenerator().setRandomSource ([] { return 0.3f; });
    pressMainButton();
    ASSERT_TRUE (waitUnlessHostFails ([this] { return scoreShowsTheGeneratedLine(); }, "the generated line was not written"))
        << writtenLine().joinIntoString (" ") << "\n" << generatedLine().joinIntoString (" ");

    // The last chord's root ends the line on the downbeat of bar 8.
    const auto lastBar = objectsOf (firstSelectedStaff, 8, "NoteRest");
    ASSERT_FALSE (lastBar.isEmpty());
    EXPECT_EQ ((int) lastBar[0]["position"], 0);
    EXPECT_EQ ((int) lastBar[0]["duration"], 256);
    for (int bar = 1; bar <= 7; ++bar)
    {
        juce::StringArray beats;
        for (const auto& o : objectsOf (firstSelectedStaff, bar, "NoteRest"))
            beats.add (o["position"].toString() + "+" + o["duration"].toString() + "x" + juce::String (o["notes"].size()));
        EXPECT_EQ (beats.joinIntoString (" "), "0+256x1 256+256x1 512+256x1 768+256x1") << "bar " << bar;
    }
    EXPECT_TRUE (generatedLine().joinIntoString (" ").contains ("6.256:39/23,256")) << "the generator's Eb under Abmaj7, not D#";
    EXPECT_EQ (staffObjects (celloStaff), celloBefore);
    EXPECT_TRUE (shownMessages.isEmpty()) << shownMessages.joinIntoString ("\n");
    EXPECT_TRUE (hostMessages().isEmpty()) << hostMessages().joinIntoString ("\n");
}

// The score changes between the fetch and the write (the same score, edited): bar 4 is now a 3/4
// bar, and the host refuses the line's fourth note there after it has emptied the passage and
// written bars 1 to 3.
TEST_F (BrdEndToEnd, AWriteTheHostRefusesPartWayLeavesThePassageAsItWasAndSaysWhy)
{
    openDemoWithChordsOnTheViolin();
    const auto changed = withBar4InThreeFour();
    ASSERT_TRUE (openFromMenu());
    juce::String opened;
    editBeforeTheWrite (changed, [&] { opened = stavesInOrder(); });
    pressMainButton();
    ASSERT_TRUE (ov::test::runUntil ([this] { return ! shownMessages.isEmpty(); }));
    EXPECT_FALSE (opened.isEmpty()) << "the score was not edited before the write";
    EXPECT_TRUE (shownMessages.joinIntoString ("\n").endsWith (
        "Sibelius refused the note at position 768 of bar 4 on staff 2. The passage was left as it was."))
        << shownMessages.joinIntoString ("\n");
    EXPECT_EQ (stavesInOrder(), opened);
}

// What the notes carry comes back with them: a triplet whose first note has a staccato, a half
// note with two articulations and another notehead, a hidden note, and a note with an
// articulation, a colour and a cautionary accidental. The bass goes onto the cello itself, the
// host's replies are held, and bar 4 becomes a 3/4 bar before the write comes.
TEST_F (BrdEndToEnd, ARefusedWriteOnTheCelloPutsBackAllItsNotesCarriedAsTheSavedScoreShows)
{
    auto score = demoScore();
    score.getDynamicObject()->setProperty ("fileName", home.path().getChildFile ("Marked.sib").getFullPathName());
    auto* cello = score["staves"][celloStaff - 1]["objects"].getArray();
    cello->removeIf ([] (const juce::var& o) { return o["type"] == "NoteRest" && (int) o["bar"] <= 2; });
    cello->addArray (*juce::JSON::parse (R"([
        {"bar": 1, "type": "Tuplet", "position": 0, "left": 3, "right": 2, "unit": 256},
        {"bar": 1, "type": "NoteRest", "position": 0, "duration": 171, "articulations": [2], "notes": [{"pitch": 39, "diatonicPitch": 23}]},
        {"bar": 1, "type": "NoteRest", "position": 171, "duration": 170, "notes": [{"pitch": 43, "diatonicPitch": 25}]},
        {"bar": 1, "type": "NoteRest", "position": 341, "duration": 171, "notes": [{"pitch": 46, "diatonicPitch": 27}]},
        {"bar": 1, "type": "NoteRest", "position": 512, "duration": 512, "articulations": [4, 5],
         "notes": [{"pitch": 39, "diatonicPitch": 23, "noteStyle": 3}]},
        {"bar": 2, "type": "NoteRest", "position": 0, "duration": 512, "hidden": true, "notes": [{"pitch": 36, "diatonicPitch": 21}]},
        {"bar": 2, "type": "NoteRest", "position": 512, "duration": 512, "articulations": [6],
         "notes": [{"pitch": 43, "diatonicPitch": 25, "colorRed": 200, "accidentalStyle": 2}]}])").getArray());
    score["selection"].getDynamicObject()->setProperty ("staves", juce::Array<juce::var> { celloStaff });
    openScoreJson (juce::JSON::toString (score));
    const auto changed = withBar4InThreeFour();
    ASSERT_TRUE (openFromMenu());
    server.setFaults ([] { hostsim::FaultPlan f; f.replyDelayMs = 1000; return f; }());
    juce::String opened;
    editBeforeTheWrite (changed, [&] { opened = savedAndReadBack(); });
    pressMainButton();
    ASSERT_TRUE (ov::test::runUntil ([this] { return ! shownMessages.isEmpty(); }));
    ASSERT_TRUE (opened.contains ("noteStyle")) << "the edited score was not saved: " << opened;
    EXPECT_TRUE (shownMessages.joinIntoString ("\n").endsWith (
        "Sibelius refused the note at position 768 of bar 4 on staff 3. The passage was left as it was."))
        << shownMessages.joinIntoString ("\n");
    EXPECT_EQ (savedAndReadBack(), opened);
}

TEST_F (BrdEndToEnd, RefusalsTellTheUserAndWriteNothing)
{
    struct Case
    {
        const char* name;
        std::function<void (juce::var&)> change;
        const char* message;
    };
    const Case cases[] = {
        { "nothing selected", [] (juce::var& s) { s.getDynamicObject()->removeProperty ("selection"); }, "Please select at least one staff." },
        { "chords only on the cello, below the first selected staff", [] (juce::var&) {}, "No chord symbols were found on the first selected staff." },
    };
    for (const auto& c : cases)
    {
        auto score = demoScore();
        c.change (score);
        openScoreJson (juce::JSON::toString (score));
        const auto before = juce::JSON::toString (host.dumpScore());
        if (brindle().getGadget() == nullptr)
            ASSERT_TRUE (openFromMenu());
        shownMessages.clear();
        pressMainButton();
        ASSERT_TRUE (ov::test::runUntil ([this] { return ! shownMessages.isEmpty(); })) << c.name;
        EXPECT_EQ (shownMessages.joinIntoString ("\n"), "Brindle: " + juce::String (c.message)) << c.name << ": titled by the product that speaks";
        roundTrip();
        EXPECT_EQ (juce::JSON::toString (host.dumpScore()), before) << c.name << ": the score changed";
    }
}

TEST_F (BrdEndToEnd, TheStateIsWrittenWhenTheKitStopsWithThePanelOpen)
{
    const auto stateFile = brindle().getTempFolder().getChildFile ("state.xml");
    ASSERT_TRUE (openFromMenu());
    brindle().getGadget()->setTopLeftPosition (123, 87);
    brindle().getState().setProperty (brd::ids::jumpToOctaveWeight, 0.25, nullptr);
    EXPECT_FALSE (stateFile.exists());
    kit.reset();
    const auto saved = juce::parseXML (stateFile);
    ASSERT_NE (saved, nullptr) << stateFile.getFullPathName();
    EXPECT_EQ (saved->getIntAttribute ("x"), 123);
    EXPECT_EQ (saved->getIntAttribute ("y"), 87);
    EXPECT_EQ (saved->getDoubleAttribute ("jumpToOctaveWeight"), 0.25);
}

TEST_F (BrdEndToEnd, AFetchReplyArrivingAfterTheProductWasRemovedRunsNothing)
{
    openDemoWithChordsOnTheViolin();
    const auto before = juce::JSON::toString (host.dumpScore());
    ASSERT_TRUE (openFromMenu());
    brindle().fetchAndWrite();
    // The reply can only run on this thread, so it comes after the product has gone.
    kit->getProductMgr().clear();
    product = nullptr;
    roundTrip();
    roundTrip(); // and the write a handled reply would have sent
    EXPECT_TRUE (shownMessages.isEmpty()) << shownMessages.joinIntoString ("\n");
    EXPECT_EQ (juce::JSON::toString (host.dumpScore()), before) << "a write was sent";
}
