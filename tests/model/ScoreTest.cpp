/*
 * Exercises Score as the owner of bars, tempo curve, staves, tracks and active region. Most tests
 * start from the ThreeBars fixture, whose bars begin at global ticks 0, 768 and 1792 and end at
 * 2816; the expected numbers follow from those starts. Positions are a bar id plus ticks within
 * the bar, and the tests convert them to global ticks, back again, and across bar lines. The
 * others cover tempo between curve points, what clear() leaves in place, and the copies that staff
 * bars take from the bar list.
 */
#include <gtest/gtest.h>

#include "products/lmv/model/Bar.h"
#include "products/lmv/model/Region.h"
#include "products/lmv/model/Score.h"
#include "products/lmv/state/ScoreIds.h"
#include "products/lmv/model/TempoPointCodes.h"
#include "products/lmv/model/Track.h"

using namespace lmv;

namespace
{
/** Bars 3 (768 ticks), 4 (1024) and 5 (1024), created out of order. */
struct ThreeBars : ::testing::Test
{
    ThreeBars()
    {
        // Lengths are set after all three bars exist, so the global positions must be recomputed
        // by setBarLength, not just at creation.
        for (int id : { 5, 3, 4 })
            score.getOrCreateBar (id);
        score.setBarLength (3, 768);
        score.setBarLength (4, 1024);
        score.setBarLength (5, 1024);
    }

    juce::ValueTree addTempoPoint (int barId, int pos, double val, const char* shape, const char* muted = "P")
    {
        juce::ValueTree point (sid::CURVEPOINT);
        point.setProperty (sid::barId, barId, nullptr)
             .setProperty (sid::pos, pos, nullptr)
             .setProperty (sid::val, val, nullptr)
             .setProperty (sid::reachShape, shape, nullptr)
             .setProperty (sid::muted, muted, nullptr);
        // Appends straight to the curve's tree. ValueTree handles share their node, so a caller
        // can change the returned point later and the curve sees it.
        score.getTempoCurve().getCore().appendChild (point, nullptr);
        return point;
    }

    Score score { juce::ValueTree (sid::SCORE) };
};

// Reads the stored start of the bars in list order, so one comparison covers both sorting and
// numbering.
std::vector<int> globalPositions (Score& score)
{
    std::vector<int> result;
    for (const auto& bar : score.getBarList())
        result.push_back (Bar (bar).getGlobalPos());
    return result;
}
} // namespace

TEST_F (ThreeBars, BarsAreSortedWithGlobalPositions)
{
    auto list = score.getBarList();
    ASSERT_EQ (list.getNumChildren(), 3);
    EXPECT_EQ ((int) list.getChild (0)[sid::id], 3);
    EXPECT_EQ ((int) list.getChild (2)[sid::id], 5);
    EXPECT_EQ (globalPositions (score), (std::vector<int> { 0, 768, 1792 }));
    EXPECT_EQ (score.getTotalLength(), 2816);
    EXPECT_EQ (score.getEndPoser(), Poser (5, 1024));
}

TEST_F (ThreeBars, NewBarGoesInPlaceAndLengthRenumbersFollowers)
{
    score.getOrCreateBar (9);
    score.setBarLength (9, 512);
    // Bar 7 is created after bar 9 but must land before it, at index 3.
    score.getOrCreateBar (7);
    EXPECT_EQ ((int) score.getBarList().getChild (3)[sid::id], 7);
    // Bar 7 starts at 1792 + 1024 = 2816, and its 256 ticks push bar 9 to 3072.
    score.setBarLength (7, 256);
    EXPECT_EQ (globalPositions (score), (std::vector<int> { 0, 768, 1792, 2816, 3072 }));

    // Shortening bar 4 by 512 moves bars 5, 7 and 9 back by 512, while bars 3 and 4 keep their
    // starts.
    score.setBarLength (4, 512);
    EXPECT_EQ (globalPositions (score), (std::vector<int> { 0, 768, 1280, 2304, 2560 }));

    score.setBarLength (42, 100); // a missing bar is ignored
    EXPECT_FALSE (score.findBar (42).isValid());
}

TEST_F (ThreeBars, PositionsToGlobalTicksAndBack)
{
    struct Case { int ticks; std::optional<Poser> poser; };
    // A tick on a bar line belongs to the bar that starts there: 1792 is (5, 0), not (4, 1024).
    // 800 lies 800 - 768 = 32 ticks into bar 4. The last bar has no upper limit here, so 5000
    // becomes 5000 - 1792 = 3208 in bar 5.
    const Case cases[] = {
        { 0, Poser (3, 0) },
        { 800, Poser (4, 32) },
        { 1792, Poser (5, 0) },
        { 5000, Poser (5, 3208) }, // past the last bar's end
        { -1, std::nullopt },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (score.toPoser (c.ticks), c.poser) << c.ticks;
        if (c.poser)
        {
            EXPECT_EQ (score.toGlobalTicks (c.poser->barId, c.poser->pos), c.ticks);
        }
    }
    EXPECT_EQ (score.toGlobalTicks (4, 10), 778);
    EXPECT_EQ (score.toGlobalTicks (3, 2000), 2000); // past bar 3's end, not normalised
    // For an unknown bar the result 0 looks the same as the start of the first bar;
    // toGlobalTicksIfBar tells the two apart with an empty optional.
    EXPECT_EQ (score.toGlobalTicks (9, 10), 0);
    EXPECT_EQ (score.toGlobalTicksIfBar (9, 10), std::nullopt);
    // The later position comes first: 1792 - (768 + 512) = 512.
    EXPECT_EQ (score.ticksBetween ({ 5, 0 }, { 4, 512 }), 512);
}

TEST_F (ThreeBars, NormalisesPositionsAcrossBars)
{
    struct Case { int barId, ticks; std::optional<Poser> expected; };
    // Overflow walks forward and negative ticks walk backward, one bar length at a time. (4, 1100)
    // leaves 1100 - 1024 = 76 in bar 5. (5, -1776) becomes -752 in bar 4, then -752 + 768 = 16 in
    // bar 3, whereas -1800 ends at -8 before the first bar and has no result. Unlike toPoser,
    // running past the end of the last bar also gives no result.
    const Case cases[] = {
        { 4, 1100, Poser (5, 76) },
        { 4, -10, Poser (3, 758) },
        { 4, 1024, Poser (5, 0) },
        { 5, -1776, Poser (3, 16) },
        { 5, -1800, std::nullopt },
        { 3, -1, std::nullopt },
        { 5, 2000, std::nullopt },
        { 42, 0, std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ (score.normalizePoser (c.barId, c.ticks), c.expected) << c.barId << "," << c.ticks;
}

TEST (Score, PositionsWithoutBars)
{
    Score score { juce::ValueTree (sid::SCORE) };
    EXPECT_EQ (score.toPoser (0), std::nullopt);
    EXPECT_TRUE (score.getEndPoser().isNull());
    // A null end position carries -1 as its bar id.
    EXPECT_EQ (score.getEndPoser().barId, -1);
    EXPECT_EQ (score.getTotalLength(), 0);
    EXPECT_EQ (score.getTempoAt ({ 1, 0 }), 0.0f);
    EXPECT_TRUE (score.getLastPoser().isNull());
}

TEST_F (ThreeBars, ActiveRegionWritesMissingBarsAsNoPosition)
{
    struct Case { int from, to; const char* text; };
    // The start is written as tick 0 of the first bar and the end as the full length of the last
    // one. Bar 12 does not exist, so its side is left empty just as for -1, but the separator
    // stays.
    const Case cases[] = {
        { 3, 5, "3,0|5,1024" },
        { -1, 4, "|4,1024" },
        { 3, 12, "3,0|" },
        { 12, -1, "|" },
    };
    for (const auto& c : cases)
    {
        score.setActiveRegion (c.from, c.to);
        const auto text = score.getTree()[sid::activeRegion].toString();
        EXPECT_EQ (text, c.text);
        // Reading the text back must turn the empty side into a null position, not into (0, 0).
        EXPECT_EQ (Region::fromString (text).to.isNull(), c.to == 12 || c.to == -1);
    }
}

TEST_F (ThreeBars, TempoAtPosition)
{
    score.getTempoCurve().setStartLevel (100.0);
    EXPECT_FLOAT_EQ (score.getTempoAt ({ 4, 0 }), 100.0f);

    auto jump = addTempoPoint (4, 0, 120.0, "J");
    addTempoPoint (5, 0, 60.0, "R");
    struct Case { Poser at; float bpm; };
    // Before the "J" point the level stays at 100, then jumps to 120 at tick 768. The "R" point at
    // tick 1792 is approached in a straight line, so halfway, at tick 1280, the tempo is (120 +
    // 60) / 2 = 90. After the last point its level holds, and a null position gives the start
    // level.
    for (const auto& c : { Case { { 3, 10 }, 100.0f }, Case { { 4, 512 }, 90.0f }, Case { { 5, 0 }, 60.0f },
                           Case { { 5, 900 }, 60.0f }, Case { Poser::null(), 100.0f } })
        EXPECT_NEAR (score.getTempoAt (c.at), c.bpm, 0.01f) << c.at.toString();

    // With the jump muted the ramp to 60 starts from level 100 at tick 0. Tick 1280 of 1792 gives
    // about 71.4 instead of 90.
    jump.setProperty (sid::muted, "M", nullptr);
    EXPECT_NEAR (score.getTempoAt ({ 4, 512 }), 100.0f - 40.0f * 1280.0f / 1792.0f, 0.01f);
}

TEST_F (ThreeBars, TempoStaysFlatBeforeJumpOrMutedRamp)
{
    score.getTempoCurve().setStartLevel (80.0);
    addTempoPoint (4, 0, 120.0, "J");
    EXPECT_FLOAT_EQ (score.getTempoAt ({ 3, 500 }), 80.0f);
    score.getTempoCurve().clearPoints();
    // A muted point neither bends the line before it nor sets the level after it, so 80 holds on
    // both sides. That 80 also shows clearPoints leaves the start level alone.
    addTempoPoint (4, 0, 120.0, "R", "M");
    EXPECT_FLOAT_EQ (score.getTempoAt ({ 3, 500 }), 80.0f);
    EXPECT_FLOAT_EQ (score.getTempoAt ({ 5, 0 }), 80.0f);
}

TEST_F (ThreeBars, ClearKeepsRegionSoundSetAndStartLevel)
{
    // Must run while bars 3 and 5 exist, since missing bars are written as no position.
    score.setActiveRegion (3, 5);
    score.getSoundSet().setFromHost ("NotePerformer");
    score.getTempoCurve().setStartLevel (90.0);
    addTempoPoint (4, 0, 120.0, "J");
    score.getOrCreateStaff (1);
    score.getHitPointList().add (juce::ValueTree (sid::HITPOINT));

    score.clear();
    EXPECT_EQ (score.getBarList().getNumChildren(), 0);
    EXPECT_EQ (score.getTrackList().getNumChildren(), 0);
    EXPECT_EQ (score.getTempoCurve().getCore().getNumChildren(), 0);
    EXPECT_EQ (score.getHitPointList().getTree().getNumChildren(), 0);
    // The region text outlives the bars it names; it is kept as stored and not checked against the
    // emptied bar list.
    EXPECT_EQ (score.getTree()[sid::activeRegion].toString(), "3,0|5,1024");
    EXPECT_TRUE (score.getSoundSet().isNotePerformer());
    EXPECT_DOUBLE_EQ (score.getTempoCurve().getStartLevel(), 90.0);
}

TEST (Score, TracksStavesAndSummary)
{
    Score score { juce::ValueTree (sid::SCORE) };
    const char* names[] = { "A", "B", "C", "D" };
    for (int i = 0; i < 4; ++i)
        score.getOrCreateStaff (i + 1).setProperty (sid::name, names[i], nullptr);
    EXPECT_EQ (score.getOrCreateStaff (2), score.findStaff (2));
    EXPECT_EQ (score.getTrackList().getNumChildren(), 4);
    // Three names are listed and a fourth staff turns into the ellipsis.
    EXPECT_EQ (score.getStaffNamesSummary(), "A, B, C, ...");

    const auto first = score.addAudioTrack ("Voice");
    const auto second = score.addAudioTrack ("Drums");
    EXPECT_EQ (score.getTrackList().getChild (4), first) << "a new audio track comes last";
    EXPECT_EQ (score.getTrackList().getChild (5), second);
    EXPECT_TRUE (score.hasAudioTracks());
    // Audio tracks do not count towards the summary, though they share the track list with the
    // staves.
    EXPECT_EQ (score.getStaffNamesSummary(), "A, B, C, ...");

    Score two { juce::ValueTree (sid::SCORE) };
    EXPECT_EQ (two.getStaffNamesSummary(), "");
    two.getOrCreateStaff (1).setProperty (sid::name, "A", nullptr);
    two.getOrCreateStaff (2).setProperty (sid::name, "B", nullptr);
    EXPECT_EQ (two.getStaffNamesSummary(), "A, B");
    EXPECT_FALSE (two.hasAudioTracks());
}

TEST_F (ThreeBars, StaffBarsCopyTheBarOnceAndStaySorted)
{
    // Staff 2 does not exist yet and is made on the way. Bar 5 is asked for before bar 3, which
    // lets the final order check prove sorting by bar id.
    auto first = score.getOrCreateStaffBar (2, 5);
    score.getOrCreateStaffBar (2, 3);
    EXPECT_EQ (first.getGlobalPos(), 1792);
    EXPECT_EQ (first.getLength(), 1024);
    EXPECT_EQ (first.getStaffId(), 2);

    score.setBarLength (3, 1024); // later changes do not rewrite an existing staff bar
    // Bar 5 itself now starts at 1024 + 1024 = 2048, but the staff bar keeps the 1792 it copied
    // when it was made.
    EXPECT_EQ (score.getOrCreateStaffBar (2, 5).getGlobalPos(), 1792);

    const auto unknown = score.getOrCreateStaffBar (2, 8); // a bar the list did not hold
    // Bar 8 was just created without a length, and -1 is what a staff bar reports for that.
    EXPECT_EQ (unknown.getLength(), -1);
    EXPECT_TRUE (score.findBar (8).isValid());

    Staff staff (score.findStaff (2));
    std::vector<int> order;
    for (const auto& sb : staff.getTree().getChildWithName (sid::STAFFBARLIST))
        order.push_back (sb[sid::barId]);
    EXPECT_EQ (order, (std::vector<int> { 3, 5, 8 }));
}
