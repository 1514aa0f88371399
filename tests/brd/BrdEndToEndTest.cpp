// The product in a kit linked over a real socket to the strict stand-in, which runs the host
// plug-in the kit installed, on the demo score: the panel opens from the menu, the main button
// is pressed with the mouse, and the score shows the line.
#include "JsonShape.h"
#include "PeerMouse.h"
#include "ProductHost.h"

#include "core/ProductMgr.h"
#include "hostsim/members/ScoreObject.h"
#include "hostsim/score/ScoreFile.h"
#include "products/brd/Brindle.h"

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

    juce::String staffObjects (int staff) const
    {
        return juce::JSON::toString (host.dumpScore()["staves"][staff - 1]["objects"], true);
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
    auto changed = juce::JSON::parse (juce::JSON::toString (host.dumpScore()));
    changed["bars"].getArray()->set (3, 768);
    for (const auto& staff : ov::test::elementsOf (changed["staves"]))
        staff["objects"].getArray()->removeIf ([] (const juce::var& o)
        {
            return (int) o["bar"] == 4 && (int) o["position"] + (int) o.getProperty ("duration", 0) > 768;
        });
    ASSERT_TRUE (openFromMenu());
    bool swapped = false;
    juce::String opened;
    brindle().getGenerator().setRandomSource ([&]
    {
        if (! std::exchange (swapped, true))
        {
            hostsim::SimScore edited;
            juce::String error;
            EXPECT_TRUE (hostsim::ScoreFile::read (changed, edited, error)) << error;
            dynamic_cast<hostsim::ScoreObject&> (*host.activeScoreObject()).score().restoreContent (edited);
            opened = stavesInOrder();
        }
        return 0.3f;
    });
    pressMainButton();
    ASSERT_TRUE (ov::test::runUntil ([this] { return ! shownMessages.isEmpty(); }));
    EXPECT_TRUE (swapped);
    EXPECT_TRUE (shownMessages.joinIntoString ("\n").endsWith (
        "Sibelius refused the note at position 768 of bar 4 on staff 2. The passage was left as it was."))
        << shownMessages.joinIntoString ("\n");
    EXPECT_EQ (stavesInOrder(), opened);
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
        { "nothing selected", [] (juce::var& s) { s.getDynamicObject()->removeProperty ("selection"); }, "Please select at least one staff" },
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
        EXPECT_EQ (shownMessages.joinIntoString ("\n").fromFirstOccurrenceOf (": ", false, false), c.message) << c.name;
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
