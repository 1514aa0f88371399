// A concert signature transposed for a staff, the heights of its accidentals under each clef,
// and the glyphs that draw them.
#include "products/hvr/AccidentalGlyphs.h"
#include "products/hvr/HvrIds.h"
#include "products/hvr/HvrState.h"
#include "products/hvr/SignatureSlot.h"
#include "products/hvr/SignatureTransposer.h"
#include "products/hvr/StaffLayout.h"

#include <gtest/gtest.h>

#include <vector>

using namespace hvr;

namespace
{
// Numbers the slots by their place in the list. The letter's optional is dereferenced unchecked,
// so a test may pass only the letters C to B.
juce::ValueTree signatureOfSlots (std::initializer_list<std::pair<AccidentalType, const char*>> slots)
{
    juce::ValueTree signature (ids::SIGNATURE);
    auto list = slotListOf (signature);
    for (const auto& [type, letter] : slots)
        list.appendChild (SignatureSlot::create (list.getNumChildren(), type, *parsePitchLetter (letter)).getTree(), nullptr);
    return signature;
}

// Joins the slots into one line for comparison; a signature without slots gives empty text, which
// is what a key with no accidentals is expected to show.
juce::String describe (const juce::ValueTree& signature)
{
    juce::StringArray found;
    for (const auto& t : signature.getChildWithName (ids::SLOT_LIST))
    {
        const SignatureSlot slot (t);
        found.add (slot.getTypeText() + " " + slot.getLetter() + " " + juce::String (slot.getSortOrder()));
    }
    return found.joinIntoString (", ");
}

// The signature is attached and not copied. A ValueTree has one parent at a time, so each layout
// needs a signature of its own.
juce::ValueTree layoutOf (const juce::ValueTree& signature)
{
    juce::ValueTree layout (ids::SIGNATURE_LAYOUT);
    layout.appendChild (signature, nullptr);
    return layout;
}

// Turns diatonic pitches into offsets from the middle line c, 16 units to a step and positive
// upwards, the unit the stored offsets use.
juce::String positionsText (const std::array<int, 7>& positions, int c)
{
    juce::StringArray offsets;
    for (const int p : positions)
        offsets.add (juce::String ((p - c) * 16));
    return offsets.joinIntoString (",");
}
} // namespace

TEST (HvrTransposition, ConcertSignaturesBecomeTheStaffsOwn)
{
    struct Case
    {
        juce::ValueTree concert;
        // Steps and semitones from written to sounding pitch: -1 and -2 sound a whole tone below
        // the page, so the written signature lies a whole tone above the concert one.
        int diatonic, chromatic;
        const char* expected;
    };
    // Where the concert signature leaves a letter natural, the new key still counts. In the fifth
    // row D major brings F and C sharp; the concert E, a quarter tone flat, lowers that F sharp to
    // a quarter sharp, the C sharp stays, and A a quarter sharp becomes B a quarter sharp.
    const Case cases[] = {
        { signatureOfSlots ({ { Sharp, "F" } }), -1, -2, "Sharp F 0, Sharp C 1, Sharp G 2" },
        { signatureOfSlots ({ { Flat, "B" }, { Flat, "E" } }), -1, -2, "" },
        { signatureOfSlots ({ { Flat, "B" }, { Flat, "E" } }), -2, -3, "Flat B 0, Flat E 1, Flat A 2, Flat D 3, Flat G 4" },
        { signatureOfSlots ({ { QuarterFlat, "B" }, { Flat, "E" } }), -1, -2, "QuarterSharp C 0" },
        { signatureOfSlots ({ { QuarterFlat, "E" }, { QuarterSharp, "A" } }), -1, -2, "QuarterSharp F 0, Sharp C 1, QuarterSharp B 2" },
        // Two slots of one letter: the later alteration, the earlier place.
        { signatureOfSlots ({ { Sharp, "F" }, { Flat, "B" }, { QuarterSharp, "F" } }), -7, -12, "QuarterSharp F 0, Flat B 1" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (describe (layoutSignatureForStaff (c.concert, c.diatonic, c.chromatic)), c.expected)
            << describe (c.concert) << " at " << c.diatonic << "/" << c.chromatic;
}

TEST (HvrTransposition, LettersNoAccidentalHoldsAreLeftOutAndListed)
{
    // For an instrument in B flat a concert E sharp is a written F double sharp and a concert E a
    // quarter tone sharp a written F a sharp and a quarter tone sharp; for one in A a concert G
    // flat is a written B double flat.
    struct Case
    {
        juce::ValueTree concert;
        int diatonic, chromatic;
        const char* expected;
        const char* letter;
        double alteration;
    };
    // The alterations add up in semitones. In the last row the key of E flat already has B flat,
    // -1, and the concert G flat takes off one more, giving -2. The B is dropped and the remaining
    // E and A are numbered again from 0.
    const Case cases[] = {
        { signatureOfSlots ({ { Sharp, "E" } }), -1, -2, "Sharp C 0", "F", 2.0 },
        { signatureOfSlots ({ { QuarterSharp, "E" } }), -1, -2, "Sharp C 0", "F", 1.5 },
        { signatureOfSlots ({ { QuarterFlat, "G" } }), -2, -3, "Flat E 0, Flat A 1", "B", -1.5 },
        { signatureOfSlots ({ { Flat, "G" } }), -2, -3, "Flat E 0, Flat A 1", "B", -2.0 },
    };
    for (const auto& c : cases)
    {
        std::vector<UnwritableAccidental> unwritable;
        EXPECT_EQ (describe (layoutSignatureForStaff (c.concert, c.diatonic, c.chromatic, &unwritable)), c.expected) << describe (c.concert);
        ASSERT_EQ (unwritable.size(), 1u) << describe (c.concert);
        EXPECT_EQ (pitchLetterNames()[unwritable[0].pitchClass], c.letter) << describe (c.concert);
        EXPECT_EQ (unwritable[0].alteration, c.alteration) << describe (c.concert);
    }
}

TEST (HvrTransposition, WrittenAlterationsRoundToTheNearestAccidental)
{
    // Anything beyond a semitone is held to Sharp or Flat. The halfway values show how ties fall:
    // 0.25 and -0.25 go to Natural, and -0.75 goes to Flat and not to QuarterFlat.
    const std::pair<double, AccidentalType> cases[] = { { 2.0, Sharp }, { 1.5, Sharp }, { 0.25, Natural }, { -0.25, Natural },
                                                        { -0.75, Flat }, { -2.0, Flat }, { 0.5, QuarterSharp } };
    for (const auto& [alteration, type] : cases)
        EXPECT_EQ (nearestAccidental (alteration), type) << alteration;
}

TEST (HvrStaffLayout, ConventionalPositionsOfTheFourClefs)
{
    struct Case
    {
        int c;
        bool tenor;
        const char* sharps;
        const char* flats;
    };
    // The centres are the middle lines of treble, bass, alto and tenor. In the treble F is 45,
    // four steps above 41, so 64; in the bass it is 31, two above 29, so 32. Tenor sharps start
    // low instead: F at 31 lies two steps under 33, giving -32, and C follows above it at 32.
    const Case cases[] = {
        { 41, false, "64,16,80,32,-16,48,0", "0,48,-16,32,-32,16,-48" },
        { 29, false, "32,-16,48,0,-48,16,-32", "-32,16,-48,0,-64,-16,-80" },
        { 35, false, "48,0,64,16,-32,32,-16", "-16,32,-32,16,-48,0,-64" },
        { 33, true, "-32,32,-16,48,0,64,16", "16,64,0,48,-16,32,-32" },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (positionsText (keySignaturePositions (AccidentalFamily::sharps, c.tenor, c.c), c.c), c.sharps) << "centre " << c.c;
        EXPECT_EQ (positionsText (keySignaturePositions (AccidentalFamily::flats, c.tenor, c.c), c.c), c.flats) << "centre " << c.c;
    }
}

TEST (HvrStaffLayout, ClefLayoutOnBassAndTenorStaves)
{
    auto bass = layoutOf (signatureOfSlots ({ { Sharp, "F" }, { Sharp, "C" } }));
    clefLayout (bass, "clef.bass", 29);
    EXPECT_EQ (bass[ids::DYS].toString(), "32,-16");

    auto tenor = layoutOf (signatureOfSlots ({ { Sharp, "F" }, { Sharp, "C" } }));
    // The octave suffix in the style name does not hide that this is a tenor clef, so the low
    // first sharp is used.
    clefLayout (tenor, "clef.tenor.down.8", 33);
    EXPECT_EQ (tenor[ids::DYS].toString(), "-32,32");

    auto natural = layoutOf (signatureOfSlots ({ { Natural, "E" } }));
    // The E at 44 is three steps above the middle line and the one at 37 four below, so the upper
    // one wins: 3 x 16 = 48.
    clefLayout (natural, "clef.treble", 41);
    EXPECT_EQ (natural[ids::DYS].toString(), "48") << "a natural stands at the nearest pitch of its letter";
}

TEST (HvrStaffLayout, DrawnLayoutKeepsTrebleHeightsAndFoldsOtherClefs)
{
    auto treble = layoutOf (signatureOfSlots ({ { Sharp, "F" }, { QuarterFlat, "B" }, { Flat, "E" } }));
    drawnLayout (treble, Dys ({ 64, 0, 48 }), 41);
    EXPECT_EQ (treble[ids::DYS].toString(), "64,0,48");

    auto bass = layoutOf (signatureOfSlots ({ { Sharp, "F" } }));
    // Drawn heights are relative to a treble staff: 64 means the F at 45. That is 16 steps above
    // the bass centre 29, and two octaves down leave 2 steps, so 32.
    drawnLayout (bass, Dys ({ 64 }), 29);
    EXPECT_EQ (bass[ids::DYS].toString(), "32");
}

TEST (HvrStaffLayout, TwentySlotsGetSixteenOffsets)
{
    juce::ValueTree signature (ids::SIGNATURE);
    auto list = slotListOf (signature);
    for (int i = 0; i < 20; ++i)
        list.appendChild (SignatureSlot::create (i, Sharp, i % 7).getTree(), nullptr);
    auto layout = layoutOf (signature);
    clefLayout (layout, "clef.treble", 41);
    EXPECT_EQ (Dys::of (layout).size(), 16u);
    // Reading past the stored offsets gives 0, so slots 16 to 19 still have a height.
    EXPECT_EQ (Dys::of (layout).at (18), 0);
}

TEST (HvrStaffLayout, FoldingBringsEveryOffsetWithinFiveSteps)
{
    juce::ValueTree layout (ids::SIGNATURE_LAYOUT);
    // Whole octaves of 7 steps are taken off: 160 is 10 steps and becomes 3, so 48; -112 is
    // exactly one octave and becomes 0; 80 is 5 steps, still within the limit, and stays.
    Dys ({ 160, -112, 80 }).writeTo (layout);
    foldOffsetsToStaff (layout, 41);
    EXPECT_EQ (layout[ids::DYS].toString(), "48,0,80");
}

TEST (HvrGlyphs, TableAndPlacement)
{
    // Indexed by accidental type, so the entries must keep the order of the enum values.
    const int symbols[] = { 258, 262, 259, 261, 260 };
    for (int t = Flat; t <= Natural; ++t)
    {
        EXPECT_EQ (glyphFor (t).hostSymbol, symbols[t]);
        const auto image = renderAccidentalGlyph (t, 30);
        ASSERT_TRUE (image.isValid()) << accidentalTypeToString (t) << ": every accidental draws, from a font or vectors";
        EXPECT_EQ (image.getHeight(), 30);
    }
    EXPECT_EQ (glyphFor (9).hostSymbol, 262) << "other values get the sharp";
    EXPECT_EQ (glyphHeightForSpace (12), 30);

    const juce::Image tenByTen (juce::Image::ARGB, 10, 10, true);
    // Centring the image would put its top left at 95, 45; a flat is placed two pixels higher than
    // that, while the sharp below is simply centred.
    EXPECT_EQ (placeAccidentalGlyph (Flat, { 100, 50 }, tenByTen), juce::Point<int> (95, 43));
    const juce::Image fiveByFive (juce::Image::ARGB, 5, 5, true);
    EXPECT_EQ (placeAccidentalGlyph (Sharp, { 100, 50 }, fiveByFive), juce::Point<int> (98, 48)) << "2.5 rounds to even";
}

TEST (HvrGlyphs, AnEmptyOutlineDrawsNothing)
{
    // No path gives an invalid image, which a caller can test for before drawing.
    EXPECT_FALSE (renderOutline ({}, 30).isValid());
    EXPECT_FALSE (trebleClefOutline (96.0f).isEmpty());
}
