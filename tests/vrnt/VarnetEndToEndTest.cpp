// The key modulator in a kit linked over a real socket to the strict stand-in, which runs the host
// plug-in the kit installed, on the E flat passage of the demo score (bars 1 to 8, every staff):
// the panel opens from the menu and is driven with the mouse.
#include "JsonShape.h"
#include "ProductHost.h"
#include "VrnMouse.h"

#include "core/KitFolders.h"
#include "products/vrnt/Varnet.h"

#include <algorithm>
#include <set>
#include <tuple>

using ov::test::towards;

namespace
{
class VarnetEndToEnd : public ov::test::ProductHost
{
protected:
    VarnetEndToEnd() : ProductHost ("VRN") {}

    void SetUp() override
    {
        if (! ov::test::hasDisplay())
            GTEST_SKIP() << "the panel needs a display";
        openScoreJson (demoScore());
        original = notes (host.dumpScore());
    }

    static juce::String demoScore() { return juce::File (OV_SOURCE_DIR "/hostsim/demo/demo-score.json").loadFileAsString(); }

    vrnt::Varnet& varnet() { return productAs<vrnt::Varnet>(); }
    juce::String state (const char* property) { return varnet().getState()[property].toString(); }

    /** Clicks the menu entry and returns what the plug-in left in the kit's mailbox. */
    juce::String openFromMenu()
    {
        const auto run = host.clickMenu ("Varnet 2025.6");
        EXPECT_TRUE (run.ok()) << run.message;
        const auto sent = utils::getKitFolder().getChildFile ("App/temp/hostOutbox.txt").loadFileAsString();
        EXPECT_TRUE (ov::test::runUntil ([this]
        {
            kit->processHostOutbox();
            return varnet().getGadget() != nullptr && varnet().getGadget()->isShowing();
        }));
        return sent;
    }

    vrnt::VrnGadget& panel() { return *varnet().getGadget(); }
    vrnt::VrnGadgetBody& body() { return panel().getBody(); }
    void click (juce::Component& target) { ov::test::clickThroughPeer (target); }

    /** Pitch and diatonic number of every note of the score's staves, bar by bar. */
    struct ScoreNote
    {
        int staff, bar, pitch, diatonic;
        bool operator== (const ScoreNote&) const = default;
    };

    std::vector<ScoreNote> notes (const juce::var& dump) const
    {
        std::vector<ScoreNote> found;
        for (int staff = 0; staff < dump["staves"].size(); ++staff)
            for (const auto& o : ov::test::elementsOf (dump["staves"][staff]["objects"]))
                if (o["type"].toString() == "NoteRest" && o["notes"].isArray())
                    for (const auto& n : ov::test::elementsOf (o["notes"]))
                        found.push_back ({ staff + 1, (int) o["bar"], (int) n["pitch"], (int) n["diatonicPitch"] });
        return found;
    }

    /** Where two note lists part, for the failure message. */
    static juce::String firstDifference (const std::vector<ScoreNote>& got, const std::vector<ScoreNote>& expected)
    {
        if (got.size() != expected.size())
            return juce::String ((int) got.size()) + " notes, expected " + juce::String ((int) expected.size());
        for (size_t i = 0; i < got.size(); ++i)
            if (! (got[i] == expected[i]))
                return "staff " + juce::String (got[i].staff) + " bar " + juce::String (got[i].bar) + ": " + juce::String (got[i].pitch) + "/"
                       + juce::String (got[i].diatonic) + ", expected " + juce::String (expected[i].pitch) + "/" + juce::String (expected[i].diatonic);
        return "none";
    }

    /** For a wait on the score's notes: where they part from those it waits for, what the panel
        holds and what the host showed. */
    ov::test::StatePrinter notesAgainst (std::vector<ScoreNote> expected)
    {
        return [this, expected]
        {
            return ("the notes part at " + firstDifference (notes (host.dumpScore()), expected) + "; the panel's source key "
                    + state ("sourceKey") + ", selected " + state ("selectedKey") + "; the host showed: "
                    + (hostMessages().isEmpty() ? juce::String ("nothing") : hostMessages().joinIntoString (" | ")))
                .toStdString();
        };
    }

    /** The demo's notes with those of the passage moved by semitones and diatonic steps. */
    std::vector<ScoreNote> originalMovedBy (int semitones, int steps) const
    {
        auto moved = original;
        for (auto& n : moved)
            if (n.bar <= 8)
            {
                n.pitch += semitones;
                n.diatonic += steps;
            }
        return moved;
    }

    /** The key signatures at the start of the first bar, as "sharps major|minor". */
    juce::StringArray keysAtStart() const
    {
        juce::StringArray keys;
        for (const auto& k : objectsOf (0, 1, "KeySignature"))
            if ((int) k["position"] == 0)
                keys.add (juce::String ((int) k["sharps"]) + ((bool) k["major"] ? " major" : " minor"));
        return keys;
    }

    /** Every key signature of the score's system, as "bar:sharps major|minor". */
    juce::StringArray systemKeys()
    {
        juce::StringArray keys;
        for (const auto& k : ov::test::elementsOf (host.dumpScore()["system"]))
            if (k["type"].toString() == "KeySignature")
                keys.add (k["bar"].toString() + ":" + k["sharps"].toString() + ((bool) k["major"] ? " major" : " minor"));
        return keys;
    }

    /** The chord symbols of a staff's bars 1 to 8 (the cello's by default), as "bar:name". */
    juce::StringArray chordSymbols (int staff = 3) const
    {
        juce::StringArray names;
        for (int bar = 1; bar <= 8; ++bar)
            for (const auto& c : objectsOf (staff, bar, "GuitarFrame"))
                names.add (juce::String (bar) + ":" + c["name"].toString());
        return names;
    }

    /** The demo score with the passage on its three staves from firstBar to lastBar. */
    void openWithPassage (int firstBar, int lastBar)
    {
        auto score = juce::JSON::parse (demoScore());
        score["selection"].getDynamicObject()->setProperty ("firstBar", firstBar);
        score["selection"].getDynamicObject()->setProperty ("lastBar", lastBar);
        openScoreJson (juce::JSON::toString (score));
    }

    /** The demo score with nothing selected. */
    void openWithoutPassage()
    {
        auto noPassage = juce::JSON::parse (demoScore());
        noPassage.getDynamicObject()->setProperty ("selection", new juce::DynamicObject());
        openScoreJson (juce::JSON::toString (noPassage));
    }

    static constexpr const char* noPassageMessage = "Please select a passage (one or more bars) first.";

    /** The demo's notes as the stand-in spells them on opening. */
    std::vector<ScoreNote> original;
};
} // namespace

TEST_F (VarnetEndToEnd, TheMenuSendsThePassagesKeyWithItsTrailingCommaAndThePanelOpensOnIt)
{
    const auto sent = openFromMenu();
    EXPECT_TRUE (sent.contains (R"({"srcKeyName":"Eb","srcKeyIsMajor":1,})")) << sent;
    EXPECT_EQ (state ("sourceKey"), "Eb_Major");
    EXPECT_EQ (state ("selectedKey"), "Eb_Major");
    EXPECT_EQ (body().getKnob().getCurrentPosition(), 12);
    EXPECT_TRUE (body().getKnob().isSourcePosition (12));
}

TEST_F (VarnetEndToEnd, SetSignatureByAMajorThirdPutsGMajorAtTheStartOfThePassagesFirstBar)
{
    openFromMenu();
    click (body().getByIntervalButton());
    ov::test::dragKnob (panel(), { towards (3) });
    ASSERT_EQ (state ("selectedInterval"), "Maj3");
    click (body().getSetSignatureButton());
    ASSERT_TRUE (ov::test::runUntil ([this] { return state ("sourceKey") == "G_Major"; })) << hostMessages().joinIntoString ("\n");

    bool found = false;
    for (const auto& k : objectsOf (0, 1, "KeySignature"))
        found = found || ((int) k["position"] == 0 && (int) k["sharps"] == 1 && (bool) k["major"]);
    EXPECT_TRUE (found) << juce::JSON::toString (host.dumpScore()["system"]);
    EXPECT_EQ (state ("knobKeyType"), "Major");
    EXPECT_EQ (state ("selectedInterval"), "Maj3");
    EXPECT_TRUE (hostMessages().isEmpty()) << hostMessages().joinIntoString ("\n");
}

TEST_F (VarnetEndToEnd, TransposingToDAndThenToFLeavesTheOriginalTransposedToF)
{
    openFromMenu();
    ov::test::dragKnob (panel(), { towards (2) });
    ASSERT_EQ (state ("selectedKey"), "D_Major");
    click (body().getTransposeButton());
    // E flat up to D: a major seventh.
    ASSERT_TRUE (ov::test::runUntil ([this] { return notes (host.dumpScore()) == originalMovedBy (11, 6); }, notesAgainst (originalMovedBy (11, 6))));

    ov::test::dragKnob (panel(), { towards (14) });
    ASSERT_EQ (state ("selectedKey"), "F_Major");
    click (body().getTransposeButton());
    EXPECT_TRUE (ov::test::runUntil ([this] { return notes (host.dumpScore()) == originalMovedBy (2, 1); }, notesAgainst (originalMovedBy (2, 1))));
    EXPECT_EQ (state ("sourceKey"), "Eb_Major");
}

TEST_F (VarnetEndToEnd, TransposingBackToTheSourceKeyOrToItsLetterStartsFromTheRecordedNotes)
{
    openFromMenu();
    ov::test::dragKnob (panel(), { towards (2) });
    click (body().getTransposeButton());
    ASSERT_TRUE (ov::test::runUntil ([this] { return notes (host.dumpScore()) == originalMovedBy (11, 6); }, notesAgainst (originalMovedBy (11, 6))));

    ov::test::dragKnob (panel(), { towards (12) });
    ASSERT_EQ (state ("selectedKey"), "Eb_Major");
    click (body().getTransposeButton());
    ASSERT_TRUE (ov::test::runUntil ([this] { return notes (host.dumpScore()) == original; }, notesAgainst (original)));

    // E flat to E: an augmented unison, up a semitone on the same letter.
    ov::test::dragKnob (panel(), { towards (4) });
    click (body().getTransposeButton());
    EXPECT_TRUE (ov::test::runUntil ([this] { return notes (host.dumpScore()) == originalMovedBy (1, 0); }, notesAgainst (originalMovedBy (1, 0))));
    EXPECT_TRUE (hostMessages().isEmpty()) << hostMessages().joinIntoString ("\n");
}

TEST_F (VarnetEndToEnd, ANoteChangedAfterTheModulationMovesWithTheNextOneFromWhereItStands)
{
    openFromMenu();
    ov::test::dragKnob (panel(), { towards (2) });
    click (body().getTransposeButton());
    ASSERT_TRUE (ov::test::runUntil ([this] { return notes (host.dumpScore()) == originalMovedBy (11, 6); }, notesAgainst (originalMovedBy (11, 6))));

    // Another tool moves the passage's first note up a major second.
    ASSERT_EQ (host.loadPluginText ("Snippet", "{\n\tRun \"() {\nfor each n in Sibelius.ActiveScore.NthStaff(1).NthBar(1).NthBarObject(0) {\n"
                                               "return n.Transpose(1, 5, False);\n}\nreturn False;\n}\"\n}\n"),
               juce::String());
    const auto edit = host.callMethod ("Snippet", "Run", juce::var (juce::Array<juce::var>()));
    ASSERT_TRUE (edit.ok() && (bool) edit.value) << edit.message << juce::JSON::toString (edit.value);
    auto expected = notes (host.dumpScore());
    ASSERT_NE (expected, originalMovedBy (11, 6));

    // D major up to F major: a minor third, the other tool's note with the rest.
    for (auto& n : expected)
        if (n.bar <= 8)
        {
            n.pitch += 3;
            n.diatonic += 2;
        }
    ov::test::dragKnob (panel(), { towards (14) });
    click (body().getTransposeButton());
    EXPECT_TRUE (ov::test::runUntil ([&] { return notes (host.dumpScore()) == expected; }, notesAgainst (expected))) << firstDifference (notes (host.dumpScore()), expected);
    EXPECT_TRUE (hostMessages().isEmpty()) << hostMessages().joinIntoString ("\n");
}

// The host reads a unison's degree of 0 upward, so the way of an augmented or diminished unison
// travels in its code: up an augmented or down a diminished one raises, the other two lower.
TEST_F (VarnetEndToEnd, AugmentedAndDiminishedUnisonsMoveTheNotesAndTheKeyTheirWay)
{
    openFromMenu();
    click (body().getByIntervalButton());
    const struct
    {
        int knobPosition, qualityButton, semitones, steps;
        const char* key;
        const char* sharps;
    } cases[] {
        { 1, 0, 1, 0, "E_Major", "4 major" },   // Aug1: E flat to E
        { 14, 0, -1, -1, "D_Major", "2 major" }, // -Aug1: to E double flat, which has no signature: D major
        { 14, 4, 1, 0, "E_Major", "4 major" },   // -Dim1
        { 1, 4, -1, -1, "D_Major", "2 major" },  // Dim1
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.knobPosition) + (c.qualityButton == 0 ? " Aug" : " Dim"));
        openScoreJson (demoScore());
        ov::test::dragKnob (panel(), { towards (c.knobPosition) });
        click (body().getIntervalTypeWidget().getButton (c.qualityButton));
        click (body().getTransposeButton());
        ASSERT_TRUE (ov::test::runUntil ([&] { return notes (host.dumpScore()) == originalMovedBy (c.semitones, c.steps); }, notesAgainst (originalMovedBy (c.semitones, c.steps))))
            << state ("selectedInterval") << ": " << firstDifference (notes (host.dumpScore()), originalMovedBy (c.semitones, c.steps));

        click (body().getSetSignatureButton());
        ASSERT_TRUE (ov::test::runUntil ([&] { return keysAtStart() == juce::StringArray (c.sharps); }))
            << keysAtStart().joinIntoString (", ");
        ASSERT_TRUE (ov::test::runUntil ([&] { return state ("sourceKey") == c.key; })) << state ("sourceKey");
    }
    const juce::String beyond = "Ebb major would need 10 flats, more than a key signature holds: ";
    const juce::StringArray told { beyond + "the notes are spelled in D major, which sounds the same.",
                                   beyond + "the key signature of D major, which sounds the same, is written instead." };
    auto expected = told;
    expected.addArray (told);
    EXPECT_EQ (hostMessages(), expected) << hostMessages().joinIntoString ("\n");
}

// The user's steps on a passage shorter than the key's reach: bars 1 to 4 of the E flat demo go
// to G major, their chord symbols with them, and bar 5 reads in E flat again.
TEST_F (VarnetEndToEnd, SetSignatureThenTransposeMovesThePassagesChordSymbolsAndPutsTheOldKeyBackAfterIt)
{
    openWithPassage (1, 4);
    openFromMenu();
    ov::test::dragKnob (panel(), { towards (1) });
    ASSERT_EQ (state ("selectedKey"), "G_Major");
    click (body().getSetSignatureButton());
    ASSERT_TRUE (ov::test::runUntil ([this] { return state ("sourceKey") == "G_Major"; })) << hostMessages().joinIntoString ("\n");
    click (body().getTransposeButton());
    const juce::StringArray moved { "1:G", "2:Em7", "3:Am7", "4:D7", "5:Eb/G", "6:Abmaj7", "7:Fm7", "8:Bb7sus4" };
    EXPECT_TRUE (ov::test::runUntil ([&] { return chordSymbols() == moved; })) << chordSymbols().joinIntoString (", ");

    EXPECT_EQ (systemKeys(), juce::StringArray ("1:1 major", "5:-3 major", "9:1 major")) << systemKeys().joinIntoString (", ");
    EXPECT_TRUE (hostMessages().isEmpty()) << hostMessages().joinIntoString ("\n");
}

// A passage across the score's own key change, bars 5 to 12 of the demo (E flat, G major from bar
// 9), to F: the change at bar 9 moves with its notes to A major, and bar 13 reads in G again.
TEST_F (VarnetEndToEnd, AKeyChangeInsideThePassageMovesWithItsNotes)
{
    openWithPassage (5, 12);
    openFromMenu();
    ov::test::dragKnob (panel(), { towards (14) });
    ASSERT_EQ (state ("selectedKey"), "F_Major");
    click (body().getSetSignatureButton());
    ASSERT_TRUE (ov::test::runUntil ([this] { return state ("sourceKey") == "F_Major"; })) << hostMessages().joinIntoString ("\n");
    click (body().getTransposeButton());
    auto moved = original;
    for (auto& n : moved)
        if (n.bar >= 5 && n.bar <= 12)
        {
            n.pitch += 2;
            n.diatonic += 1;
        }
    ASSERT_TRUE (ov::test::runUntil ([&] { return notes (host.dumpScore()) == moved; }, notesAgainst (moved)));
    EXPECT_EQ (systemKeys(), juce::StringArray ("1:-3 major", "5:-1 major", "9:3 major", "13:1 major")) << systemKeys().joinIntoString (", ");
    EXPECT_EQ (chordSymbols(), juce::StringArray ("1:Eb", "2:Cm7", "3:Fm7", "4:Bb7", "5:F/A", "6:Bbmaj7", "7:Gm7", "8:C7sus4"))
        << chordSymbols().joinIntoString (", ");
    EXPECT_TRUE (hostMessages().isEmpty()) << hostMessages().joinIntoString ("\n");
}

// C minor to G flat minor, which has no signature: the notes are spelled in F sharp minor, the
// signature written is F sharp minor's, and the user is told both times.
TEST_F (VarnetEndToEnd, AKnobKeyBeyondSevenFlatsIsSpelledAndSignedAsItsEnharmonic)
{
    auto score = juce::JSON::parse (demoScore());
    for (auto& o : ov::test::elementsOf (score["system"]))
        if (o["type"].toString() == "KeySignature" && (int) o["bar"] == 1)
            o.getDynamicObject()->setProperty ("major", false);
    openScoreJson (juce::JSON::toString (score));
    openFromMenu();
    ASSERT_EQ (state ("sourceKey"), "C_Minor");
    ov::test::dragKnob (panel(), { towards (9) });
    ASSERT_EQ (state ("selectedKey"), "Gb_Minor");
    click (body().getTransposeButton());
    // Up an augmented fourth, C to F sharp.
    ASSERT_TRUE (ov::test::runUntil ([this] { return notes (host.dumpScore()) == originalMovedBy (6, 3); }, notesAgainst (originalMovedBy (6, 3))));
    click (body().getSetSignatureButton());
    ASSERT_TRUE (ov::test::runUntil ([this] { return state ("sourceKey") == "F#_Minor"; })) << state ("sourceKey");
    EXPECT_EQ (keysAtStart(), juce::StringArray ("3 minor"));
    const juce::String beyond = "Gb minor would need 9 flats, more than a key signature holds: ";
    EXPECT_EQ (hostMessages(), juce::StringArray (beyond + "the notes are spelled in F# minor, which sounds the same.",
                                                  beyond + "the key signature of F# minor, which sounds the same, is written instead."));
}

TEST_F (VarnetEndToEnd, TheMenuWithoutAPassageSaysWhatToSelectAndOpensNothing)
{
    openWithoutPassage();
    const auto run = host.clickMenu ("Varnet 2025.6");
    ASSERT_TRUE (run.ok()) << run.message;
    EXPECT_EQ (hostMessages(), juce::StringArray (noPassageMessage));
    kit->processHostOutbox();
    EXPECT_EQ (varnet().getGadget(), nullptr);
}

TEST_F (VarnetEndToEnd, PlayStartsAtThePassageAndASecondPressStops)
{
    openFromMenu();
    host.setPlaybackLine (12, 256);
    click (body().getPlayButton());
    ASSERT_TRUE (ov::test::runUntil ([this] { return host.isPlaying(); }));
    EXPECT_EQ (host.playbackLine(), std::make_pair (1, 0));
    click (body().getPlayButton());
    EXPECT_TRUE (ov::test::runUntil ([this] { return ! host.isPlaying(); }));
}

TEST_F (VarnetEndToEnd, ASelectionThatIsNotAPassageGetsFalseAndNothingChanges)
{
    openFromMenu();
    openWithoutPassage();

    const juce::var payload = vrnt::VrnActionApply::makePayload (vrnt::VrnActionApply::InsertSignature, vrnt::VrnState (varnet().getState()));
    const auto direct = host.callMethod ("OV_Varnet", "Apply", juce::Array<juce::var> { payload });
    ASSERT_TRUE (direct.ok()) << direct.message;
    EXPECT_EQ (direct.value, juce::var (false));
    EXPECT_EQ (hostMessages(), juce::StringArray (noPassageMessage));
}

TEST_F (VarnetEndToEnd, PressingTransposeOrSetSignatureWithoutAPassageSaysWhatToSelectAndChangesNothing)
{
    openFromMenu();
    openWithoutPassage();
    const auto before = host.dumpScore();
    ov::test::dragKnob (panel(), { towards (2) });
    click (body().getTransposeButton());
    click (body().getSetSignatureButton());
    EXPECT_TRUE (ov::test::runUntil ([this] { return hostMessages().size() == 2; })) << hostMessages().joinIntoString ("\n");
    EXPECT_EQ (hostMessages(), juce::StringArray (noPassageMessage, noPassageMessage));
    EXPECT_EQ (juce::JSON::toString (host.dumpScore()), juce::JSON::toString (before));
    EXPECT_EQ (state ("sourceKey"), "Eb_Major");
}

namespace
{
class VarnetPlugin : public VarnetEndToEnd
{
protected:
    /** The demo score with another key at its start. */
    void openInKey (int sharps, bool major = true)
    {
        auto score = juce::JSON::parse (demoScore());
        for (auto& o : ov::test::elementsOf (score["system"]))
            if (o["type"].toString() == "KeySignature" && (int) o["bar"] == 1)
            {
                o.getDynamicObject()->setProperty ("sharps", sharps);
                o.getDynamicObject()->setProperty ("major", major);
            }
        openScoreJson (juce::JSON::toString (score));
    }

    hostsim::RunResult apply (const std::vector<std::pair<const char*, const char*>>& values)
    {
        auto* payload = new juce::DynamicObject();
        for (const auto* key : { "subAction", "trWrittenSig", "autoPlay", "mode", "destKeyName", "destKeyType", "itvType", "itvDegree" })
            payload->setProperty (key, "");
        for (auto [key, value] : values)
            payload->setProperty (key, value);
        return host.callMethod ("OV_Varnet", "Apply", juce::Array<juce::var> { juce::var (payload) });
    }
};
} // namespace

TEST_F (VarnetPlugin, SignaturesByIntervalAreSpelledFromTheSourceKey)
{
    const struct
    {
        int sourceSharps;
        const char* type;
        const char* degree;
        const char* expected;
    } cases[] {
        { -3, "5", "2", "G" },   // E flat up a major third
        { 0, "4", "4", "Gb" },   // C up a diminished fifth
        { 3, "5", "2", "C#" },   // A up a major third crosses the octave and keeps the sharp
        { -3, "4", "-2", "C" },  // E flat down a minor third
    };
    for (const auto& c : cases)
    {
        openInKey (c.sourceSharps);
        const auto run = apply ({ { "subAction", "InsertSignature" }, { "mode", "I" }, { "itvType", c.type }, { "itvDegree", c.degree } });
        ASSERT_TRUE (run.ok()) << run.message;
        EXPECT_EQ (run.value["srcKeyName"].toString(), c.expected) << c.sourceSharps << " by " << c.degree;
        EXPECT_EQ (run.value["srcKeyIsMajor"], juce::var (true));
    }
}

// A key beyond seven sharps or flats gets the signature of its enharmonic key, which sounds the
// same; the reply names the key written, and the user hears which.
TEST_F (VarnetPlugin, AKeyWithoutASignatureOfItsOwnGetsItsEnharmonicSignature)
{
    const struct
    {
        const char* name;
        int sourceSharps;
        bool sourceMajor;
        std::vector<std::pair<const char*, const char*>> args;
        const char* written;
        const char* reply;
        const char* needs;
    } cases[] {
        { "E major up a major third: G sharp major", 4, true, { { "mode", "I" }, { "itvType", "5" }, { "itvDegree", "2" } }, "-4 major", "Ab",
          "G# major would need 8 sharps" },
        { "D flat minor from the knob", -3, true, { { "mode", "K" }, { "destKeyName", "Db" }, { "destKeyType", "Minor" } }, "4 minor", "C#",
          "Db minor would need 8 flats" },
        { "F sharp minor up an augmented fourth: B sharp minor", 3, false,
          { { "mode", "I" }, { "itvType", "6" }, { "itvDegree", "3" } }, "-3 minor", "C", "B# minor would need 9 sharps" },
        { "C sharp major up a major second: D sharp major", 7, true, { { "mode", "I" }, { "itvType", "5" }, { "itvDegree", "1" } }, "-3 major", "Eb",
          "D# major would need 9 sharps" },
        { "E flat down a diminished unison, as the kit sends it: E double flat", -3, true,
          { { "mode", "I" }, { "itvType", "4" }, { "itvDegree", "0" } }, "2 major", "D", "Ebb major would need 10 flats" },
        { "G sharp major from the key mode", 0, true, { { "mode", "K" }, { "destKeyName", "G#" }, { "destKeyType", "Major" } }, "-4 major", "Ab",
          "G# major would need 8 sharps" },
    };
    for (const auto& c : cases)
    {
        openInKey (c.sourceSharps, c.sourceMajor);
        auto args = c.args;
        args.push_back ({ "subAction", "InsertSignature" });
        const auto run = apply (args);
        ASSERT_TRUE (run.ok()) << c.name << ": " << run.message;
        EXPECT_EQ (keysAtStart().joinIntoString (", "), c.written) << c.name;
        EXPECT_EQ (run.value["srcKeyName"].toString(), c.reply) << c.name;
        EXPECT_EQ (hostMessages().strings.getLast(), juce::String (c.needs) + ", more than a key signature holds: the key signature of "
                                                         + c.reply + (juce::String (c.written).endsWith ("major") ? " major" : " minor") + ", which sounds the same, is written instead.")
            << c.name;
    }
}

TEST_F (VarnetPlugin, WhatCannotBeWrittenOrMovedIsSaidAndChangesNothing)
{
    const struct
    {
        std::vector<std::pair<const char*, const char*>> args;
        const char* message;
    } cases[] {
        { { { "subAction", "InsertSignature" }, { "mode", "K" }, { "destKeyName", "H" }, { "destKeyType", "Major" } },
          "There is no key signature for H major." },
        { { { "subAction", "InsertSignature" }, { "mode", "I" } }, "Please choose an interval on the knob first." },
        { { { "subAction", "TransposeMusic" }, { "mode", "I" } }, "Please choose an interval on the knob first." },
    };
    for (const auto& c : cases)
    {
        openInKey (-3);
        const auto before = juce::JSON::toString (host.dumpScore());
        const auto messagesBefore = hostMessages().size();
        const auto run = apply (c.args);
        ASSERT_TRUE (run.ok()) << run.message;
        EXPECT_EQ (hostMessages().size(), messagesBefore + 1) << c.message;
        EXPECT_EQ (hostMessages()[messagesBefore], c.message);
        EXPECT_EQ (juce::JSON::toString (host.dumpScore()), before) << c.message;
    }
}

TEST_F (VarnetPlugin, AnEmptyDestinationKeyShowsTheErrorAndMovesNothing)
{
    const auto before = notes (host.dumpScore());
    const auto run = apply ({ { "subAction", "TransposeMusic" }, { "mode", "K" }, { "destKeyType", "Major" } });
    ASSERT_TRUE (run.ok()) << run.message;
    EXPECT_EQ (run.value["srcKeyName"].toString(), "Eb");
    EXPECT_EQ (hostMessages(), juce::StringArray ("Error: destKey not found"));
    EXPECT_TRUE (notes (host.dumpScore()) == before);
}

TEST_F (VarnetPlugin, IntervalTranspositionsAddUpAndAPerfectUnisonMovesNothingAndSaysSo)
{
    const auto up = apply ({ { "subAction", "TransposeMusic" }, { "mode", "I" }, { "itvType", "5" }, { "itvDegree", "1" } });
    ASSERT_TRUE (up.ok()) << up.message;
    const auto zero = apply ({ { "subAction", "TransposeMusic" }, { "mode", "I" }, { "itvType", "5" }, { "itvDegree", "0" } });
    ASSERT_TRUE (zero.ok()) << zero.message;
    EXPECT_EQ (hostMessages(), juce::StringArray ("A perfect unison moves no note: choose another interval on the knob."));
    EXPECT_TRUE (notes (host.dumpScore()) == originalMovedBy (2, 1)) << firstDifference (notes (host.dumpScore()), originalMovedBy (2, 1));
    const auto again = apply ({ { "subAction", "TransposeMusic" }, { "mode", "I" }, { "itvType", "4" }, { "itvDegree", "-2" } });
    ASSERT_TRUE (again.ok()) << again.message;
    EXPECT_TRUE (notes (host.dumpScore()) == originalMovedBy (-1, -1)) << firstDifference (notes (host.dumpScore()), originalMovedBy (-1, -1));
}

// The chord symbols of the passage (bars 1 to 5 of the cello) move with its notes, root and bass
// spelled in the new key and the suffix kept; those after it stay. Each request of the key mode
// starts from the names as recorded, as the notes do.
TEST_F (VarnetPlugin, ChordSymbolsOfThePassageMoveWithItsNotesAndThoseOutsideStay)
{
    const juce::StringArray outside { "6:Abmaj7", "7:Fm7", "8:Bb7sus4" };
    const std::vector<std::pair<const char*, const char*>> toG { { "subAction", "TransposeMusic" }, { "mode", "K" }, { "destKeyName", "G" }, { "destKeyType", "Major" } };
    const struct
    {
        const char* name;
        std::vector<std::vector<std::pair<const char*, const char*>>> requests;
        juce::StringArray passage;
    } cases[] {
        { "to G", { toG }, { "1:G", "2:Em7", "3:Am7", "4:D7", "5:G/B" } },
        { "to D, then to F", { { { "subAction", "TransposeMusic" }, { "mode", "K" }, { "destKeyName", "D" }, { "destKeyType", "Major" } },
                               { { "subAction", "TransposeMusic" }, { "mode", "K" }, { "destKeyName", "F" }, { "destKeyType", "Major" } } },
          { "1:F", "2:Dm7", "3:Gm7", "4:C7", "5:F/A" } },
        { "to G, then back to E flat", { toG, { { "subAction", "TransposeMusic" }, { "mode", "K" }, { "destKeyName", "Eb" }, { "destKeyType", "Major" } } },
          { "1:Eb", "2:Cm7", "3:Fm7", "4:Bb7", "5:Eb/G" } },
        { "down a minor third", { { { "subAction", "TransposeMusic" }, { "mode", "I" }, { "itvType", "4" }, { "itvDegree", "-2" } } },
          { "1:C", "2:Am7", "3:Dm7", "4:G7", "5:C/E" } },
        { "up an augmented unison", { { { "subAction", "TransposeMusic" }, { "mode", "I" }, { "itvType", "6" }, { "itvDegree", "0" } } },
          { "1:E", "2:C#m7", "3:F#m7", "4:B7", "5:E/G#" } },
    };
    for (const auto& c : cases)
    {
        openWithPassage (1, 5);
        for (const auto& request : c.requests)
        {
            const auto run = apply (request);
            ASSERT_TRUE (run.ok()) << c.name << ": " << run.message;
        }
        auto expected = c.passage;
        expected.addArray (outside);
        EXPECT_EQ (chordSymbols(), expected) << c.name << ": " << chordSymbols().joinIntoString (", ");
    }
    EXPECT_TRUE (hostMessages().isEmpty()) << hostMessages().joinIntoString ("\n");
}

// A chord symbol whose name the host does not take back stays as it was, and the user hears in
// which bar; the others move.
TEST_F (VarnetPlugin, AChordSymbolTheHostWillNotRewriteIsNamedByItsBar)
{
    auto score = juce::JSON::parse (demoScore());
    for (auto& o : ov::test::elementsOf (score["staves"][2]["objects"]))
        if (o["type"].toString() == "GuitarFrame" && (int) o["bar"] == 2)
        {
            auto* chord = o.getDynamicObject();
            chord->setProperty ("name", "Cm7(add13)");
            chord->setProperty ("chromaticRoot", 60);
            chord->setProperty ("diatonicRoot", 35);
            chord->setProperty ("chromaticBass", 60);
            chord->setProperty ("diatonicBass", 35);
            chord->setProperty ("suffixes", juce::Array<juce::var> { "m", "7", "add13" });
            chord->setProperty ("pitches", juce::Array<juce::var> { 60, 63, 67, 70, 81 });
        }
    score["selection"].getDynamicObject()->setProperty ("lastBar", 4);
    openScoreJson (juce::JSON::toString (score));

    const auto run = apply ({ { "subAction", "TransposeMusic" }, { "mode", "K" }, { "destKeyName", "G" }, { "destKeyType", "Major" } });
    ASSERT_TRUE (run.ok()) << run.message;
    EXPECT_EQ (chordSymbols(), juce::StringArray ("1:G", "2:Cm7(add13)", "3:Am7", "4:D7", "5:Eb/G", "6:Abmaj7", "7:Fm7", "8:Bb7sus4"))
        << chordSymbols().joinIntoString (", ");
    EXPECT_EQ (hostMessages(), juce::StringArray ("Sibelius could not rewrite the chord symbols in bar 2: they keep their old names. Change them by hand."));
}

// A passage that starts and ends inside a bar (the viola's bars 2 to 4, from and to the bar's
// middle) moves the chord symbols it covers and none before or after it.
TEST_F (VarnetPlugin, ChordSymbolsBeforeAndAfterAPassageInsideItsBarsStay)
{
    auto score = juce::JSON::parse (demoScore());
    for (auto [bar, position, name] : { std::tuple { 2, 0, "Cm7" }, { 2, 512, "G7" }, { 3, 0, "Fm7" }, { 4, 0, "Bb7" }, { 4, 512, "F7" } })
    {
        auto* chord = new juce::DynamicObject();
        chord->setProperty ("bar", bar);
        chord->setProperty ("type", "GuitarFrame");
        chord->setProperty ("position", position);
        chord->setProperty ("name", name);
        score["staves"][1]["objects"].getArray()->add (juce::var (chord));
    }
    score.getDynamicObject()->setProperty ("selection",
                                           juce::JSON::parse (R"({"staves": [2], "firstBar": 2, "lastBar": 4, "startPos": 512, "endPos": 512})"));
    openScoreJson (juce::JSON::toString (score));

    const auto run = apply ({ { "subAction", "TransposeMusic" }, { "mode", "K" }, { "destKeyName", "G" }, { "destKeyType", "Major" } });
    ASSERT_TRUE (run.ok()) << run.message;
    EXPECT_EQ (chordSymbols (2), juce::StringArray ("2:Cm7", "2:B7", "3:Am7", "4:D7", "4:F7")) << chordSymbols (2).joinIntoString (", ");
    EXPECT_TRUE (hostMessages().isEmpty()) << hostMessages().joinIntoString ("\n");
}

// A passage of chord symbols over rests has nothing else to move: the symbols move, and the user
// is not told that nothing changed.
TEST_F (VarnetPlugin, APassageOfChordSymbolsOnlyMovesThemWithoutAWord)
{
    auto score = juce::JSON::parse (demoScore());
    score["staves"][2]["objects"].getArray()->removeIf ([] (const juce::var& o) { return o["type"].toString() == "NoteRest"; });
    score.getDynamicObject()->setProperty ("selection", juce::JSON::parse (R"({"staves": [3], "firstBar": 1, "lastBar": 2, "startPos": 0, "endPos": -1})"));
    openScoreJson (juce::JSON::toString (score));

    const auto run = apply ({ { "subAction", "TransposeMusic" }, { "mode", "K" }, { "destKeyName", "G" }, { "destKeyType", "Major" } });
    ASSERT_TRUE (run.ok()) << run.message;
    EXPECT_EQ (chordSymbols().joinIntoString (", "), "1:G, 2:Em7, 3:Fm7, 4:Bb7, 5:Eb/G, 6:Abmaj7, 7:Fm7, 8:Bb7sus4");
    EXPECT_TRUE (hostMessages().isEmpty()) << hostMessages().joinIntoString ("\n");
}

// A new signature covers the passage only: the key in force after it is written at the bar after
// it, unless the passage runs up to the score's next signature or to its end.
TEST_F (VarnetPlugin, TheKeyAfterThePassageIsPutBackAtTheBarAfterIt)
{
    const struct
    {
        const char* name;
        int firstBar, lastBar;
        std::vector<std::vector<std::pair<const char*, const char*>>> requests;
        juce::StringArray keys;
    } cases[] {
        { "bars 1-4 to G", 1, 4, { { { "mode", "K" }, { "destKeyName", "G" }, { "destKeyType", "Major" } } }, { "1:1 major", "5:-3 major", "9:1 major" } },
        { "bars 2-3 up a major second", 2, 3, { { { "mode", "I" }, { "itvType", "5" }, { "itvDegree", "1" } } },
          { "1:-3 major", "2:-1 major", "4:-3 major", "9:1 major" } },
        { "bars 1-4 to G, then to D", 1, 4,
          { { { "mode", "K" }, { "destKeyName", "G" }, { "destKeyType", "Major" } }, { { "mode", "K" }, { "destKeyName", "D" }, { "destKeyType", "Major" } } },
          { "1:2 major", "5:-3 major", "9:1 major" } },
        { "bars 1-8, up to the next signature", 1, 8, { { { "mode", "K" }, { "destKeyName", "D" }, { "destKeyType", "Major" } } }, { "1:2 major", "9:1 major" } },
        { "bars 5-8 to the key of bar 9", 5, 8, { { { "mode", "K" }, { "destKeyName", "G" }, { "destKeyType", "Major" } } }, { "1:-3 major", "5:1 major", "9:1 major" } },
        { "bars 10-18, to the end", 10, 18, { { { "mode", "K" }, { "destKeyName", "A" }, { "destKeyType", "Major" } } }, { "1:-3 major", "9:1 major", "10:3 major" } },
        // A key change inside the passage moves with its notes; the one after it comes back.
        { "bars 5-12, across the change at 9, to F", 5, 12, { { { "mode", "K" }, { "destKeyName", "F" }, { "destKeyType", "Major" } } },
          { "1:-3 major", "5:-1 major", "9:3 major", "13:1 major" } },
        { "bars 5-12 up a minor third", 5, 12, { { { "mode", "I" }, { "itvType", "4" }, { "itvDegree", "2" } } },
          { "1:-3 major", "5:-6 major", "9:-2 major", "13:1 major" } },
        { "bars 1-12 to C minor, then to A minor", 1, 12,
          { { { "mode", "K" }, { "destKeyName", "C" }, { "destKeyType", "Minor" } }, { { "mode", "K" }, { "destKeyName", "A" }, { "destKeyType", "Minor" } } },
          { "1:0 minor", "9:4 major", "13:1 major" } },
        { "bars 1-9 to E, its G major change to G sharp written as A flat", 1, 9, { { { "mode", "K" }, { "destKeyName", "E" }, { "destKeyType", "Major" } } },
          { "1:4 major", "9:-4 major", "10:1 major" } },
    };
    for (const auto& c : cases)
    {
        openWithPassage (c.firstBar, c.lastBar);
        for (auto request : c.requests)
        {
            request.push_back ({ "subAction", "InsertSignature" });
            const auto run = apply (request);
            ASSERT_TRUE (run.ok()) << c.name << ": " << run.message;
        }
        EXPECT_EQ (systemKeys(), c.keys) << c.name << ": " << systemKeys().joinIntoString (", ");
    }
    EXPECT_TRUE (hostMessages().isEmpty()) << hostMessages().joinIntoString ("\n");
}

// A passage on some staves only: the new key, the key put back after it and a key change inside it
// are written on those staves alone; the other staves keep their notes and the key they are in.
TEST_F (VarnetPlugin, APassageOnSomeStavesChangesTheKeyOfThoseStavesOnly)
{
    auto score = juce::JSON::parse (demoScore());
    auto* selection = score["selection"].getDynamicObject();
    selection->setProperty ("staves", juce::Array<juce::var> { 2, 3 });
    selection->setProperty ("firstBar", 5);
    selection->setProperty ("lastBar", 12);
    openScoreJson (juce::JSON::toString (score));
    ASSERT_TRUE (apply ({ { "subAction", "InsertSignature" }, { "mode", "K" }, { "destKeyName", "F" }, { "destKeyType", "Major" } }).ok());
    ASSERT_TRUE (apply ({ { "subAction", "TransposeMusic" }, { "mode", "K" }, { "destKeyName", "F" }, { "destKeyType", "Major" } }).ok());
    const auto staffKeys = [this] (int staff)
    {
        juce::StringArray keys;
        for (int bar = 1; bar <= 18; ++bar)
            for (const auto& k : objectsOf (staff, bar, "KeySignature"))
                keys.add (juce::String (bar) + ":" + k["sharps"].toString());
        return keys.joinIntoString (" ");
    };
    EXPECT_EQ (systemKeys(), juce::StringArray ("1:-3 major", "9:1 major")) << systemKeys().joinIntoString (", ");
    EXPECT_EQ (staffKeys (1) + " | " + staffKeys (2) + " | " + staffKeys (3), " | 5:-1 9:3 13:1 | 5:-1 9:3 13:1");
    auto moved = original;
    for (auto& n : moved)
        if (n.staff > 1 && n.bar >= 5 && n.bar <= 12)
        {
            n.pitch += 2;
            n.diatonic += 1;
        }
    EXPECT_EQ (notes (host.dumpScore()), moved) << firstDifference (notes (host.dumpScore()), moved);
    EXPECT_TRUE (hostMessages().isEmpty()) << hostMessages().joinIntoString ("\n");
}

namespace
{
constexpr const char* knobTonics[] = { "C", "G", "D", "A", "E", "B", "F#", "C#", "Cb", "Gb", "Db", "Ab", "Eb", "Bb", "F" };

struct SpelledName
{
    int step, alteration;
};

SpelledName readName (const juce::String& name)
{
    return { juce::String ("CDEFGAB").indexOfChar (name[0]), name.containsChar ('#') ? 1 : name.containsChar ('b') ? -1 : 0 };
}

/** Sharps of a key's signature (flats negative), as the circle of fifths places its tonic. */
int sharpsOf (const juce::String& tonic, bool major)
{
    static constexpr int fifths[] = { 0, 2, 4, -1, 1, 3, 5 };
    const auto n = readName (tonic);
    return fifths[n.step] + 7 * n.alteration - (major ? 0 : 3);
}

int naturalPitch (int diatonic) { return 12 * (diatonic / 7) + std::array { 0, 2, 4, 5, 7, 9, 11 }[(size_t) (diatonic % 7)]; }

class VarnetKeys : public VarnetPlugin
{
protected:
    /** A score in the key of `tonic` whose only notes (staff 1, bar 1) are its triad spelled in
        that key from octave 4 (and `octavesUp` more), one note at a time and then as a chord. */
    void openTriadIn (const juce::String& tonic, bool major, int octavesUp = 0)
    {
        openScoreJson (triadScore (tonic, major, octavesUp));
        original = notes (host.dumpScore());
    }

    juce::String triadScore (const juce::String& tonic, bool major, int octavesUp = 0) const
    {
        auto score = juce::JSON::parse (demoScore());
        for (auto& o : *score["system"].getArray())
            if (o["type"].toString() == "KeySignature" && (int) o["bar"] == 1)
            {
                o.getDynamicObject()->setProperty ("sharps", sharpsOf (tonic, major));
                o.getDynamicObject()->setProperty ("major", major);
            }
        for (auto& staff : *score["staves"].getArray())
        {
            auto* objects = staff["objects"].getArray();
            objects->removeIf ([] (const juce::var& o) { return o["type"].toString() == "NoteRest"; });
        }
        const auto n = readName (tonic);
        const int diatonic = 35 + 7 * octavesUp + n.step, pitch = naturalPitch (diatonic) + n.alteration;
        const std::vector<std::pair<int, int>> triad { { pitch, diatonic }, { pitch + (major ? 4 : 3), diatonic + 2 }, { pitch + 7, diatonic + 4 } };
        juce::Array<juce::var> chord;
        for (int i = 0; i < (int) triad.size(); ++i)
        {
            auto* note = new juce::DynamicObject();
            note->setProperty ("pitch", triad[(size_t) i].first);
            note->setProperty ("diatonicPitch", triad[(size_t) i].second);
            chord.add (juce::var (note));
            auto* single = new juce::DynamicObject();
            single->setProperty ("bar", 1);
            single->setProperty ("type", "NoteRest");
            single->setProperty ("position", 256 * i);
            single->setProperty ("duration", 256);
            single->setProperty ("notes", juce::Array<juce::var> { juce::var (note->clone().get()) });
            score["staves"][0]["objects"].getArray()->add (juce::var (single));
        }
        auto* together = new juce::DynamicObject();
        together->setProperty ("bar", 1);
        together->setProperty ("type", "NoteRest");
        together->setProperty ("position", 768);
        together->setProperty ("duration", 256);
        together->setProperty ("notes", chord);
        score["staves"][0]["objects"].getArray()->add (juce::var (together));
        return juce::JSON::toString (score);
    }

    hostsim::RunResult transposeTo (const juce::String& tonic, bool major)
    {
        return apply ({ { "subAction", "TransposeMusic" }, { "mode", "K" }, { "destKeyName", tonic.toRawUTF8() },
                        { "destKeyType", major ? "Major" : "Minor" } });
    }
};
} // namespace

// Enharmonic keys sound the same: the notes keep their pitches and take the other spelling, or,
// where the other key has no signature, nothing changes and the user hears why.
TEST_F (VarnetKeys, BetweenEnharmonicKeysOnlyTheSpellingChangesOrTheUserHearsWhyNot)
{
    const struct
    {
        const char* from;
        const char* to;
        bool major;
        int steps;
        const char* refusal;
    } cases[] {
        { "F#", "Gb", true, 1, nullptr },
        { "Gb", "F#", true, -1, nullptr },
        { "C#", "Db", true, 1, nullptr },
        { "Db", "C#", true, -1, nullptr },
        { "B", "Cb", true, 1, nullptr },
        { "Cb", "B", true, -1, nullptr },
        { "F#", "Gb", false, 0, "Gb minor would need 9 flats, more than a key signature holds: the notes stay in F# minor, which sounds the same." },
        { "C#", "Db", false, 0, "Db minor would need 8 flats, more than a key signature holds: the notes stay in C# minor, which sounds the same." },
        { "B", "Cb", false, 0, "Cb minor would need 10 flats, more than a key signature holds: the notes stay in B minor, which sounds the same." },
    };
    for (const auto& c : cases)
    {
        const auto label = juce::String (c.from) + " to " + c.to + (c.major ? " major" : " minor");
        openTriadIn (c.from, c.major);
        const auto messagesBefore = hostMessages().size();
        const auto run = transposeTo (c.to, c.major);
        ASSERT_TRUE (run.ok()) << label << ": " << run.message;
        auto expected = original;
        for (auto& n : expected)
            n.diatonic += c.steps;
        EXPECT_EQ (notes (host.dumpScore()), expected) << label << ": " << firstDifference (notes (host.dumpScore()), expected);
        const auto said = hostMessages();
        EXPECT_EQ (said.size(), messagesBefore + (c.refusal != nullptr ? 1 : 0)) << label << ": " << said.joinIntoString ("\n");
        if (c.refusal != nullptr)
            EXPECT_EQ (said[messagesBefore], c.refusal) << label;
        EXPECT_EQ (run.value["srcKeyName"].toString(), c.from) << label;
    }
}

// Every pair of keys on the knob moves the notes up to the destination's tonic, spelled on its
// letter: the source's tonic becomes the destination's at the next pitch up (or the same). Each
// transposition starts from the recorded notes; back to the source key they are put back, and
// only where they already stand is the user told that nothing changes.
TEST_F (VarnetKeys, EveryKeyOnTheKnobMovesTheNotesUpToItsTonicSpelledOnItsLetter)
{
    for (const auto* from : knobTonics)
    {
        openTriadIn (from, true);
        const auto source = readName (from);
        const int sourcePitch = naturalPitch (35 + source.step) + source.alteration;
        for (const auto* to : knobTonics)
        {
            const auto label = juce::String (from) + " to " + to;
            const bool alreadyThere = juce::String (from) == to && notes (host.dumpScore()) == original;
            const auto messagesBefore = hostMessages().size();
            const auto run = transposeTo (to, true);
            ASSERT_TRUE (run.ok()) << label << ": " << run.message;
            const auto dest = readName (to);
            int semitones = (naturalPitch (35 + dest.step) + dest.alteration - sourcePitch + 24) % 12;
            int diatonic = 35 + dest.step;
            while (naturalPitch (diatonic) + dest.alteration < sourcePitch + semitones)
                diatonic += 7;
            while (naturalPitch (diatonic) + dest.alteration > sourcePitch + semitones)
                diatonic -= 7;
            const auto expected = [&]
            {
                auto moved = original;
                for (auto& n : moved)
                {
                    n.pitch += semitones;
                    n.diatonic += diatonic - (35 + source.step);
                }
                return moved;
            }();
            EXPECT_EQ (notes (host.dumpScore()), expected) << label << ": " << firstDifference (notes (host.dumpScore()), expected);
            const juce::StringArray said (hostMessages().begin() + messagesBefore, hostMessages().size() - messagesBefore);
            if (alreadyThere)
                EXPECT_EQ (said, juce::StringArray (juce::String ("The notes are already in ") + to + " major: choose another key on the knob."))
                    << label << ": " << said.joinIntoString ("\n");
            else
                EXPECT_TRUE (said.isEmpty()) << label << ": " << said.joinIntoString ("\n");
        }
    }
}

TEST_F (VarnetKeys, NotesTheHostCannotMoveAreCountedAndTheUserTold)
{
    // C major's triad five octaves up: C9 E9 G9 (MIDI 120, 124, 127), one at a time and as a chord.
    openTriadIn ("C", true, 5);
    const auto run = apply ({ { "subAction", "TransposeMusic" }, { "mode", "I" }, { "itvType", "5" }, { "itvDegree", "2" } });
    ASSERT_TRUE (run.ok()) << run.message;
    // A chord moves whole or not at all: only the single C9 reaches E9.
    auto expected = original;
    for (auto& n : expected)
        if (n.pitch == 120)
        {
            n.pitch += 4;
            n.diatonic += 2;
            break;
        }
    const auto byPitch = [] (std::vector<ScoreNote> list)
    {
        std::sort (list.begin(), list.end(), [] (const ScoreNote& a, const ScoreNote& b)
                   { return std::tie (a.staff, a.bar, a.pitch, a.diatonic) < std::tie (b.staff, b.bar, b.pitch, b.diatonic); });
        return list;
    };
    EXPECT_EQ (byPitch (notes (host.dumpScore())), byPitch (expected)) << firstDifference (byPitch (notes (host.dumpScore())), byPitch (expected));
    EXPECT_EQ (hostMessages(), juce::StringArray ("5 notes would leave the keyboard and stayed where they were."));
}

// "Set Signature" changes no note, so a "Transpose" to the same key after it still moves the
// notes from the key they are written in; a "Transpose" that would change nothing says so.
TEST_F (VarnetKeys, TransposeAfterSetSignatureMovesFromTheKeyTheNotesAreIn)
{
    openTriadIn ("Eb", true);
    const auto nothing = transposeTo ("Eb", true);
    ASSERT_TRUE (nothing.ok()) << nothing.message;
    EXPECT_EQ (hostMessages(), juce::StringArray ("The notes are already in Eb major: choose another key on the knob."));
    EXPECT_EQ (notes (host.dumpScore()), original);

    const auto signature = apply ({ { "subAction", "InsertSignature" }, { "mode", "K" }, { "destKeyName", "G" }, { "destKeyType", "Major" } });
    ASSERT_TRUE (signature.ok()) << signature.message;
    EXPECT_EQ (signature.value["srcKeyName"].toString(), "G");
    const auto moved = transposeTo ("G", true);
    ASSERT_TRUE (moved.ok()) << moved.message;
    auto expected = original;
    for (auto& n : expected)
    {
        n.pitch += 4;
        n.diatonic += 2;
    }
    EXPECT_EQ (notes (host.dumpScore()), expected) << firstDifference (notes (host.dumpScore()), expected);
    EXPECT_EQ (keysAtStart(), juce::StringArray ("1 major"));
    EXPECT_EQ (moved.value["srcKeyName"].toString(), "G");
    EXPECT_EQ (hostMessages().size(), 1) << hostMessages().joinIntoString ("\n");
}

namespace
{
/** A tonic as the plug-in spells it: a letter and any number of "#" or "b". */
SpelledName readTonic (const juce::String& name)
{
    return { juce::String ("CDEFGAB").indexOfChar (name[0]), name.substring (1).retainCharacters ("#").length() - name.substring (1).retainCharacters ("b").length() };
}

/** The key whose signature has the folded count of sharps, from seven flats to seven sharps. */
juce::String tonicWithSignature (int sharps, bool major)
{
    static constexpr const char* majors[] = { "Cb", "Gb", "Db", "Ab", "Eb", "Bb", "F", "C", "G", "D", "A", "E", "B", "F#", "C#" };
    static constexpr const char* minors[] = { "Ab", "Eb", "Bb", "F", "C", "G", "D", "A", "E", "B", "F#", "C#", "G#", "D#", "A#" };
    return (major ? majors : minors)[sharps + 7];
}

int fifthsOf (const juce::String& tonic, bool major)
{
    static constexpr int fifths[] = { 0, 2, 4, -1, 1, 3, 5 };
    const auto n = readTonic (tonic);
    return fifths[n.step] + 7 * n.alteration - (major ? 0 : 3);
}

int foldedFifths (int count)
{
    while (count > 7)
        count -= 12;
    while (count < -7)
        count += 12;
    return count;
}

/** One destination beyond seven sharps or flats, reached from a source key by the knob (key mode)
    or by an interval (degree and host code). */
struct BeyondCase
{
    juce::String source;
    bool sourceMajor;
    juce::String dest;
    bool destMajor;
    int semitones; // how far the notes move
    std::vector<std::pair<const char*, const char*>> args;
    juce::String label() const
    {
        juce::String text = source + (sourceMajor ? " major" : " minor") + " to " + dest + (destMajor ? " major" : " minor") + ":";
        for (const auto& [key, value] : args)
            text << " " << key << "=" << value;
        return text;
    }
};

std::vector<std::pair<juce::String, bool>> sourceKeys()
{
    // Every knob key that has a signature: a score can be in it.
    std::vector<std::pair<juce::String, bool>> keys;
    for (bool major : { true, false })
        for (const auto* tonic : knobTonics)
            if (std::abs (fifthsOf (tonic, major)) <= 7)
                keys.push_back ({ tonic, major });
    return keys;
}

std::vector<BeyondCase> keyModeCases()
{
    const std::pair<const char*, bool> beyond[] { { "Gb", false }, { "Db", false }, { "Cb", false }, { "D#", true }, { "G#", true }, { "A#", true } };
    std::vector<BeyondCase> cases;
    for (const auto& [source, sourceMajor] : sourceKeys())
        for (const auto& [dest, destMajor] : beyond)
        {
            // A destination of the other mode takes the notes to the key of their own mode under
            // its signature (the key table of tests/music/keys covers it).
            if (destMajor != sourceMajor)
                continue;
            const auto from = readTonic (source), to = readTonic (dest);
            const int semitones = ((naturalPitch (35 + to.step) + to.alteration) - (naturalPitch (35 + from.step) + from.alteration) + 24) % 12;
            cases.push_back ({ source, sourceMajor, dest, destMajor, semitones,
                               { { "mode", "K" }, { "destKeyName", dest }, { "destKeyType", destMajor ? "Major" : "Minor" } } });
        }
    return cases;
}

/** Every interval of the knob (numbers 1 to 7 up and down, each host code) that takes a source key
    beyond seven sharps or flats. */
std::vector<BeyondCase> intervalModeCases()
{
    static constexpr const char* codes[] { "4", "5", "6" };
    static constexpr const char* degreeTexts[] { "-6", "-5", "-4", "-3", "-2", "-1", "0", "1", "2", "3", "4", "5", "6" };
    std::vector<BeyondCase> cases;
    for (const auto& [source, major] : sourceKeys())
        for (int degree = -6; degree <= 6; ++degree)
            for (int quality = -1; quality <= 1; ++quality)
            {
                if (degree == 0 && quality == 0)
                    continue;
                const int size = std::abs (degree);
                const int semitones = (degree < 0 ? -1 : 1) * (naturalPitch (size) + quality);
                const auto from = readTonic (source);
                const int step = ((from.step + degree) % 7 + 7) % 7;
                int alteration = naturalPitch (35 + from.step) + from.alteration + semitones - naturalPitch (35 + step);
                alteration = ((alteration % 12) + 18) % 12 - 6;
                const auto dest = juce::String::charToString ("CDEFGAB"[step]) + juce::String::repeatedString (alteration > 0 ? "#" : "b", std::abs (alteration));
                if (std::abs (fifthsOf (dest, major)) <= 7)
                    continue;
                cases.push_back ({ source, major, dest, major, semitones,
                                   { { "mode", "I" }, { "itvType", codes[quality + 1] }, { "itvDegree", degreeTexts[degree + 6] } } });
            }
    return cases;
}
} // namespace

// A destination beyond seven sharps or flats, from every source key in both modes: "Transpose"
// spells the notes in the enharmonic key, "Set Signature" writes that key's signature, and the
// user is told each time which key is used instead.
TEST_F (VarnetKeys, BeyondSevenAccidentalsTheNotesAndTheSignatureNameTheSameEnharmonicKey)
{
    auto cases = keyModeCases();
    const auto byInterval = intervalModeCases();
    cases.insert (cases.end(), byInterval.begin(), byInterval.end());
    int checked = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label());
        const int sharps = foldedFifths (fifthsOf (c.dest, c.destMajor));
        const auto used = tonicWithSignature (sharps, c.destMajor);
        openTriadIn (c.source, c.sourceMajor);

        auto args = c.args;
        args.push_back ({ "subAction", "TransposeMusic" });
        auto messagesBefore = hostMessages().size();
        const auto moved = apply (args);
        ASSERT_TRUE (moved.ok()) << moved.message;
        // The tonic lands on the used key's tonic, the same pitch as the destination's.
        const auto from = readTonic (c.source), to = readTonic (used);
        const int target = naturalPitch (35 + from.step) + from.alteration + c.semitones;
        int diatonic = 35 + to.step;
        while (naturalPitch (diatonic) + to.alteration < target)
            diatonic += 7;
        while (naturalPitch (diatonic) + to.alteration > target)
            diatonic -= 7;
        ASSERT_EQ (naturalPitch (diatonic) + to.alteration, target) << used;
        auto expected = original;
        for (auto& n : expected)
        {
            n.pitch += c.semitones;
            n.diatonic += diatonic - (35 + from.step);
        }
        EXPECT_EQ (notes (host.dumpScore()), expected) << firstDifference (notes (host.dumpScore()), expected);
        auto said = hostMessages();
        ASSERT_EQ (said.size(), messagesBefore + 1) << said.joinIntoString ("\n");
        EXPECT_TRUE (said[messagesBefore].startsWith (c.dest + (c.destMajor ? " major" : " minor") + " would need ")
                     && said[messagesBefore].contains (" " + used + " ")) << said[messagesBefore];

        args.back().second = "InsertSignature";
        messagesBefore = said.size();
        const auto written = apply (args);
        ASSERT_TRUE (written.ok()) << written.message;
        EXPECT_EQ (keysAtStart(), juce::StringArray (juce::String (sharps) + (c.destMajor ? " major" : " minor")));
        EXPECT_EQ (written.value["srcKeyName"].toString(), used);
        said = hostMessages();
        ASSERT_EQ (said.size(), messagesBefore + 1) << said.joinIntoString ("\n");
        EXPECT_EQ (said[messagesBefore], c.dest + (c.destMajor ? " major" : " minor") + " would need "
                                             + juce::String (std::abs (fifthsOf (c.dest, c.destMajor))) + (fifthsOf (c.dest, c.destMajor) > 0 ? " sharps" : " flats")
                                             + ", more than a key signature holds: the key signature of " + used + (c.destMajor ? " major" : " minor")
                                             + ", which sounds the same, is written instead.");
        ++checked;
    }
    EXPECT_EQ (checked, (int) cases.size());
    // Every source on the knob reaches some such key by an interval.
    std::set<juce::String> reaching;
    for (const auto& c : byInterval)
        reaching.insert (c.source + (c.sourceMajor ? " major" : " minor"));
    EXPECT_EQ (reaching.size(), sourceKeys().size());
}
