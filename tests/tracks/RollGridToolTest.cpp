// The piano-roll tool on real staff rows, driven through a desktop window: phantom inserts,
// erasing, moving and resizing notes, the rubber band, and what reaches the host.
#include "RollToolFixture.h"

#include "products/lmv/editor/lanes/RoundEven.h"
#include "products/lmv/editor/roll/ToolCursors.h"

#include <optional>

namespace
{
using ov::test::RollToolFixture;
using ov::test::left;
using ov::test::right;

// Skipping in SetUp keeps the test body from running, so open() is not reached without a display.
// Distances in the tests follow from the opening zoom: 10 pixels are 64 ticks, so 20 are 128 and
// 30 are 192.
class RollTool : public ::testing::Test, public RollToolFixture
{
protected:
    void SetUp() override
    {
        if (! ov::test::hasDisplay())
            GTEST_SKIP() << "needs a display";
    }

    // Texts are compared whole, so the order of messages, and of the notes joined by semicolons
    // within one message, counts as much as the values.
    juce::StringArray sent (const juce::String& method) const { return lumivar.product.dataOf (method); }

    // Reads the staff's list afresh on each call, so a test sees what the tool has written so far,
    // even in the middle of a drag.
    std::vector<lmv::Note> notesOf (int staff)
    {
        std::vector<lmv::Note> notes;
        for (const auto& n : lmv::Staff (score().findStaff (staff)).findNoteList())
            notes.emplace_back (n);
        return notes;
    }
};

// One pen drag starting at tick 100 of bar 1 on pitch 60. The sent text reads staff, bar,
// position, pitch, velocity, duration.
struct InsertCase
{
    const char* name;
    bool snapOn, ctrlHeld;
    int pos;
    std::vector<int> durAfterDrag; // after dragging 10, then 30 pixels right of the press
    const char* sentText;
};

class PhantomInsert : public RollTool, public ::testing::WithParamInterface<InsertCase>
{
};

TEST_P (PhantomInsert, ClickAndDragSetPositionAndLength)
{
    const auto& c = GetParam();
    open (1);
    snapping (c.snapOn);
    // Stands in for the real keyboard, so the case alone decides whether Ctrl counts as held. The
    // lambda keeps its own copy of the flag.
    lmv::SnapSettings::setCtrlHeldSource ([held = c.ctrlHeld] { return held; });
    useTool ("Phantom");

    std::vector<int> durs;
    // The callback runs after each move with the button still down. Reading the last note there
    // shows that the phantom is already in the model and grows while the mouse moves, before
    // anything is released.
    drag (at (100, 60), { { 10, 0 }, { 30, 0 } }, left, [&] { durs.push_back (notesOf (1).back().getDur()); });

    const auto notes = notesOf (1);
    ASSERT_EQ (notes.size(), 1u);
    EXPECT_TRUE (notes[0].isPhantom());
    EXPECT_EQ (notes[0].getPos(), c.pos);
    EXPECT_EQ (durs, c.durAfterDrag);
    EXPECT_EQ ((int) notes[0].getTree()[lmv::sid::vel], 100);
    // The identifier holds bar, position and duration, and must match the length at the end of the
    // drag: 192 here, not the 64 of the first move.
    EXPECT_EQ (notes[0].getTree()[lmv::sid::phantomIdf].toString(), "1," + juce::String (c.pos) + "," + juce::String (durs.back()));
    EXPECT_EQ (sent ("commandNoteInsert"), juce::StringArray (c.sentText));
}

// With snapping, the press at 100 falls back to 64 and the ends at 164 and 292 fall back to 128
// and 256, giving lengths 64 and 192. Without it the start stays at 100 and the same lengths come
// from the raw ends. Ctrl with snapping on must equal snapping off.
INSTANTIATE_TEST_SUITE_P (
    Snap, PhantomInsert,
    ::testing::Values (InsertCase { "SnapsToTheGrid", true, false, 64, { 64, 192 }, "1,1,64,60,100,192" },
                       InsertCase { "WithoutSnapping", false, false, 100, { 64, 192 }, "1,1,100,60,100,192" },
                       InsertCase { "CtrlTurnsSnappingOff", true, true, 100, { 64, 192 }, "1,1,100,60,100,192" }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST_F (RollTool, PhantomClickWithoutSnappingInsertsOneTick)
{
    open (1);
    snapping (false);
    useTool ("Phantom");
    click (at (100, 60));
    EXPECT_EQ (sent ("commandNoteInsert"), juce::StringArray ("1,1,100,60,100,1"));
}

TEST_F (RollTool, PhantomPressBelowTheLowestRowInsertsNothing)
{
    open (1, 900, 900); // at a fifth of the row height all 128 rows fit with room below them
    auto& port = area->getLanesArea().getLaneRefs().front()->getRollPort();
    port.setVerticalZoom (0.2f);
    port.setScrollY (0.0f);
    snapping (false);
    useTool ("Phantom");
    // The bottom edge of pitch 0's row. The first click goes one row height lower, and the
    // assertion makes sure that point is still on the grid; otherwise the click would miss it and
    // the test would pass for the wrong reason.
    const auto below = port.pitchToY (0) + port.getRowHeightPx();
    ASSERT_LT (below + port.getRowHeightPx(), (float) grid().getHeight()) << "the row must leave room below pitch 0";

    click (window->getLocalPoint (&grid(), juce::Point<float> (grid().tickToX (100), below + port.getRowHeightPx())));
    EXPECT_TRUE (notesOf (1).empty());
    EXPECT_TRUE (sent ("commandNoteInsert").isEmpty());

    click (window->getLocalPoint (&grid(), juce::Point<float> (grid().tickToX (100), port.pitchToY (0) + port.getRowHeightPx() / 2.0f)));
    EXPECT_EQ (sent ("commandNoteInsert"), juce::StringArray ("1,1,100,0,100,1")) << "pitch 0 still inserts";
}

TEST_F (RollTool, RightPressErasesTheNoteUnderItWithTheSelectedOnes)
{
    open (1);
    // The last argument of note() tells the kinds apart here: 1 gives a written note, sent as W
    // with its potNum and index, and 2 a phantom, sent as C with position, pitch and duration. The
    // sound duration set below is the edit that erasing has to take off again.
    auto written = note (1, 0, 60, 256, 1);
    set (written, lmv::sid::potNum, 3);
    set (written, lmv::sid::index, 0);
    set (written, lmv::sid::useSoundDur, true);
    set (written, lmv::sid::soundDur, 100);
    auto selectedPhantom = note (2, 128, 64, 256, 2);
    auto underMouse = note (3, 0, 67, 256, 2);
    lumivar.selection.setNoteSelected (written, true);
    lumivar.selection.setNoteSelected (selectedPhantom, true);

    // Tick 2048 + 128 is 128 ticks into bar 3, inside the unselected note there. All three notes
    // go out in one message, the one under the mouse last.
    click (at (2048 + 128, 67), right);

    EXPECT_EQ (sent ("noteErase"), juce::StringArray ("1,1,W,3,0,;1,2,C,128,64,256;1,3,C,0,67,256"));
    const auto left = notesOf (1);
    ASSERT_EQ (left.size(), 1u); // the phantom notes are gone, the written one plays as written
    // Trees compare equal only when they share the same underlying node, so this proves the
    // written note was kept and not replaced by a lookalike.
    EXPECT_EQ (left[0].getTree(), written.getTree());
    EXPECT_FALSE (written.hasSoundEdits());
}

TEST_F (RollTool, DraggingABodyMovesEverySelectedNoteInsideItsOwnBar)
{
    open (1);
    auto first = note (1, 100, 60, 256, 2);
    auto second = note (1, 960, 62, 256, 2);
    lumivar.selection.setNoteSelected (first, true);
    lumivar.selection.setNoteSelected (second, true);

    drag (at (100 + 128, 60), { { 30, 0 } }); // 192 ticks

    // Each entry gives the old bar, position, pitch and duration, by which the note is known, then
    // the new bar, position and duration. Each note snaps by itself: 100 + 192 = 292 goes down to
    // 256, while 960 + 192 = 1152 is on the grid and becomes position 128 of bar 2.
    EXPECT_EQ (sent ("noteSound"), juce::StringArray ("C,1,1,100,60,256,1,256,256;C,1,1,960,62,256,2,128,256"));
    EXPECT_EQ (second.getBarId(), 2);
    EXPECT_EQ (second.getPos(), 128);
    EXPECT_EQ (second.getTree()[lmv::sid::phantomIdf].toString(), "2,128,256");
    // The preview flag belongs to the drag and must be off once the button is up.
    EXPECT_FALSE ((bool) first.getTree()[lmv::sid::_previewMode]);
}

struct ResizeCase
{
    const char* name;
    int grabTick;    // where the note of 256 ticks at 256 is pressed
    float dragPx;
    const char* sentText; // the written note's sound offset and length after the drag
};

class NoteResize : public RollTool, public ::testing::WithParamInterface<ResizeCase>
{
};

TEST_P (NoteResize, EdgesResizeAndTheHostGetsBothSoundFields)
{
    const auto& c = GetParam();
    open (1);
    auto written = note (1, 256, 60, 256, 1);
    set (written, lmv::sid::potNum, 2);
    set (written, lmv::sid::index, 1);
    drag (at (c.grabTick, 60), { { c.dragPx, 0 } });
    EXPECT_EQ (sent ("noteSound"), juce::StringArray (c.sentText));
}

// The two last numbers are the offset from the written start and the sounding length. Moving the
// start 128 ticks right shortens 256 to 128, moving the end 64 ticks right gives 320 with offset
// 0, and pulling the body 128 left changes the offset alone.
INSTANTIATE_TEST_SUITE_P (
    Edges, NoteResize,
    ::testing::Values (ResizeCase { "StartEdgeZone", 256 + 20, 20, "W,1,1,2,1,,128,128" },
                       ResizeCase { "EndEdgeZone", 512 - 20, 10, "W,1,1,2,1,,0,320" },
                       ResizeCase { "BodyMoves", 256 + 128, -20, "W,1,1,2,1,,-128,256" }),
    [] (const auto& info) { return std::string (info.param.name); });

// The band runs from tick 400 in the first row to about 700 in the second. Both notes at 512 to
// 640 lie in it; the one ending at 128 does not and loses its earlier selection, so a band
// replaces the selection instead of adding to it.
TEST_F (RollTool, RubberBandSelectsInEveryRowItCrosses)
{
    open (2, 900, 500);
    const auto inFirst = note (1, 512, 65, 128, 1, 1);
    const auto outside = note (1, 0, 65, 128, 1, 1);
    const auto inSecond = note (1, 512, 62, 128, 1, 2);
    lumivar.selection.setNoteSelected (outside, true);

    const auto from = at (400, 68, 0);
    const auto to = at (700, 60, 1);
    bool shownWhileDragging = false;
    drag (from, { to - from }, left, [&] { shownWhileDragging = tool->isRubberBandVisible(); });

    EXPECT_TRUE (shownWhileDragging);
    EXPECT_FALSE (tool->isRubberBandVisible());
    EXPECT_TRUE (inFirst.isSelected());
    EXPECT_TRUE (inSecond.isSelected());
    EXPECT_FALSE (outside.isSelected());
    EXPECT_TRUE (sent ("noteSound").isEmpty());
}

TEST_F (RollTool, RubberBandIsPaintedOverTheLanes)
{
    open (1);
    const auto from = at (400, 68);
    // Pressed and moved by hand rather than with drag(), because the band has to be still up when
    // the snapshots are taken.
    mouse (from, left);
    mouse (from + juce::Point<float> (200, 60), left);
    auto& lanes = area->getLanesArea();
    const auto inside = lanes.getLocalPoint (window.get(), from + juce::Point<float> (100, 30)).roundToInt();
    const auto image = lanes.createComponentSnapshot (lanes.getLocalBounds());
    const auto plain = grid().createComponentSnapshot (grid().getLocalBounds()).getPixelAt (inside.x, inside.y);
    EXPECT_NE (image.getPixelAt (inside.x, inside.y), plain);
    ov::test::writeSnapshot (image, "tracks_rubber_band.png");

    // Switching tools ends the band at once.
    useTool ("Phantom");
    EXPECT_FALSE (tool->isRubberBandVisible());
    mouse (from + juce::Point<float> (200, 60), {});
}

TEST_F (RollTool, NoteTakenAwayMidDragEndsTheDragWithoutSending)
{
    open (1);
    auto moved = note (1, 0, 60, 256, 2);
    // The callback swaps the notes after the first move only. The replacement has the same values
    // but is another tree, so the two later moves and the release must not carry on with it, send
    // it or leave it in preview.
    drag (at (128, 60), { { 10, 0 }, { 20, 0 }, { 30, 0 } }, left, [&, step = 0] () mutable
    {
        if (++step != 1)
            return;
        // A reply read the staff again: its notes are new trees, the pressed element is gone.
        auto list = lmv::Staff (score().findStaff (1)).getNoteList();
        list.removeAllChildren (nullptr);
        note (1, 0, 60, 256, 2);
    });
    EXPECT_TRUE (sent ("noteSound").isEmpty());
    for (const auto& n : notesOf (1))
        EXPECT_FALSE ((bool) n.getTree()[lmv::sid::_previewMode]);
}

TEST_F (RollTool, LaneRebuiltAwayMidDragEndsTheDragWithoutSending)
{
    open (2);
    note (1, 0, 60, 256, 2);
    // The window point is worked out before the rebuild, since the row it is measured from is
    // removed during the drag.
    const auto press = at (128, 60);
    mouse (press, {});
    mouse (press, left);
    mouse (press + juce::Point<float> (10, 0), left);
    score().getTrackList().removeChild (0, nullptr);
    area->rebuild();
    // The canvas that had the press is gone; the key editor's release still reaches the tool.
    tool->mouseUp (ov::test::mouseEventAt (*window, press));
    EXPECT_TRUE (sent ("noteSound").isEmpty());
    mouse (press, {});
}

// The note under test covers ticks 512 to 768 on pitch 60. Ticks 520 and 760 lie 8 ticks inside
// its ends, in the edge zones, and 640 is its middle. The Phantom and Scissors cases use that same
// middle, so a different cursor there comes from the tool and not from the note.
struct HoverCase
{
    const char* name;
    const char* activeTool;
    int tick, pitch;
    int cursor;
};

class RollHover : public RollTool, public ::testing::WithParamInterface<HoverCase>
{
};

TEST_P (RollHover, CursorFollowsTheToolAndTheNoteUnderTheMouse)
{
    const auto& c = GetParam();
    open (1);
    note (1, 512, 60, 256, 1);
    useTool (c.activeTool);
    mouse (at (c.tick, c.pitch), {});
    EXPECT_EQ (grid().getMouseCursor(), lmv::makeToolCursor (c.cursor));
}

INSTANTIATE_TEST_SUITE_P (
    Kinds, RollHover,
    ::testing::Values (HoverCase { "EmptyRow", "Pointer", 100, 60, lmv::crossCursor },
                       HoverCase { "NoteBody", "Pointer", 640, 60, lmv::normalCursor },
                       HoverCase { "NoteStart", "Pointer", 520, 60, lmv::startEdgeCursor },
                       HoverCase { "NoteEnd", "Pointer", 760, 60, lmv::endEdgeCursor },
                       HoverCase { "Phantom", "Phantom", 640, 60, lmv::phantomPenCursor },
                       HoverCase { "ScissorsOffClips", "Scissors", 640, 60, lmv::normalCursor }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST_F (RollTool, ErasingShowsTheEraser)
{
    open (1);
    const auto p = at (100, 60);
    mouse (p, {});
    mouse (p, right);
    EXPECT_EQ (grid().getMouseCursor(), lmv::makeToolCursor (lmv::eraserCursor));
    mouse (p, {});
    EXPECT_EQ (grid().getMouseCursor(), lmv::makeToolCursor (lmv::crossCursor));
}

TEST_F (RollTool, ThePointerAloneShowsItsBandOverTheLanes)
{
    open (1);
    useTool ("Phantom");
    const auto from = at (400, 68);
    drag (from, { { 100, 40 } });
    EXPECT_FALSE (tool->isRubberBandVisible());
    EXPECT_EQ (notesOf (1).size(), 1u); // the Phantom inserts where the Pointer would draw a band
}
} // namespace

namespace
{
// The whole of a long score in view: dozens of notes of one row share each pixel column, and the
// roll draws such a column once; presses still land on the real notes.
class WholeScoreRollTool : public ::testing::Test, public ov::test::RollToolFixture
{
protected:
    // Handed to the fixture as the score's length and used again to fill it: 400 bars of 16 notes
    // make 6400 notes on one pitch.
    static constexpr int bars = 400;
    WholeScoreRollTool() : RollToolFixture (bars) {}
    void SetUp() override
    {
        if (! ov::test::hasDisplay())
            GTEST_SKIP() << "needs a display";
    }
};

TEST_F (WholeScoreRollTool, AClickOnACrowdedColumnSelectsTheNoteUnderThePointer)
{
    open (1);
    useTool ("Pointer");
    std::vector<lmv::Note> sixteenths;
    for (int bar = 1; bar <= bars; ++bar)
        for (int pos = 0; pos < 1024; pos += 64)
            sixteenths.push_back (note (bar, pos, 65, 64, 1));
    // Pixels per tick that fit the whole score into the grid. With 409600 ticks on 800 pixels, for
    // example, one pixel would cover 512 ticks, or eight sixteenths. The pump afterwards lets the
    // new zoom settle before positions are measured.
    context.laneContext.cameraState.setProperty (lmv::sid::zoomX, (float) grid().getWidth() / (float) score().getTotalLength(), nullptr);
    ov::test::pumpFor (50);

    // The topmost note under the pointer is the last in the list whose rectangle (at least three
    // pixels wide, from its rounded start) holds it: the notes come in time order.
    const auto pointer = at (200 * 1024 + 512, 65);
    const float x = grid().getLocalPoint (window.get(), pointer).x;
    std::optional<std::size_t> expected;
    // Works out the answer independently of the tool. Notes were added in time order without gaps,
    // so note i starts at tick i * 64, and the last match overwrites earlier ones.
    for (std::size_t i = 0; i < sixteenths.size(); ++i)
    {
        const auto left = (float) lmv::roundEven (grid().tickToX ((int) i * 64));
        if (left <= x && x < left + 3.0f)
            expected = i;
    }
    ASSERT_TRUE (expected.has_value());
    // Guards the index just below: with a match at 0, subtracting one would wrap round.
    ASSERT_GT (*expected, 0u);
    ASSERT_FALSE (sixteenths[*expected - 1].isSelected());

    click (pointer);

    int selected = 0;
    for (const auto& n : sixteenths)
        selected += n.isSelected() ? 1 : 0;
    // Counting over all notes catches a click that also selects neighbours sharing the pixel
    // column, which checking the expected note alone would miss.
    EXPECT_EQ (selected, 1);
    EXPECT_TRUE (sixteenths[*expected].isSelected()) << "note " << *expected;
}
} // namespace
