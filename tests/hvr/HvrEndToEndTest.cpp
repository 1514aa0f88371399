// The product in a kit linked over a real socket to the strict stand-in running the host plug-in
// the kit installed: the panel opens from the menu, "Apply" is pressed with the mouse, the score
// gets the signature, and the menu entry on a later bar brings the stored signature back.
#include "PeerMouse.h"
#include "ProductHost.h"

#include "products/hvr/Halvric.h"
#include "products/hvr/HvrIds.h"
#include "products/hvr/SignatureSlot.h"

namespace
{
const char* const scoreText = R"({"format": "hostsim-score", "version": 1, "fileName": "/scores/Maqam.sib",
  "bars": [1024, 1024, 1024, 1024, 1024, 1024, 1024, 1024],
  "staves": [
    {"fullName": "Clarinet in Bb", "shortName": "Cl.", "instrumentStyleId": "instrument.wind.clarinet.bflat", "instrument": 1,
     "clef": "clef.treble", "diatonicTransposition": -1, "chromaticTransposition": -2, "objects": [
      {"bar": 1, "type": "NoteRest", "position": 0, "duration": 1024, "notes": [{"pitch": 60, "diatonicPitch": 35}]}]},
    {"fullName": "Bassoon", "shortName": "Bsn.", "instrumentStyleId": "instrument.wind.bassoon", "instrument": 2,
     "clef": "clef.bass", "objects": [
      {"bar": 1, "type": "NoteRest", "position": 0, "duration": 512, "notes": [{"pitch": 47, "diatonicPitch": 27}]}]}],
  "system": [{"bar": 7, "type": "KeySignature", "position": 0, "sharps": 2, "major": true}],
  "layout": {"barsPerSystem": 4, "systemsPerPage": 3},
  "parts": [{"name": "Clarinet in Bb", "staves": [1], "scoreSubset": false}],
  "selection": {"staves": [1, 2], "firstBar": 1, "lastBar": 1, "startPos": 0, "endPos": -1}})";

class HvrEndToEnd : public ov::test::ProductHost
{
protected:
    HvrEndToEnd() : ProductHost ("HVR") {}

    void SetUp() override
    {
        if (! ov::test::hasDisplay())
            GTEST_SKIP() << "the panel needs a display";
        openScoreJson (scoreText);
    }

    hvr::Halvric& halvric() { return productAs<hvr::Halvric>(); }

    void selectBar (int bar)
    {
        auto score = host.dumpScore();
        score.getDynamicObject()->setProperty ("selection", juce::JSON::parse ("{\"staves\": [1, 2], \"firstBar\": " + juce::String (bar)
                                                                               + ", \"lastBar\": " + juce::String (bar) + ", \"startPos\": 0, \"endPos\": -1}"));
        openScoreJson (juce::JSON::toString (score));
    }

    /** Clicks the menu entry and waits for a new panel. */
    void openFromMenu()
    {
        // Every trigger builds a fresh panel: the one shown now goes first.
        const juce::Component::SafePointer<juce::Component> before (halvric().getGadget());
        const bool hadPanel = before != nullptr;
        const auto run = host.clickMenu ("Halvric 2026.09.29");
        ASSERT_TRUE (run.ok()) << run.message;
        ASSERT_TRUE (ov::test::runUntil ([this, before, hadPanel]
        {
            kit->processHostOutbox();
            auto* panel = halvric().getGadget();
            return panel != nullptr && (! hadPanel || before == nullptr) && panel->isShowing();
        }));
    }

    /** Waits for the reply of a request sent now: every earlier reply has then arrived and run. */
    void roundTrip()
    {
        auto done = std::make_shared<bool> (false);
        kit->connectRequest ([done] (juce::var) { *done = true; });
        ASSERT_TRUE (ov::test::runUntil ([done] { return *done; }));
    }

    juce::String drawnSignature()
    {
        juce::StringArray found;
        const auto layout = halvric().getState().getSignatureLayout();
        for (const auto& t : hvr::layoutSlots (layout))
        {
            const hvr::SignatureSlot slot (t);
            found.add (slot.getTypeText() + " " + slot.getLetter());
        }
        return found.joinIntoString (", ") + " / " + layout[hvr::ids::DYS].toString();
    }

    juce::String symbolsIn (int staff, int bar) const
    {
        juce::StringArray found;
        for (const auto& o : objectsOf (staff, bar, "SymbolItem"))
            found.add (o["index"].toString() + "@" + juce::String ((int) o.getProperty ("dy", 0)));
        return found.joinIntoString (" ");
    }
};
} // namespace

TEST_F (HvrEndToEnd, ApplyFromThePanelAndReopenOnALaterBar)
{
    openFromMenu();
    EXPECT_EQ (drawnSignature(), " / ") << "no tag yet: the stored (empty) signature";
    auto& view = halvric().getGadget()->getBuilder().getView();
    view.addSlot (hvr::QuarterFlat, 41);
    view.addSlot (hvr::Flat, 44);
    ov::test::clickThroughPeer (halvric().getGadget()->getApplyButton());
    roundTrip();
    roundTrip();
    EXPECT_EQ (symbolsIn (1, 1), "261@16 261@16");
    EXPECT_EQ (symbolsIn (2, 1), "259@-32 258@16");
    EXPECT_EQ (symbolsIn (2, 5), "259@-32 258@16");
    EXPECT_TRUE (shownMessages.isEmpty()) << shownMessages.joinIntoString ("\n");

    // The panel's signature changes; the score's tag is what a later bar brings back.
    view.removeSlot (view.getSlotWidget (0)->getSlot());
    selectBar (3);
    openFromMenu();
    EXPECT_EQ (drawnSignature(), "QuarterFlat B, Flat E / 0,48");

    // After the host key signature of bar 7 no tag is in effect: the stored signature stays.
    hvr::layoutSlots (halvric().getState().getSignatureLayout()).removeChild (0, nullptr);
    selectBar (8);
    openFromMenu();
    EXPECT_EQ (drawnSignature(), "Flat E / 0,48");
}

TEST_F (HvrEndToEnd, AnAccidentalAStaffCannotHoldIsNamedInsteadOfWrittenWrong)
{
    openFromMenu();
    // A quarter-tone sharp E: a written F a sharp and a quarter tone sharp for the clarinet.
    halvric().getGadget()->getBuilder().getView().addSlot (hvr::QuarterSharp, 37);
    ov::test::clickThroughPeer (halvric().getGadget()->getApplyButton());
    roundTrip();
    roundTrip();
    ASSERT_EQ (shownMessages.size(), 1);
    EXPECT_TRUE (shownMessages[0].endsWith ("Halvric: A key signature holds flats, sharps, their quarter tones and naturals only, so these "
                                            "accidentals were not written:\nClarinet in Bb (staff 1): F would need a sharp and a quarter tone"))
        << shownMessages[0];
    EXPECT_EQ (symbolsIn (1, 1), "262@16 262@16") << "the clarinet's C sharp only (score and part), no sharp F in its place";
    EXPECT_EQ (symbolsIn (2, 1), "261@16") << "the bassoon shows the drawn accidental";
}

TEST_F (HvrEndToEnd, ThePanelsEditsAreKeptWhenTheKitStopsWithItOpen)
{
    openFromMenu();
    halvric().getGadget()->getBuilder().getView().addSlot (hvr::Sharp, 45);
    const auto file = halvric().getTempFolder().getChildFile ("Halvric.xml");
    kit.reset();
    const auto saved = juce::ValueTree::fromXml (file.loadFileAsString());
    ASSERT_TRUE (saved.isValid()) << file.getFullPathName();
    EXPECT_TRUE (saved.toXmlString().contains ("pitchClass=\"F\""));
}
