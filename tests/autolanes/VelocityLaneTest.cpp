// The velocity lane: stalks, drawing and resetting velocities, and the "noteVel" records.
#include "LaneFixture.h"

#include "products/lmv/curves/velocity/NoteVel.h"
#include "products/lmv/curves/velocity/VelocityLane.h"
#include "products/lmv/editor/lanes/RoundEven.h"
#include "products/lmv/state/ScoreIds.h"

namespace
{
using ov::test::LaneFixture;
using ov::test::mouseAt;
using Mods = juce::ModifierKeys;
namespace sid = lmv::sid;

// The note comes by value but shares its data with the caller's handle, so the properties land on
// the real note. Returning it allows use inside an initialiser.
juce::ValueTree withProps (juce::ValueTree note, std::initializer_list<std::pair<juce::Identifier, juce::var>> props)
{
    for (const auto& [id, value] : props)
        note.setProperty (id, value, nullptr);
    return note;
}

TEST (NoteVelText, RecordsForPhantomAndScoreNotes)
{
    LaneFixture f (6);
    auto staff2 = f.staffWithId (2);
    auto staff1 = f.staffWithId (1);
    struct Case
    {
        juce::ValueTree note;
        const char* record;
    };
    // A phantom note takes its position from phantomIdf, so the first record has 256 and not the
    // note's own 300, and its velocity from vel. A score note is named by potNum and index, leaves
    // the next field empty, and gives useSoundVel as T or F before soundVel.
    const Case cases[] = {
        { withProps (staff2.addNote (5, 300, 60, 128, 2).getTree(), { { sid::phantomIdf, "5,256,128" }, { sid::vel, 90 } }), "2,5,C,256,60,128,F,90" },
        { withProps (staff1.addNote (3, 0, 62, 256, 1).getTree(), { { sid::potNum, 0 }, { sid::index, 1 }, { sid::useSoundVel, true }, { sid::soundVel, 100 } }),
          "1,3,W,0,1,,T,100" },
        { withProps (staff1.addNote (3, 0, 64, 256, 1).getTree(), { { sid::potNum, 0 }, { sid::index, 1 }, { sid::useSoundVel, false }, { sid::soundVel, -1 } }),
          "1,3,W,0,1,,F,-1" },
        { staff1.addNote (2, 0, 64, 256, 1).getTree(), "1,2,W,0,0,,F,0" }, // absent numbers read 0
    };
    std::vector<juce::ValueTree> all;
    for (const auto& c : cases)
    {
        EXPECT_EQ (lmv::actions::noteVelEntry (lmv::Note (c.note)), c.record);
        all.push_back (c.note);
    }
    // Records are joined by semicolons with none at the end, and an empty list gives an empty
    // text.
    EXPECT_EQ (lmv::actions::noteVelText ({ cases[0].note, cases[1].note }), "2,5,C,256,60,128,F,90;1,3,W,0,1,,T,100");
    EXPECT_EQ (lmv::actions::noteVelText ({}), "");
}

// Four bars of 160 px; a velocity lane 100 px high for staff 1. Bar 2 starts at x 160.
struct VelTest : LaneFixture, ::testing::Test
{
    // At this size one bar of 1024 ticks takes 160 px, or 6.4 ticks per pixel, and the 100 px of
    // height span the velocities 0 to 127.
    VelTest() { velocity.setSize (640, 100); }

    lmv::ve::VelLane& lane() { return velocity.getContainer().getLane(); }
    lmv::ve::VelLaneTool& tool() { return velocity.getContainer().getTool(); }

    // The index tells the notes of a chord apart in the records sent.
    juce::ValueTree scoreNote (int bar, int pos, int pitch, int index)
    {
        return withProps (addNote (bar, pos, pitch, 256, 1).getTree(), { { sid::potNum, 0 }, { sid::index, index } });
    }

    // Presses at the first point, drags through the others and releases at the last one with no
    // button held. One point makes a plain click; the list must not be empty, since its first
    // element is read at once.
    void gesture (std::initializer_list<juce::Point<float>> points, int mods = Mods::leftButtonModifier)
    {
        auto it = points.begin();
        lane().mouseDown (mouseAt (lane(), it->x, it->y, mods));
        for (++it; it != points.end(); ++it)
            lane().mouseDrag (mouseAt (lane(), it->x, it->y, mods));
        lane().mouseUp (mouseAt (lane(), (points.end() - 1)->x, (points.end() - 1)->y, 0));
    }

    lmv::VelocityLane velocity { staffWithId (1), lumivar, context.laneContext };
};

TEST_F (VelTest, PressHeightSetsTheVelocityClampedToTheLane)
{
    auto note = scoreNote (2, 0, 60, 0);
    struct Case
    {
        float y;
        int velocity;
        int stalk;
    };
    // The velocity is the height above the bottom scaled to 127: y 25 gives 75 * 1.27 = 95.25, so
    // 95, and its stalk is 95 / 1.27 = 74.8, so 75 px. At y 50 the exact half 63.5 becomes 63.
    // Heights outside the lane stop at 0 and 127.
    const Case cases[] = { { 25, 95, 75 }, { 120, 0, 0 }, { -10, 127, 100 }, { 50, 63, 50 } };
    for (const auto& c : cases)
    {
        gesture ({ { 165, c.y } });
        EXPECT_EQ ((int) note[sid::soundVel], c.velocity) << c.y;
        EXPECT_TRUE ((bool) note[sid::useSoundVel]);
        EXPECT_EQ (lmv::roundEven (100.0 * lmv::ve::VelLane::shownVelocity (note) / 127.0), c.stalk);
        EXPECT_EQ (lane().getTag().getText(), juce::String (c.velocity));
    }
}

TEST_F (VelTest, ReachIsTwentyPixelsFromTheStalksLeftEdge)
{
    auto note = scoreNote (2, 0, 60, 0); // stalk at x 160
    struct Case
    {
        float x;
        bool changes;
    };
    // Both ends count: from the stalk at 160 the reach runs over 160 to 180, and nothing left of
    // the stalk is hit.
    const Case cases[] = { { 159, false }, { 160, true }, { 175, true }, { 180, true }, { 181, false } };
    for (const auto& c : cases)
    {
        // Cleared before each press, so that the property's presence tells whether this press
        // wrote it and not an earlier one.
        note.removeProperty (sid::soundVel, nullptr);
        gesture ({ { c.x, 25 } });
        EXPECT_EQ (note.hasProperty (sid::soundVel), c.changes) << c.x;
    }
}

TEST_F (VelTest, ChordChangesOnlyItsSelectedNotes)
{
    auto a = scoreNote (2, 0, 60, 0), b = scoreNote (2, 0, 64, 1), c = scoreNote (2, 0, 67, 2);
    // Stalks are keyed by tick: bar 2 starts at 1024, and the three notes there share one stalk.
    EXPECT_EQ (lane().countStalks().at (1024).notes, 3);
    gesture ({ { 165, 25 } });
    for (const auto& n : { a, b, c })
        EXPECT_EQ ((int) n[sid::soundVel], 95);

    b.setProperty (sid::selected, true, nullptr);
    // Without a selection the whole chord changed; now the selected note alone does. y 75 gives 25
    // * 1.27 = 31.75, so 32, and the record names just index 1.
    gesture ({ { 165, 75 } });
    EXPECT_EQ ((int) a[sid::soundVel], 95);
    EXPECT_EQ ((int) b[sid::soundVel], 32);
    EXPECT_EQ ((int) c[sid::soundVel], 95);
    EXPECT_EQ (sent().back().dataStr, "1,2,W,0,1,,T,32");
}

TEST_F (VelTest, DragSendsEachChangedNoteOnceWithItsLastValue)
{
    auto first = scoreNote (1, 0, 60, 0);
    auto phantom = withProps (addNote (1, 512, 62, 128, 2).getTree(), { { sid::phantomIdf, "1,512,128" } });
    // Across both stalks and back to the first one.
    gesture ({ { 2, 90 }, { 82, 60 }, { 5, 30 } });
    ASSERT_EQ (sent().size(), 1u);
    EXPECT_EQ (sent()[0].method, "noteVel");
    // The first note gets 13 at y 90, then 89 at y 30 on the way back, and just the last value is
    // sent. The phantom at tick 512 stands at x 80 and gets 40 * 1.27 = 50.8, so 51. Records
    // follow the order in which the notes were first touched.
    EXPECT_EQ (sent()[0].dataStr, "1,1,W,0,0,,T,89;1,1,C,512,62,128,F,51");
    // A phantom keeps its velocity in vel, so its record has F and no sounding velocity is set.
    EXPECT_EQ ((int) phantom[sid::vel], 51);
    EXPECT_FALSE (phantom.hasProperty (sid::soundVel));

    gesture ({ { 600, 30 } }); // no stalk: an empty text still goes
    EXPECT_EQ (sent().back().dataStr, "");
}

TEST_F (VelTest, RightButtonResetsAndHidesTheTagUntilAStalkIsHovered)
{
    auto note = withProps (scoreNote (2, 0, 60, 0), { { sid::useSoundVel, true }, { sid::soundVel, 100 } });
    gesture ({ { 165, 25 } });
    EXPECT_TRUE (lane().getTag().isVisible());
    gesture ({ { 165, 25 } }, Mods::rightButtonModifier);
    // A reset stores -1 as the sounding velocity and clears the flag; the height of the press
    // plays no part.
    EXPECT_EQ (sent().back().dataStr, "1,2,W,0,0,,F,-1");
    EXPECT_FALSE ((bool) note[sid::useSoundVel]);
    EXPECT_FALSE (lane().getTag().isVisible());

    // The eraser cursor stays after the release until the mouse passes over a stalk.
    lane().mouseMove (mouseAt (lane(), 400, 50, 0));
    // The same point gives 6 here and 0 at the end: passing over the stalk at x 170 is what ends
    // the eraser.
    EXPECT_EQ (tool().cursorKind(), 6);
    lane().mouseMove (mouseAt (lane(), 170, 50, 0));
    EXPECT_EQ (tool().cursorKind(), 5);
    lane().mouseMove (mouseAt (lane(), 400, 50, 0));
    EXPECT_EQ (tool().cursorKind(), 0);
}

TEST_F (VelTest, SoundingPositionPlacesScoreNoteStalks)
{
    // 256 ticks are 40 px, so the stalk moves from x 160 to x 200.
    auto played = withProps (scoreNote (2, 0, 60, 0), { { sid::soundDelta, 256 } }); // plays at x 200
    auto phantom = withProps (addNote (2, 0, 62, 128, 2).getTree(), { { sid::soundDelta, 256 } });
    EXPECT_EQ (lane().stalkTick (played), 1024 + 256);
    // A phantom note ignores soundDelta and stays at its written position.
    EXPECT_EQ (lane().stalkTick (phantom), 1024);
    // x 205 is within the reach of the stalk at 200 but 45 px from the phantom's at 160; the
    // answer is the stalk's tick.
    EXPECT_EQ (lane().stalkAt (205), 1280);
}
} // namespace
