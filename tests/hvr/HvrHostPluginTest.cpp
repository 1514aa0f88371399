// The host plug-in in the strict stand-in, installed by the kit, fed with the payloads the kit
// builds: what "preApply" reports, where "apply" writes the accidentals and the tag, and the
// playback commands and hidden accidentals of the pitch shift.
#include "JsonShape.h"
#include "ProductHost.h"

#include "products/hvr/ApplyPayload.h"
#include "products/hvr/Dys.h"
#include "products/hvr/HvrIds.h"
#include "products/hvr/SignatureSlot.h"

#include <set>

namespace
{
// Three systems of four bars, a host key signature in bar 9 and a time signature in bar 1; a
// clarinet in B flat, a bassoon, a timpani without key and a clarinet part.
const char* const orchestraScore = R"({"format": "hostsim-score", "version": 1, "fileName": "/scores/Maqam.sib",
  "bars": [1024, 1024, 1024, 1024, 1024, 1024, 1024, 1024, 1024, 1024, 1024, 1024],
  "staves": [
    {"fullName": "Clarinet in Bb", "shortName": "Cl.", "instrumentStyleId": "instrument.wind.clarinet.bflat", "instrument": 1,
     "clef": "clef.treble", "diatonicTransposition": -1, "chromaticTransposition": -2, "objects": [
      {"bar": 1, "type": "NoteRest", "position": 0, "duration": 1024, "notes": [{"pitch": 60, "diatonicPitch": 35}]},
      {"bar": 2, "type": "NoteRest", "position": 0, "duration": 1024, "notes": [{"pitch": 62, "diatonicPitch": 36}]}]},
    {"fullName": "Bassoon", "shortName": "Bsn.", "instrumentStyleId": "instrument.wind.bassoon", "instrument": 2,
     "clef": "clef.bass", "objects": [
      {"bar": 1, "type": "NoteRest", "position": 0, "duration": 512, "notes": [{"pitch": 47, "diatonicPitch": 27}]}]},
    {"fullName": "Timpani", "shortName": "Timp.", "instrumentStyleId": "instrument.pitchedpercussion.timpani.nokeysig",
     "instrument": 3, "clef": "clef.bass", "objects": []}],
  "system": [{"bar": 1, "type": "TimeSignature", "position": 0, "numerator": 4, "denominator": 4},
             {"bar": 9, "type": "KeySignature", "position": 0, "sharps": 2, "major": true}],
  "layout": {"barsPerSystem": 4, "systemsPerPage": 3},
  "parts": [{"name": "Clarinet in Bb", "staves": [1], "scoreSubset": false}],
  "selection": {"staves": [1, 3], "firstBar": 1, "lastBar": 1, "startPos": 0, "endPos": -1}})";

// Three bars: a bassoon played by the General MIDI sound set, a cello by NotePerformer.
const char* const playbackScore = R"({"format": "hostsim-score", "version": 1, "fileName": "/scores/Play.sib",
  "bars": [1024, 1024, 1024],
  "staves": [
    {"fullName": "Bassoon", "shortName": "Bsn.", "instrumentStyleId": "instrument.wind.bassoon", "instrument": 1,
     "clef": "clef.bass", "soundSet": "General MIDI", "objects": [
      {"bar": 1, "type": "NoteRest", "position": 0, "duration": 256, "notes": [{"pitch": 47, "diatonicPitch": 27}, {"pitch": 52, "diatonicPitch": 30}]},
      {"bar": 1, "type": "NoteRest", "position": 256, "duration": 256, "notes": [{"pitch": 52, "diatonicPitch": 30}]},
      {"bar": 1, "type": "NoteRest", "position": 512, "duration": 256, "notes": [{"pitch": 50, "diatonicPitch": 29}]},
      {"bar": 1, "type": "NoteRest", "position": 768, "duration": 256, "notes": [{"pitch": 46, "diatonicPitch": 27}]}]},
    {"fullName": "Cello", "shortName": "Vc.", "instrumentStyleId": "instrument.strings.cello", "instrument": 2,
     "clef": "clef.bass", "soundSet": "NotePerformer", "objects": [
      {"bar": 1, "type": "NoteRest", "position": 0, "duration": 256, "notes": [{"pitch": 47, "diatonicPitch": 27}]},
      {"bar": 1, "type": "NoteRest", "position": 768, "duration": 256, "notes": [{"pitch": 47, "diatonicPitch": 27}]},
      {"bar": 3, "type": "NoteRest", "position": 768, "duration": 256, "notes": [{"pitch": 47, "diatonicPitch": 27}]}]}],
  "selection": {"staves": [1, 2], "firstBar": 1, "lastBar": 3, "startPos": 0, "endPos": -1}})";

// A flute and a clarinet in B flat, both played by the General MIDI sound set, each with a
// sounding F: written F on the flute, written G on the clarinet.
const char* const fluteAndClarinetScore = R"({"format": "hostsim-score", "version": 1, "fileName": "/scores/Duo.sib",
  "bars": [1024, 1024],
  "staves": [
    {"fullName": "Flute", "shortName": "Fl.", "instrumentStyleId": "instrument.wind.flute", "instrument": 1,
     "clef": "clef.treble", "soundSet": "General MIDI", "objects": [
      {"bar": 1, "type": "NoteRest", "position": 0, "duration": 512, "notes": [{"pitch": 77, "diatonicPitch": 45}]}]},
    {"fullName": "Clarinet in Bb", "shortName": "Cl.", "instrumentStyleId": "instrument.wind.clarinet.bflat", "instrument": 2,
     "clef": "clef.treble", "diatonicTransposition": -1, "chromaticTransposition": -2, "soundSet": "General MIDI", "objects": [
      {"bar": 1, "type": "NoteRest", "position": 0, "duration": 512, "notes": [{"pitch": 77, "diatonicPitch": 45}]}]}],
  "selection": {"staves": [1, 2], "firstBar": 1, "lastBar": 1, "startPos": 0, "endPos": -1}})";

// Runs whole "preApply" and "apply" requests against a simulated host and reads the results back
// from its score. A test opens a score from JSON, draws a concert signature into the state tree,
// and lets the kit's own builders turn that tree and the "preApply" reply into the "apply"
// payload. The checks then look at the symbols, texts and barlines in the score, and at the
// messages and commands the host recorded. The score and the tree both outlive a request, so a
// test can apply again on top of earlier results.
class HvrHostPlugin : public ov::test::ProductHost
{
protected:
    HvrHostPlugin() : ProductHost ("HVR") {}

    // Sends one request to the plug-in with a single argument. A failed call fails the test with
    // the host's message but does not stop it, so the caller still receives whatever value came
    // back.
    juce::var call (const juce::String& method, const juce::var& argument)
    {
        const auto r = host.callMethod ("OV_Halvric", method, juce::Array<juce::var> { argument });
        EXPECT_TRUE (r.ok()) << r.message;
        return r.value;
    }

    /** The drawn concert signature: each slot (type, diatonic pitch) at its drawn height. */
    void drawSignature (std::initializer_list<std::pair<hvr::AccidentalType, int>> slots)
    {
        // A juce::ValueTree is a handle to shared data, so what is changed through this State is
        // seen by each later State built from the same tree.
        const hvr::State s (state);
        auto list = hvr::layoutSlots (s.getSignatureLayout());
        // Emptying the list first makes a second drawing replace the first one instead of adding
        // to it.
        list.removeAllChildren (nullptr);
        hvr::Dys offsets;
        for (const auto& [type, pitch] : slots)
        {
            // The child count before the append serves as the sort order, so slots are numbered 0,
            // 1, 2 in the order given.
            list.appendChild (hvr::SignatureSlot::create (list.getNumChildren(), type, pitch).getTree(), nullptr);
            // Pitch 41 is the B on the middle line of the treble clef, and one diatonic step is 16
            // units. The E at 44 gives (44 - 41) * 16 = 48, the F at 45 gives 64.
            offsets.append ((pitch - 41) * 16);
        }
        auto layout = s.getSignatureLayout();
        offsets.writeTo (layout);
    }

    /** The two requests as the kit makes them; the "apply" reply. */
    juce::var applyAsTheKitDoes()
    {
        // The order matters: the payload is built from the reply, which carries the start bar and
        // each staff's clef and transposition.
        const auto reply = call ("preApply", hvr::buildPreApplyPayload (hvr::State (state)));
        const auto payload = hvr::buildApplyPayload (hvr::State (state), reply);
        // A void payload fails the test and prints the reply it was built from; "apply" is still
        // called after that.
        EXPECT_FALSE (payload.isVoid()) << juce::JSON::toString (reply);
        return call ("apply", payload);
    }

    /** The open score, as it stands, with bar `bar` of the first staff selected. */
    void selectBar (int bar)
    {
        // Starting from a dump of the score keeps what earlier applies wrote, so a test can put a
        // second signature into a score that already has one.
        auto score = host.dumpScore();
        // Selecting one staff does not narrow the apply while the tree holds no apply target:
        // tests that select staff 1 here still find accidentals on staff 2.
        score.getDynamicObject()->setProperty ("selection", juce::JSON::parse ("{\"staves\": [1], \"firstBar\": " + juce::String (bar)
                                                                               + ", \"lastBar\": " + juce::String (bar) + ", \"startPos\": 0, \"endPos\": -1}"));
        openScoreJson (juce::JSON::toString (score));
    }

    /** "index@dx,dy" of each accidental symbol in a bar of a staff, with "(parts)" for part-only ones. */
    juce::String symbolsIn (int staff, int bar) const
    {
        // The missing-property defaults decide how an object reads: no offset counts as 0, and no
        // "showInScore" counts as shown in the score.
        juce::StringArray found;
        for (const auto& o : objectsOf (staff, bar, "SymbolItem"))
            found.add (o["index"].toString() + "@" + juce::String ((int) o.getProperty ("dx", 0)) + "," + juce::String ((int) o.getProperty ("dy", 0))
                       + ((bool) o.getProperty ("showInScore", true) ? "" : "(parts)"));
        return found.joinIntoString (" ");
    }

    // Lists "position:text" for the playback commands of a bar. Texts holding "~KS:" are signature
    // tags and are left out, so a tag in the same bar does not disturb the comparison.
    juce::StringArray textsIn (int staff, int bar) const
    {
        juce::StringArray found;
        for (const auto& o : objectsOf (staff, bar, "Text"))
            if (! o["text"].toString().contains ("~KS:"))
                found.add (o["position"].toString() + ":" + o["text"].toString());
        return found;
    }

    // Starts without properties, so a test that leaves applyPitchShift unset runs with the pitch
    // shift on; tests about the symbols alone switch it off.
    juce::ValueTree state { hvr::ids::HVR_STATE };
};
} // namespace

// Checks the facts the kit needs to place a signature on each staff. The central pitch is the
// middle line of the clef: 41 is B for treble, 29 is D for bass.
TEST_F (HvrHostPlugin, PreApplyReportsEachStaffsTranspositionAndClef)
{
    openScoreJson (orchestraScore);
    // The target "AllStaves" lists all three staves although the passage holds two of them; the
    // passage still supplies the start bar.
    const auto reply = call ("preApply", juce::JSON::parse (R"({"applyTarget": "AllStaves"})"));
    EXPECT_EQ ((int) reply["sigStartBarNumber"], 1);
    // The replies are compared as one-line text, so the order of the properties counts as well as
    // their values. The timpani is listed too, with its flag false; leaving it out is decided
    // later.
    EXPECT_EQ (juce::JSON::toString (reply["staffList"], true),
               R"([{"staffNum": 1, "staffName": "Clarinet in Bb", "diatonicTransposition": -1, "chromaticTransposition": -2, "clefStyleId": "clef.treble", "centralDiatonicPitch": 41, "hasKeySignatureOrTuning": true}, )"
               R"({"staffNum": 2, "staffName": "Bassoon", "diatonicTransposition": 0, "chromaticTransposition": 0, "clefStyleId": "clef.bass", "centralDiatonicPitch": 29, "hasKeySignatureOrTuning": true}, )"
               R"({"staffNum": 3, "staffName": "Timpani", "diatonicTransposition": 0, "chromaticTransposition": 0, "clefStyleId": "clef.bass", "centralDiatonicPitch": 29, "hasKeySignatureOrTuning": false}])");

    // With "SelectedStaves" the same score yields the staves of the passage, including the timpani
    // that takes no key signature.
    const auto selected = call ("preApply", juce::JSON::parse (R"({"applyTarget": "SelectedStaves"})"));
    juce::StringArray numbers;
    for (const auto& s : ov::test::elementsOf (selected["staffList"]))
        numbers.add (s["staffNum"].toString());
    EXPECT_EQ (numbers.joinIntoString (","), "1,3") << "the passage holds staves 1 and 3";
}

// Without a passage there is no bar to start from. Both requests then tell the user and answer
// false, which a caller can tell apart from a reply object.
TEST_F (HvrHostPlugin, WithoutASelectionBothRequestsSayWhyAndReturnFalse)
{
    auto score = juce::JSON::parse (orchestraScore);
    // The parsed var and this pointer share one object, so the removal shows in the text written
    // out on the next line.
    score.getDynamicObject()->removeProperty ("selection");
    openScoreJson (juce::JSON::toString (score));
    EXPECT_EQ (call ("preApply", juce::JSON::parse (R"({"applyTarget": "AllStaves"})")), juce::var (false));
    EXPECT_EQ (call ("apply", juce::JSON::parse (R"({"applyPitchShift": false, "staffSigLayouts": [], "sigStartBarNumber": 0})")), juce::var (false));
    // Each request adds its own message, so the same sentence is expected twice.
    EXPECT_EQ (hostMessages().joinIntoString ("|"), "Select a bar or passage before applying a key signature.|"
                                                    "Select a bar or passage before applying a key signature.");
}

// Follows one signature through transposition, clef, system starts and the part. Systems hold four
// bars, so they start at bars 1, 5 and 9, and the host key signature in bar 9 stops the
// restatements there.
TEST_F (HvrHostPlugin, ApplyAtBarOneWritesSymbolsTagsAndRestatementsInScoreAndPart)
{
    openScoreJson (orchestraScore);
    // For the B flat clarinet, written a tone higher, the quarter-flat B becomes a quarter-sharp C
    // and the flat E becomes a plain F. That leaves one accidental, at (42 - 41) * 16 = 16.
    drawSignature ({ { hvr::QuarterFlat, 41 }, { hvr::Flat, 44 } });
    state.setProperty (hvr::ids::applyPitchShift, false, nullptr);
    applyAsTheKitDoes();
    EXPECT_TRUE (hostMessages().isEmpty()) << hostMessages().joinIntoString ("\n");

    // The clarinet shows the single quarter-tone sharp C; the bassoon the drawn pair on its clef.
    EXPECT_EQ (symbolsIn (1, 1), "261@0,16 261@0,16(parts)");
    // On the bass clef the pair sits two octaves lower, at pitches 27 and 30. Against the middle
    // line at 29 this gives heights -32 and 16, and the second accidental stands 48 to the right
    // of the first. The bassoon has no part, so no copy for the parts is written.
    EXPECT_EQ (symbolsIn (2, 1), "259@0,-32 258@48,16");
    EXPECT_EQ (symbolsIn (3, 1), "") << "a staff without key signatures is left out";
    EXPECT_EQ (symbolsIn (1, 5), "261@0,16 261@0,16(parts)") << "restated at the next system";
    EXPECT_EQ (symbolsIn (2, 5), "259@0,-32 258@48,16");
    // Bar 2 lies inside a system and gets no restatement; bar 10 shows that nothing resumes after
    // the host signature.
    EXPECT_EQ (symbolsIn (2, 2) + symbolsIn (2, 9) + symbolsIn (2, 10), "") << "the system of bar 9 starts with a host key signature";

    const auto tag = objectsOf (2, 1, "Text");
    ASSERT_EQ (tag.size(), 1);
    // The tag keeps the signature as drawn, with letters B and E and offsets 0 and 48, and not the
    // bassoon's own heights of -32 and 16.
    EXPECT_EQ (tag[0]["text"].toString(), juce::String (R"(\fArial\\s6\~KS:{"signature":[\N\{"so": 0, "at": "QuarterFlat", "pc": "B"},\N\)"
                                                        R"({"so": 1, "at": "Flat", "pc": "E"}\N\],"dys":[0, 48]})"));
    EXPECT_EQ ((int) tag[0]["dy"], 64);
    EXPECT_EQ ((int) tag[0]["dodge"], 1);
    EXPECT_EQ ((int) tag[0]["position"], -1);
    EXPECT_TRUE (objectsOf (2, 5, "Text").isEmpty()) << "a restatement writes no tag";

    // Staff 0 stands for the system objects, which belong to no single staff.
    const auto time = objectsOf (0, 1, "TimeSignature");
    ASSERT_EQ (time.size(), 1);
    // Each pass sets it right of the accidentals it wrote: last comes the clarinet part's one
    // accidental (the stand-in keeps one time signature for the score and its parts).
    EXPECT_EQ ((int) time[0]["dx"], 48 + 48);
    // A signature in bar 1 has no earlier barline to double.
    EXPECT_TRUE (objectsOf (0, 1, "SpecialBarline").isEmpty());
    EXPECT_TRUE (host.commandLog().joinIntoString (" ").contains ("increase_spacing_a_lot"));
}

// A signature that starts inside a system follows music on the same line, so it is set off by
// padding and by a double barline before it.
TEST_F (HvrHostPlugin, ApplyInTheMiddleOfASystemPadsAndDoublesThePreviousBarline)
{
    openScoreJson (orchestraScore);
    // Bar 2 is the second bar of the first system.
    selectBar (2);
    drawSignature ({ { hvr::QuarterFlat, 41 }, { hvr::Flat, 44 } });
    state.setProperty (hvr::ids::applyPitchShift, false, nullptr);
    applyAsTheKitDoes();
    // The padding of 64 is added to each accidental: 0 + 64 = 64 and 48 + 64 = 112. The heights
    // are the same as at a system start.
    EXPECT_EQ (symbolsIn (2, 2), "259@64,-32 258@112,16");
    // The barline is looked up in bar 1 because it ends the bar before the signature.
    const auto barlines = objectsOf (0, 1, "SpecialBarline");
    ASSERT_EQ (barlines.size(), 1);
    EXPECT_EQ ((int) barlines[0]["barlineType"], 3) << "a double barline ends bar 1";
    EXPECT_EQ (symbolsIn (2, 5), "259@0,-32 258@48,16") << "restatements have no padding";
}

// A second apply from the same bar has to clear the first one's accidentals and tag before writing
// its own, at the start bar and at the restatement in bar 5.
TEST_F (HvrHostPlugin, ApplyingTwiceLeavesNoDuplicatesAndTheNewSignature)
{
    openScoreJson (orchestraScore);
    drawSignature ({ { hvr::QuarterFlat, 41 }, { hvr::Flat, 44 } });
    applyAsTheKitDoes();
    drawSignature ({ { hvr::Sharp, 45 } });
    applyAsTheKitDoes();
    // The F at pitch 45 falls on 31 in the bass clef, so its height is (31 - 29) * 16 = 32. Any
    // leftover from the first signature would show up in this string.
    EXPECT_EQ (symbolsIn (2, 1), "262@0,32");
    EXPECT_EQ (symbolsIn (2, 5), "262@0,32");
    // All texts of the bar are counted here, so a second tag or a leftover playback command would
    // fail the check.
    EXPECT_EQ (objectsOf (2, 1, "Text").size(), 1);
    EXPECT_TRUE (objectsOf (2, 1, "Text")[0]["text"].toString().contains ("\"Sharp\""));
}

// The later signature is written first, so that the second apply meets a tag further on in the
// staff and has to stop before it.
TEST_F (HvrHostPlugin, ASignatureEndsTheBarBeforeALaterTagOnItsStaff)
{
    openScoreJson (orchestraScore);
    selectBar (6);
    drawSignature ({ { hvr::Sharp, 45 } });
    applyAsTheKitDoes();
    // Selecting the bar reopens the score as it stands, with the tag and accidentals of bar 6
    // still in it.
    selectBar (3);
    drawSignature ({ { hvr::Flat, 41 } });
    applyAsTheKitDoes();
    // Bar 3 is inside a system, so the flat B is padded by 64; at the start of the system in bar 5
    // it stands at 0.
    EXPECT_EQ (symbolsIn (2, 3), "258@64,-32");
    EXPECT_EQ (symbolsIn (2, 5), "258@0,-32") << "the tag in bar 6 ends the new signature at bar 5, a system start";
    // The sharp F written by the first apply keeps its place, which shows that clearing for the
    // new signature did not reach past the tag.
    EXPECT_EQ (symbolsIn (2, 6), "262@64,32");
}

// Quarter tones are played through commands written as text, whose form depends on the staff's
// sound set, while whole flats are played by changing the note's pitch under a hidden accidental.
// A command applies until the next one, so each shifted note is followed by a reset.
TEST_F (HvrHostPlugin, PitchShiftWritesBendsOrControllerTextsAndHiddenAccidentals)
{
    openScoreJson (playbackScore);
    drawSignature ({ { hvr::QuarterFlat, 41 }, { hvr::Flat, 44 } });
    // The second run starts from a score that already holds the commands and hidden accidentals.
    // It must end with the same result: no doubled texts, and the E still at 51, not lowered again
    // to 50.
    for (int run = 0; run < 2; ++run)
    {
        applyAsTheKitDoes();
        // A bend of 64 is the centre and a quarter tone is 16 away from it, so the quarter-flat B
        // gets 64 - 16 = 48 at position 0 and the reset to 64 comes where the note ends, at 256.
        EXPECT_EQ (textsIn (1, 1).joinIntoString (" | "), R"(0:\fArial\\s10\~B0,\s14\48 | 256:\fArial\\s10\~B0,\s14\64)")
            << "General MIDI: the chord's lowest note is a B; the printed flat B is left alone (run " << run << ")";
        EXPECT_EQ (textsIn (2, 1).joinIntoString (" | "), R"(0:\fArial\\s10\~C102,\s14\14 | 256:\fArial\\s10\~C102,\s14\0 | 768:\fArial\\s10\~C102,\s14\14)")
            << "NotePerformer";
        // The cello's B at 768 lasts 256 and so ends at 1024, the length of the bar. Its reset
        // therefore belongs to position 0 of bar 2.
        EXPECT_EQ (textsIn (2, 2).joinIntoString (" | "), R"(0:\fArial\\s10\~C102,\s14\0)") << "a note ending on the barline";
        // Here no next bar exists to take the reset, so it is placed at 1024 in bar 3 itself.
        EXPECT_EQ (textsIn (2, 3).joinIntoString (" | "), R"(768:\fArial\\s10\~C102,\s14\14 | 1024:\fArial\\s10\~C102,\s14\0)")
            << "a note ending on the last barline is reset at the end of the last bar";
    }
    // The size is asserted before indexing, since the checks below rely on the four notes keeping
    // their order.
    const auto notes = objectsOf (1, 1, "NoteRest");
    ASSERT_EQ (notes.size(), 4);
    EXPECT_EQ ((int) notes[1]["notes"][0]["pitch"], 51) << "the E sounds flat";
    EXPECT_EQ ((int) notes[1]["notes"][0].getProperty ("accidentalStyle", 0), 1) << "with a hidden accidental";
    EXPECT_EQ ((int) notes[0]["notes"][1]["pitch"], 52) << "only a chord's first note is handled";
    EXPECT_EQ ((int) notes[3]["notes"][0]["pitch"], 46) << "the printed flat stays";

    // The new signature has no E, so the earlier hidden flat must be taken back: the pitch returns
    // from 51 to 52 and the accidental style to 0.
    drawSignature ({ { hvr::QuarterFlat, 41 } });
    applyAsTheKitDoes();
    const auto after = objectsOf (1, 1, "NoteRest");
    EXPECT_EQ ((int) after[1]["notes"][0]["pitch"], 52) << "the hidden flat is undone";
    EXPECT_EQ ((int) after[1]["notes"][0].getProperty ("accidentalStyle", 0), 0);
}

// Covers two slots on the same letter, where a mix of both would sound wrong: the sharp would
// raise the pitch and the quarter-sharp would bend it as well.
TEST_F (HvrHostPlugin, ALetterDrawnTwicePlaysItsLaterAccidentalOnEveryStaff)
{
    // Sharp F, then quarter-sharp F: the panel and the transposed staves take the later one, and
    // so does playback on a staff that shows the signature as drawn.
    openScoreJson (fluteAndClarinetScore);
    drawSignature ({ { hvr::Sharp, 45 }, { hvr::QuarterSharp, 45 } });
    applyAsTheKitDoes();
    // The flute shows the signature as drawn and the clarinet a transposed one. Both sound the
    // same F, so the same commands are expected for both.
    for (const int staff : { 1, 2 })
    {
        // A quarter-tone sharp bends upwards, 64 + 16 = 80, and the reset follows where the note
        // ends, at 512.
        EXPECT_EQ (textsIn (staff, 1).joinIntoString (" | "), R"(0:\fArial\\s10\~B0,\s14\80 | 512:\fArial\\s10\~B0,\s14\64)") << "staff " << staff;
        const auto notes = objectsOf (staff, 1, "NoteRest");
        ASSERT_EQ (notes.size(), 2);
        // A sharp taken from the first slot would have moved the pitch to 78.
        EXPECT_EQ ((int) notes[0]["notes"][0]["pitch"], 77) << "staff " << staff << ": no hidden sharp under the bend";
    }
}

// A payload belongs to the score whose staves "preApply" listed. Applied to another score, its
// staff and bar numbers would point at unrelated music, so "apply" refuses and names the score it
// expects.
TEST_F (HvrHostPlugin, TheSignatureGoesOnlyIntoTheScoreItsStavesCameFromAndOnlyWithItInFront)
{
    openScoreJson (orchestraScore);
    drawSignature ({ { hvr::QuarterFlat, 41 }, { hvr::Flat, 44 } });
    state.setProperty (hvr::ids::applyPitchShift, false, nullptr);
    // The payload is built while the first score is in front, and the same payload is used for
    // both calls below.
    const auto payload = hvr::buildApplyPayload (hvr::State (state), call ("preApply", hvr::buildPreApplyPayload (hvr::State (state))));
    const auto other = openAnotherScore();
    // The whole saved form is kept, so any change to the other score would be noticed, not just a
    // written symbol.
    const auto otherBefore = juce::JSON::toString (savedFormOf (other));
    EXPECT_EQ (call ("apply", payload), juce::var (false));
    EXPECT_EQ (hostMessages(), juce::StringArray ("Bring \"Maqam.sib\" to the front in Sibelius to write its key signature: this panel works on that score."));
    EXPECT_EQ (juce::JSON::toString (savedFormOf (other)), otherBefore) << "the score in front is untouched";
    // An empty log shows that the refusal comes before any host command is run.
    EXPECT_TRUE (host.commandLog().isEmpty());

    bringToFront ("/scores/Maqam.sib");
    // The refusal does not use up the payload: with its own score in front again, it is written as
    // usual.
    call ("apply", payload);
    EXPECT_EQ (symbolsIn (2, 1), "259@0,-32 258@48,16");
}

// Accidentals, tags, the double barline and playback commands the host would not write were
// skipped in silence, and apply answered as done.
TEST_F (HvrHostPlugin, WhatTheHostRefusesToWriteIsToldAndApplyIsNotDone)
{
    // One refusal to simulate, and the exact sentence the user must then see.
    struct Case
    {
        const char* name;
        const char* score;
        // The bar that is selected, and so the one the signature starts in.
        int bar;
        bool pitchShift;
        // Host methods with the numbers of the calls to refuse, counted from 1 for each case. In
        // the first score the accidentals are written as calls 1 to 3 in bar 1 (one clarinet, two
        // bassoon), 4 to 6 in bar 5, then 7 and 8 for the clarinet part. In the playback score the
        // first two texts are the tags of the two staves, so call 3 is a playback command.
        std::vector<std::pair<juce::String, std::set<int>>> refused;
        juce::String message;
    };
    const juce::String again = ". Apply it again, or add what is missing by hand.";
    const Case cases[] = {
        { "the clarinet's tag and a bassoon accidental", orchestraScore, 1, false, { { "Bar.AddText", { 1 } }, { "Bar.AddSymbol", { 2 } } },
          "Sibelius refused part of the key signature: the signature tag in bar 1 of staff 1 (Clarinet in Bb), 1 accidental in bar 1 "
          "of staff 2 (Bassoon)" + again },
        { "every accidental of the clarinet part", orchestraScore, 1, false, { { "Bar.AddSymbol", { 7, 8 } } },
          "Sibelius refused part of the key signature: 1 accidental in bar 1 of staff 1 (Clarinet in Bb) in the parts, 1 accidental in "
          "bar 5 of staff 1 (Clarinet in Bb) in the parts" + again },
        { "the double barline before a signature mid-system", orchestraScore, 2, false, { { "Bar.AddSpecialBarline", { 1 } } },
          "Sibelius refused part of the key signature: the double barline at the end of bar 1" + again },
        { "a playback command", playbackScore, 1, true, { { "Bar.AddText", { 3 } } },
          "Sibelius refused 1 playback command: the quarter-tone notes do not all sound as written." },
    };
    // The cases share one host and one state tree, so each reopens its score, redraws the
    // signature and sets the pitch shift afresh.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        openScoreJson (c.score);
        selectBar (c.bar);
        drawSignature ({ { hvr::QuarterFlat, 41 }, { hvr::Flat, 44 } });
        state.setProperty (hvr::ids::applyPitchShift, c.pitchShift, nullptr);
        // Asserted because a refusal that was not set up would turn the case into an ordinary
        // apply.
        for (const auto& [member, calls] : c.refused)
            ASSERT_TRUE (host.refuseCalls (member, calls));
        // Messages pile up over the cases, so the first one of this case sits at the old count.
        const auto before = hostMessages().size();
        // The call itself still completes; the false answer tells the kit that the signature is
        // incomplete.
        EXPECT_EQ (applyAsTheKitDoes(), juce::var (false));
        // If nothing was reported, the expected sentence is compared with an empty string and the
        // check fails readably.
        EXPECT_EQ (hostMessages().size() > before ? hostMessages()[before] : juce::String(), c.message);
        // An empty set lifts the refusal, so it cannot reach into the next case.
        for (const auto& [member, calls] : c.refused)
            host.refuseCalls (member, {});
    }
}
