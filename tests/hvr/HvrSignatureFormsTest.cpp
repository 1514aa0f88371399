// The signature's state tree and its three text forms: what is read from an open payload, what
// is stored as the tag, what goes to the host, and how older state files are brought up to date.
#include "products/hvr/ApplyPayload.h"
#include "products/hvr/Dys.h"
#include "products/hvr/HvrIds.h"
#include "products/hvr/SignatureForms.h"
#include "products/hvr/SignatureSlot.h"

#include <gtest/gtest.h>

using namespace hvr;

namespace
{
/** "Type Letter sortOrder" for each slot of a signature. */
juce::StringArray slotsOf (const juce::ValueTree& signature)
{
    juce::StringArray found;
    for (const auto& t : signature.getChildWithName (ids::SLOT_LIST))
    {
        // The number comes from the slot's own property and not from its place in the list, so a
        // slot numbered wrongly shows up even when the order is right.
        const SignatureSlot slot (t);
        found.add (slot.getTypeText() + " " + slot.getLetter() + " " + juce::String (slot.getSortOrder()));
    }
    return found;
}

// Builds a layout by appending to the slot list inside it: a ValueTree is a handle to shared data,
// so what is added to the list shows up in the layout. Each sort order is the list's length before
// the append, which numbers the slots 0, 1, 2 in the order given.
juce::ValueTree layoutWith (std::initializer_list<std::tuple<AccidentalType, int>> slots, const juce::String& dys)
{
    juce::ValueTree layout (ids::SIGNATURE_LAYOUT);
    auto list = layoutSlots (layout);
    for (const auto& [type, pitchClass] : slots)
        list.appendChild (SignatureSlot::create (list.getNumChildren(), type, pitchClass).getTree(), nullptr);
    layout.setProperty (ids::DYS, dys, nullptr);
    return layout;
}
} // namespace

TEST (HvrAccidentalModel, TextFormsAreExactAndUnknownOnesFallBack)
{
    EXPECT_EQ (accidentalTypeFromString ("QuarterSharp"), QuarterSharp);
    EXPECT_FALSE (accidentalTypeFromString ("sharp").has_value()) << "case matters";
    EXPECT_EQ (accidentalTypeToString (5), "");
    EXPECT_EQ (accidentalTypeOrFlat ("Double"), Flat);
    // Letters count from C = 0, so F is 3. Blanks around the letter and its case are ignored,
    // unlike in the accidental names above.
    EXPECT_EQ (parsePitchLetter (" f "), 3);
    EXPECT_FALSE (parsePitchLetter ("H").has_value());
    EXPECT_EQ (pitchClassOrC ("x"), 0);
    // The wrap has to work below zero: -1 is the step under C, which is B = 6, where the %
    // operator alone would give -1.
    EXPECT_EQ (pitchClassOf (-1), 6);
    EXPECT_EQ (applyTargetFromString ("selectedstaves"), ApplyTarget::AllStaves);
    EXPECT_EQ (applyTargetFromString ("SelectedStaves"), ApplyTarget::SelectedStaves);
}

TEST (HvrSignatureForms, DysTextReadsEveryPieceAndKeepsSixteen)
{
    // A piece that is no number becomes 0 and keeps its place. Offsets belong to slots by index,
    // so dropping it would hand the later ones to the wrong accidentals.
    EXPECT_EQ (Dys::fromText ("64, 32,x").values(), (std::vector<int> { 64, 32, 0 }));
    EXPECT_EQ (Dys::fromText ("").size(), 0u);
    EXPECT_EQ (Dys::fromText ("1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18").size(), 16u);
    EXPECT_EQ (Dys ({ 64, -16 }).toText(), "64,-16");
}

TEST (HvrSignatureForms, AnOpenPayloadWithShortKeysGivesOneSlotAndItsOffset)
{
    const auto layout = layoutFromJson (juce::JSON::parse (R"({"signature": [{"so": 0, "at": "Sharp", "pc": "f"}], "dys": [64]})"));
    EXPECT_EQ (slotsOf (layout.getChildWithName (ids::SIGNATURE)).joinIntoString ("|"), "Sharp F 0");
    EXPECT_EQ (layout[ids::DYS].toString(), "64");
}

TEST (HvrSignatureForms, SlotObjectsTakeTheShortKeyAndPcWinsOverDp)
{
    struct Case
    {
        const char* json;
        const char* letter;
    };
    // A diatonic pitch gives its letter as the remainder by 7: 38 and 45 both leave 3, an F, and
    // 36 leaves 1, a D. So the G of the second row can only come from pitchClass, and the F of the
    // fourth shows dp winning over diatonicPitch.
    const Case cases[] = {
        { R"({"pc": "F", "dp": 38})", "F" },
        { R"({"pitchClass": "g", "diatonicPitch": 38})", "G" },
        { R"({"diatonicPitch": 38})", "F" },
        { R"({"dp": 45, "diatonicPitch": 36})", "F" },
        { R"({"pc": "F", "pitchClass": "A"})", "F" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (SignatureSlot::fromJson (juce::JSON::parse (c.json)).getTree()[ids::pitchClass].toString(), c.letter) << c.json;

    const auto slot = SignatureSlot::fromJson (juce::JSON::parse (R"({"at": "sharp", "so": 3, "sortOrder": 9, "w": 1.5})"));
    EXPECT_FALSE (slot.getTree().hasProperty (ids::accidentalType)) << "an unknown type stays unset";
    EXPECT_EQ (slot.getSortOrder(), 3);
    EXPECT_DOUBLE_EQ (slot.getWidth(), 1.5);
}

TEST (HvrSignatureForms, SignaturesAreReadFromAnArrayOrUnderSlOrSlots)
{
    // The two lists differ in length, so the count of 1 shows that sl was taken and slots ignored.
    EXPECT_EQ (signatureFromJson (juce::JSON::parse (R"({"sl": [{"at": "Flat", "pc": "B"}], "slots": [{}, {}]})"))
                   .getChildWithName (ids::SLOT_LIST).getNumChildren(), 1);
    EXPECT_EQ (signatureFromJson (juce::JSON::parse (R"({"slots": [{}, {}]})")).getChildWithName (ids::SLOT_LIST).getNumChildren(), 2);
    EXPECT_EQ (signatureFromJson ("text").getChildWithName (ids::SLOT_LIST).getNumChildren(), 0);
}

TEST (HvrSignatureForms, TagLinesAreFourLinesThatParseAndReadBack)
{
    const auto layout = layoutWith ({ { Sharp, 3 }, { QuarterFlat, 6 } }, "64,0");
    const auto lines = signatureToText (layout);
    ASSERT_EQ (lines.size(), 4);
    EXPECT_EQ (lines[0], "{\"signature\":[");
    // A comma follows each slot line but the last; otherwise the joined lines would not parse as
    // JSON below.
    EXPECT_TRUE (lines[1].endsWith (","));
    EXPECT_FALSE (lines[2].endsWith (","));
    EXPECT_TRUE (lines[3].startsWith ("],\"dys\":"));
    juce::var parsed;
    ASSERT_TRUE (juce::JSON::parse (lines.joinIntoString (""), parsed).wasOk()) << lines.joinIntoString ("");
    const auto back = layoutFromJson (parsed);
    EXPECT_EQ (slotsOf (back.getChildWithName (ids::SIGNATURE)).joinIntoString ("|"), "Sharp F 0|QuarterFlat B 1");
    EXPECT_EQ (back[ids::DYS].toString(), "64,0");

    const auto empty = signatureToText (juce::ValueTree (ids::SIGNATURE_LAYOUT));
    EXPECT_EQ (empty.joinIntoString ("\n"), "{\"signature\":[\n],\"dys\":[]}");
}

TEST (HvrSignatureForms, HostJsonCarriesSymbolsOffsetsAndKeyOrder)
{
    const auto json = layoutToJson (layoutWith ({ { QuarterSharp, 0 } }, "16"));
    // The exact text is compared, so a changed key order fails as well as a changed value. A
    // quarter tone is half a semitone, hence the offset of 500 thousandths, and the stored text 16
    // goes out as an array of numbers.
    EXPECT_EQ (juce::JSON::toString (json, true),
               R"({"signature": {"slots": [{"sortOrder": 0, "accidentalType": "QuarterSharp", "sibeliusSymbolId": 261, )"
               R"("pitchClass": "C", "milliSemitonesOffset": 500, "width": 0.0, "leftMargin": 0.0}]}, "dys": [16]})");
}

TEST (HvrState, AnOldFileIsUpgradedToLettersAndOffsets)
{
    // The old form holds diatonic pitches and neither letters nor offsets. Divided by 7, 45 and 42
    // leave 3 and 0, so F and C. Counted from 41, the middle line of a treble staff, at 16 units a
    // step, they give 4 x 16 = 64 and 1 x 16 = 16.
    const auto old = juce::ValueTree::fromXml (R"(<HVR_STATE><SIGNATURE><SLOT_LIST>
        <SIGNATURE_SLOT sortOrder="0" accidentalType="Sharp" diatonicPitch="45"/>
        <SIGNATURE_SLOT sortOrder="1" accidentalType="Sharp" diatonicPitch="42"/>
        </SLOT_LIST></SIGNATURE></HVR_STATE>)");
    // Constructing the State rewrites the tree it is given, and old is a handle to that same tree,
    // so the move can be checked in old itself.
    const auto layout = State (old).getSignatureLayout();
    EXPECT_FALSE (old.getChildWithName (ids::SIGNATURE).isValid()) << "the signature moved into the layout";
    EXPECT_EQ (slotsOf (layout.getChildWithName (ids::SIGNATURE)).joinIntoString ("|"), "Sharp F 0|Sharp C 1");
    EXPECT_EQ (layout[ids::DYS].toString(), "64,16");
    EXPECT_FALSE (layout.getChildWithName (ids::SIGNATURE).getChildWithName (ids::SLOT_LIST).getChild (0).hasProperty (ids::diatonicPitch));
}

TEST (HvrApplyPayload, PreApplySendsTheTargetAsItsTextForm)
{
    juce::ValueTree tree (ids::HVR_STATE);
    // This text matches no target because of its case. The payload carries the parsed value, so
    // the host gets the fallback and not the text as stored.
    tree.setProperty (ids::applyTarget, "selectedstaves", nullptr);
    EXPECT_EQ (juce::JSON::toString (buildPreApplyPayload (State (tree)), true), R"({"applyTarget": "AllStaves"})");
}

TEST (HvrApplyPayload, AnEmptyStaffListSendsAnEmptyListAndStavesWithoutKeysAreLeftOut)
{
    juce::ValueTree tree (ids::HVR_STATE);
    // Without a staffList, be the reply false or an object, the payload is void. That differs from
    // an empty staffList, which gives a full payload with nothing to lay out.
    EXPECT_TRUE (buildApplyPayload (State (tree), false).isVoid());
    EXPECT_TRUE (buildApplyPayload (State (tree), juce::JSON::parse (R"({"sigStartBarNumber": 3})")).isVoid());

    const auto empty = buildApplyPayload (State (tree), juce::JSON::parse (R"({"sigStartBarNumber": 3, "staffList": []})"));
    EXPECT_EQ (juce::JSON::toString (empty, true),
               R"({"applyTarget": "AllStaves", "applyPitchShift": true, "sigStartBarNumber": 3, "staffSigLayouts": []})");

    const auto some = buildApplyPayload (State (tree), juce::JSON::parse (R"({"staffList": [{"staffNum": 1},
        {"staffNum": 2, "hasKeySignatureOrTuning": true}]})"));
    ASSERT_EQ (some["staffSigLayouts"].size(), 1);
    EXPECT_EQ ((int) some["staffSigLayouts"][0]["staffNum"], 2);
    EXPECT_EQ ((int) some["sigStartBarNumber"], 0);
}

TEST (HvrApplyPayload, OctaveTranspositionsKeepTheDrawnSignatureOthersAreTransposed)
{
    juce::ValueTree tree (ids::HVR_STATE);
    const State state (tree);
    auto layout = state.getSignatureLayout();
    // The variable is a handle into the state, so the content is copied into it. Assigning another
    // tree to it would only repoint the handle and leave the state without slots.
    layout.copyPropertiesAndChildrenFrom (layoutWith ({ { Sharp, 3 } }, "64"), nullptr);
    // -7 and -12 make a whole octave, which changes no letter, so staff 1 keeps its F sharp at 64.
    // Staff 2 sounds one step and two semitones below what is written, so its part is written that
    // much higher and one concert sharp becomes three.
    const auto payload = buildApplyPayload (state, juce::JSON::parse (R"({"staffList": [
        {"staffNum": 1, "hasKeySignatureOrTuning": true, "diatonicTransposition": -7, "chromaticTransposition": -12,
         "centralDiatonicPitch": 41, "clefStyleId": "clef.treble"},
        {"staffNum": 2, "hasKeySignatureOrTuning": true, "diatonicTransposition": -1, "chromaticTransposition": -2}]})"));
    const auto& staves = payload["staffSigLayouts"];
    EXPECT_EQ (staves[0]["signature"]["slots"].size(), 1);
    EXPECT_EQ (juce::JSON::toString (staves[0]["dys"], true), "[64]") << "drawn heights kept on a treble staff";
    EXPECT_EQ (staves[1]["signature"]["slots"].size(), 3) << "F, C, G sharps for the B flat instrument";
    EXPECT_EQ (juce::JSON::toString (staves[1]["dys"], true), "[64, 16, 80]");
    const auto tagLines = staves[1]["signature"]["tagLines"];
    // Three lines leave room for one slot between the opening and the closing line, although this
    // staff draws three accidentals.
    ASSERT_EQ (tagLines.size(), 3);
    EXPECT_TRUE (tagLines[1].toString().contains ("\"F\"")) << "the tag holds the concert signature";
    auto keysOf = [] (const juce::var& object)
    {
        juce::StringArray keys;
        for (const auto& p : object.getDynamicObject()->getProperties())
            keys.add (p.name.toString());
        return keys.joinIntoString (",");
    };
    EXPECT_EQ (keysOf (staves[1]), "signature,dys,staffNum");
    EXPECT_EQ (keysOf (staves[1]["signature"]), "slots,tagLines");
}
