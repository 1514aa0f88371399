// The harp product in a kit linked over a real socket to the strict stand-in, which runs the
// host plug-in the kit installed: the menu entry opens the panel with the pedals of the key at
// the selection, and Apply and Insert Diagram pressed with the mouse write into the score.
#include "JsonShape.h"
#include "PeerMouse.h"
#include "ProductHost.h"

#include "products/cvn/Corvane.h"
#include "products/cvn/CvnIds.h"

namespace
{
// One harp staff in E flat major (three flats) with one note in each of bars 1 and 2, C and the C
// an octave above, and both bars selected. The tests rely on this start: two chords, and pedals
// that follow from the key.
const char* const cvnHarpScore = R"({"format": "hostsim-score", "version": 1, "fileName": "/scores/Harp.sib", "bars": [1024, 1024, 1024],
  "system": [{"bar": 1, "type": "KeySignature", "position": 0, "sharps": -3, "major": true}],
  "staves": [{"fullName": "Harp", "shortName": "Hp.", "instrument": 1, "clef": "clef.treble", "objects": [
      {"bar": 1, "type": "NoteRest", "position": 0, "duration": 256, "notes": [{"pitch": 60, "diatonicPitch": 35}]},
      {"bar": 2, "type": "NoteRest", "position": 0, "duration": 256, "notes": [{"pitch": 72, "diatonicPitch": 42}]}]}],
  "selection": {"staves": [1], "firstBar": 1, "lastBar": 2, "startPos": 0, "endPos": -1}})";

class CorvaneEndToEnd : public ov::test::ProductHost
{
protected:
    CorvaneEndToEnd() : ProductHost ("CVN") {}

    void SetUp() override
    {
        if (! ov::test::hasDisplay())
            GTEST_SKIP() << "the panel needs a display";
    }

    cvn::Corvane& corvane() { return productAs<cvn::Corvane>(); }

    // A failed ASSERT leaves only this helper and not the test, so callers check HasFatalFailure
    // before they touch the panel, which may be null.
    void openFromMenu()
    {
        const auto run = host.clickMenu ("Corvane 2026.08.02");
        ASSERT_TRUE (run.ok()) << run.message;
        ASSERT_TRUE (ov::test::runUntil ([this]
        {
            // The kit's outbox is worked off at each look, so that the wait itself moves the
            // exchange between host and kit forward.
            kit->processHostOutbox();
            return corvane().getGadget() != nullptr && corvane().getGadget()->isShowing();
        }));
    }

    /** Presses and releases a button of the panel through its window (asked for again at each look). */
    void pressButton (GadgetButton& (cvn::CvnGadgetBody::*which)())
    {
        auto* panel = corvane().getGadget();
        ASSERT_NE (panel, nullptr);
        auto& button = (panel->getBody().*which)();
        // The pointer arrives over the button before it presses.
        ov::test::sendMouseAt (button, button.getLocalBounds().getCentre(), {});
        ov::test::clickThroughPeer (button);
    }

    int chordCount() const
    {
        // Counts only note-rests that hold a note, as a plain rest has an empty notes list. On the
        // harp score this gives 2 before Apply and 9 after it, which the tests use to tell when a
        // glissando is written or undone.
        int n = 0;
        for (int bar = 1; bar <= 2; ++bar)
            for (const auto& o : objectsOf (1, bar, "NoteRest"))
                n += o["notes"].size() > 0 ? 1 : 0;
        return n;
    }

    /** Opens the panel on the harp score and presses Apply: its glissando fills the two bars. */
    void applyOnTheHarpScore()
    {
        openScoreJson (cvnHarpScore);
        openFromMenu();
        ASSERT_FALSE (HasFatalFailure());
        pressButton (&cvn::CvnGadgetBody::getApplyButton);
        ASSERT_TRUE (ov::test::runUntil ([this] { return chordCount() == 9; }));
    }
};
} // namespace

TEST_F (CorvaneEndToEnd, TheMenuOpensThePanelWithThePedalsOfTheKey)
{
    openScoreJson (cvnHarpScore);
    openFromMenu();
    ASSERT_FALSE (HasFatalFailure());
    // The pedals read in the harp's order D C B E F G A. E flat major flattens B, E and A, which
    // gives "--bb--b".
    EXPECT_EQ (corvane().getState()[cvn::ids::pedaling].toString(), "--bb--b");
    // The slider is checked apart from the state, since the text could be right while the pedal on
    // the panel had not moved.
    EXPECT_EQ (corvane().getGadget()->getBody().getPedalboard().getSlider ("B")->getPosition(), cvn::pedalFlat);
}

TEST_F (CorvaneEndToEnd, ApplyWritesTheGlissandoAndThePostProcessFollowsOncePerReply)
{
    openScoreJson (cvnHarpScore);
    openFromMenu();
    ASSERT_FALSE (HasFatalFailure());
    // A copy of the installed plug-in that leaves a trace of each call of the three methods.
    auto text = cvn::Corvane::hostPluginText();
    for (const juce::String method : { "apply", "applyPostProcess", "insertDiagram" })
    {
        // The Trace call becomes the first line of the method's body. replace returns the text
        // unchanged when the header is not found, so the next check catches a header written
        // differently.
        text = text.replace ("\t" + method + " \"(arg) {\n", "\t" + method + " \"(arg) {\nTrace('" + method + "');\n");
        ASSERT_TRUE (text.contains ("Trace('" + method + "')")) << method;
    }
    // The installed plug-in goes first, and the traced copy is loaded under the same name, so the
    // panel's calls reach the copy.
    host.unloadPlugin ("OV_Corvane");
    ASSERT_EQ (host.loadPluginText ("OV_Corvane", text), juce::String());

    pressButton (&cvn::CvnGadgetBody::getApplyButton);
    ASSERT_TRUE (ov::test::runUntil ([this] { return host.traces().contains ("applyPostProcess"); })) << host.traces().joinIntoString ("\n");
    EXPECT_EQ (chordCount(), 9);
    EXPECT_EQ (objectsOf (1, 1, "Line").size(), 1);
    EXPECT_EQ (objectsOf (1, 1, "Slur").size(), 1);

    pressButton (&cvn::CvnGadgetBody::getApplyButton);
    // The diagram's request goes after every post-process the replies sent, so once it has run no
    // further one can come.
    ASSERT_TRUE (ov::test::runUntil ([this] { return host.traces().size() >= 4; })) << host.traces().joinIntoString ("\n");
    pressButton (&cvn::CvnGadgetBody::getInsertDiagramButton);
    ASSERT_TRUE (ov::test::runUntil ([this] { return host.traces().contains ("insertDiagram"); })) << host.traces().joinIntoString ("\n");
    // The exact list shows one post-process after each apply. A second one for the same reply
    // would stand before insertDiagram and break the comparison.
    EXPECT_EQ (host.traces().joinIntoString (", "), "apply, applyPostProcess, apply, applyPostProcess, insertDiagram");
    EXPECT_EQ (chordCount(), 9) << "the second glissando replaces the first";
}

TEST_F (CorvaneEndToEnd, ApplyAndInsertDiagramWithNothingSelectedSayWhatToSelect)
{
    auto score = juce::JSON::parse (cvnHarpScore);
    // An object with neither staves nor bars replaces the selection. The var made from the new
    // object owns it, so nothing here deletes it.
    score.getDynamicObject()->setProperty ("selection", new juce::DynamicObject());
    openScoreJson (juce::JSON::toString (score));
    openFromMenu();
    ASSERT_FALSE (HasFatalFailure());
    const auto before = juce::JSON::toString (host.dumpScore());

    pressButton (&cvn::CvnGadgetBody::getApplyButton);
    ASSERT_TRUE (ov::test::runUntil ([this] { return hostMessages().size() == 1; }));
    EXPECT_TRUE (hostMessages()[0].startsWith ("To write a glissando, select its first and its last note")) << hostMessages()[0];
    pressButton (&cvn::CvnGadgetBody::getInsertDiagramButton);
    // Messages add up over the test, so the second press is awaited as a count of 2 and its text
    // read at index 1.
    ASSERT_TRUE (ov::test::runUntil ([this] { return hostMessages().size() == 2; }));
    EXPECT_EQ (hostMessages()[1], "To insert a pedal diagram, select the note or the bars where it goes first.");
    EXPECT_EQ (juce::JSON::toString (host.dumpScore()), before);
}

TEST_F (CorvaneEndToEnd, InsertDiagramWritesThePedalDiagramAtTheSelection)
{
    openScoreJson (cvnHarpScore);
    openFromMenu();
    ASSERT_FALSE (HasFatalFailure());
    pressButton (&cvn::CvnGadgetBody::getInsertDiagramButton);
    ASSERT_TRUE (ov::test::runUntil ([this] { return objectsOf (1, 1, "Text").size() == 1; }));
    // The two literals join into "MMLOLMML". Set against the pedals "--bb--b", M stands for each
    // "-" and L for each "b", with an O after the third pedal.
    EXPECT_EQ (objectsOf (1, 1, "Text")[0]["text"].toString(), "\\fOpus Text Std\\MML" "OLMML");
}

TEST_F (CorvaneEndToEnd, UndoTakesBackThePanelsStepOnlyWhileItsScoreIsInFront)
{
    applyOnTheHarpScore();
    ASSERT_FALSE (HasFatalFailure());

    // The user goes on in another score, whose last step is then their own.
    const auto other = openAnotherScore();
    // Gives the other score, now in front, a last step of its own. An undo sent without looking at
    // which score is in front would take this step back.
    const auto store = host.callMethod ("KLE", "storeScoreMetadata", juce::Array<juce::var> { juce::JSON::parse (R"({"section": "Mine", "payload": "kept"})") });
    ASSERT_TRUE (store.ok()) << store.message;
    const auto otherBefore = juce::JSON::toString (savedFormOf (other));
    const juce::KeyPress ctrlZ ('z', juce::ModifierKeys::ctrlModifier, 0);
    corvane().getGadget()->keyPressed (ctrlZ);
    ASSERT_TRUE (ov::test::runUntil ([this] { return hostMessages().size() == 1; }));
    EXPECT_EQ (hostMessages()[0], "Bring \"Harp.sib\" to the front in Sibelius to undo the harp panel's last step: this panel works on that score.");
    EXPECT_EQ (juce::JSON::toString (savedFormOf (other)), otherBefore);

    // With the harp score in front again the same key has to work: 9 chords go back to 2, and the
    // other score keeps its saved form.
    bringToFront ("/scores/Harp.sib");
    corvane().getGadget()->keyPressed (ctrlZ);
    ASSERT_TRUE (ov::test::runUntil ([this] { return chordCount() == 2; }));
    EXPECT_EQ (juce::JSON::toString (savedFormOf (other)), otherBefore);
}

TEST_F (CorvaneEndToEnd, UndoAndRedoTakeBackOnlyThePanelsOwnLastStep)
{
    applyOnTheHarpScore();
    ASSERT_FALSE (HasFatalFailure());
    // Sends a key that has to be refused: exactly one new message, with the given text, and a harp
    // score whose saved form is unchanged. The count taken before the key is also the index of the
    // new message.
    const auto press = [this] (const juce::KeyPress& key, const juce::String& said)
    {
        const auto before = juce::JSON::toString (savedFormOf ("/scores/Harp.sib"));
        const auto messages = hostMessages().size();
        corvane().getGadget()->keyPressed (key);
        ASSERT_TRUE (ov::test::runUntil ([&] { return hostMessages().size() == messages + 1; }));
        EXPECT_EQ (hostMessages()[(int) messages], said);
        EXPECT_EQ (juce::JSON::toString (savedFormOf ("/scores/Harp.sib")), before);
    };
    const juce::KeyPress ctrlZ ('z', juce::ModifierKeys::ctrlModifier, 0), ctrlY ('y', juce::ModifierKeys::ctrlModifier, 0);

    // Another tool stores its settings in the harp's score: that is the score's last change now.
    const auto store = host.callMethod ("KLE", "storeScoreMetadata", juce::Array<juce::var> { juce::JSON::parse (R"({"section": "Mine", "payload": "kept"})") });
    ASSERT_TRUE (store.ok()) << store.message;
    press (ctrlZ, "Nothing was undone: the score was changed after the harp panel's last change, by you or another tool, so "
                  "Sibelius's undo would take back that change instead.");

    // The host's own undo removes the stored settings, so the glissando is the score's last change
    // again and the panel's undo is accepted.
    ASSERT_TRUE (host.runCommand ("undo"));
    corvane().getGadget()->keyPressed (ctrlZ);
    ASSERT_TRUE (ov::test::runUntil ([this] { return chordCount() == 2; }));
    // The panel's single step is already undone, so another undo is refused. The redo then brings
    // the 9 chords back, and a second redo is refused in the same way.
    press (ctrlZ, "There is nothing of the harp panel's to undo.");
    corvane().getGadget()->keyPressed (ctrlY);
    ASSERT_TRUE (ov::test::runUntil ([this] { return chordCount() == 9; }));
    press (ctrlY, "There is nothing of the harp panel's to redo.");
}

TEST_F (CorvaneEndToEnd, AWrittenOutFourthStopsAtItsTargetInTheSavedScore)
{
    // The demo score's flute, bar 1: F5 to B flat 5 over the two notes between.
    auto score = juce::JSON::parse (juce::File (OV_SOURCE_DIR).getChildFile ("hostsim/demo/demo-score.json").loadFileAsString());
    score.getDynamicObject()->setProperty ("selection", juce::JSON::parse (R"({"staves": [1], "firstBar": 1, "lastBar": 1, "startPos": 0, "endPos": -1})"));
    openScoreJson (juce::JSON::toString (score));
    openFromMenu();
    ASSERT_FALSE (HasFatalFailure());
    // The second argument is what an unset property reads as, so this fails only if the state
    // holds an explicit false.
    ASSERT_TRUE ((bool) corvane().getState().getProperty (cvn::ids::spell, true)) << "written out by default";
    pressButton (&cvn::CvnGadgetBody::getApplyButton);
    ASSERT_TRUE (waitUnlessHostFails ([this] { return objectsOf (1, 1, "Line").size() == 1; }, "the glissando line"));

    // Each entry is the position, the first note's diatonic number and a mark if hidden. Diatonic
    // numbers count note names, seven to the octave: 42 is the C at pitch 72, so 45 is F and 48 is
    // B, flat or not.
    juce::StringArray written;
    for (const auto& o : ov::test::elementsOf (ov::test::elementAt (savedFormOf (frontScorePath())["staves"], 0)["objects"]))
        if ((int) o["bar"] == 1 && o["type"].toString() == "NoteRest" && o["notes"].size() > 0)
            written.add (juce::String ((int) o["position"]).paddedLeft ('0', 4) + ":" + o["notes"][0]["diatonicPitch"].toString()
                         + ((bool) o["notes"][0]["hidden"] ? " hidden" : ""));
    // Sorted as text, which matches score order only because positions are padded to four digits;
    // without padding, 768 would come before 96.
    written.sort (false);
    // F5, G5 and A5 shown, the beamed step on B hidden, then the target.
    EXPECT_EQ (written.joinIntoString (", "), "0000:45, 0016:46, 0032:47, 0048:48 hidden, 0768:48");
}
