#include "RollFixture.h"

#include "products/lmv/state/PreviewInfo.h"
#include "TestSupport.h"
#include "tests/ui/Render.h"
#include "ui/MidiNames.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <cmath>

namespace
{
using lmv::sid::pianoRollScrollY;
using lmv::sid::globalVerticalZoom;

void set (const lmv::Note& note, const juce::Identifier& property, const juce::var& value)
{
    juce::ValueTree (note.getTree()).setProperty (property, value, nullptr);
}

struct Roll : ::testing::Test, ov::test::RollFixture
{
    juce::MouseEvent eventAt (juce::Point<float> p, juce::ModifierKeys mods = {})
    {
        auto source = juce::Desktop::getInstance().getMainMouseSource();
        return { source, p, mods, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &grid(), &grid(), juce::Time::getCurrentTime(), p,
                 juce::Time::getCurrentTime(), 1, false };
    }

    void wheel (float deltaY, juce::ModifierKeys mods = {})
    {
        juce::MouseWheelDetails details {};
        details.deltaY = deltaY;
        grid().mouseWheelMove (eventAt ({ 10.0f, 10.0f }, mods), details);
    }
};

TEST_F (Roll, ScrollIsClampedToTheContentAndKeptOnTheStaff)
{
    auto& p = makePort (520, 500);
    struct Case { float in, out; };
    for (const auto c : { Case { -5.0f, 0.0f }, Case { 700.0f, 700.0f }, Case { 5000.0f, 1804.0f } })
    {
        p.setScrollY (c.in);
        EXPECT_FLOAT_EQ (p.getScrollY(), c.out) << c.in;
        EXPECT_FLOAT_EQ ((float) staff().getTree()[pianoRollScrollY], c.out);
    }
    // Another view of the staff scrolls this one too.
    staff().getTree().setProperty (pianoRollScrollY, 300.0f, nullptr);
    EXPECT_FLOAT_EQ (p.getScrollY(), 300.0f);
    EXPECT_DOUBLE_EQ (p.getScrollBar().getCurrentRangeStart(), 300.0);
}

TEST_F (Roll, ZoomKeepsTheMiddleAndTheBottomRowReachable)
{
    auto& p = makePort (520, 400);
    int callbacks = 0;
    p.setScrollCallback ([&] { ++callbacks; });
    p.setScrollY (100.0f);
    context.keyEditorState.setProperty (globalVerticalZoom, 2.0f, nullptr);
    EXPECT_FLOAT_EQ (p.getZoom(), 2.0f);
    EXPECT_FLOAT_EQ (p.getScrollY(), 200.0f); // content y 300 stays in the middle
    EXPECT_GT (callbacks, 1);

    // At zoom 2 the view shows 200 content pixels, so pitch 0 is reachable at the bottom.
    p.setScrollY (5000.0f);
    EXPECT_FLOAT_EQ (p.getScrollY(), 2304.0f - 200.0f);
    EXPECT_EQ (grid().pitchAtY (399.0f), 0);

    context.keyEditorState.setProperty (globalVerticalZoom, 0.0f, nullptr);
    EXPECT_FLOAT_EQ (p.getZoom(), 1.0f);
}

TEST_F (Roll, CentresOnTheAveragePitchOr60)
{
    auto& empty = makePort (520, 400);
    empty.centreOnNotes();
    ASSERT_TRUE (ov::test::runUntil ([&] { return empty.getScrollY() > 0.0f; }));
    // Pitch 60's row top is at content 67 * 18 = 1206; its middle 1215 goes to view y 200.
    EXPECT_FLOAT_EQ (empty.getScrollY(), 1015.0f);

    addNote (1, 0, 100, 256);
    addNote (1, 256, 90, 256);
    auto& p = makePort (520, 400);
    p.centreOnNotes();
    ASSERT_TRUE (ov::test::runUntil ([&] { return p.getScrollY() != 1015.0f; }));
    EXPECT_FLOAT_EQ (p.getScrollY(), (127 - 95) * 18.0f + 9.0f - 200.0f);
}

TEST_F (Roll, ANewCanvasBuildsItsElementsAtItsFirstPaintHitTestOrNoteQuery)
{
    // An editor opening on a large score builds nothing for the lanes it leaves out of view.
    addNote (1, 0, 60, 256);
    addNote (2, 0, 64, 256);
    const std::pair<const char*, std::function<void()>> uses[] {
        { "paint", [this] { ov::test::render (520, 400, [this] (juce::Graphics& g) { grid().paintEntireComponent (g, false); }); } },
        { "hit test", [this] { grid().hitTest (juce::Point<float> (5.0f, 5.0f)); } },
        { "note query", [this] { grid().getNotes(); } },
    };
    for (const auto& [name, use] : uses)
    {
        auto& p = makePort (520, 400);
        p.centreOnNotes();
        ASSERT_TRUE (ov::test::runUntil ([&] { return p.getScrollY() == (127 - 62) * 18.0f + 9.0f - 200.0f; })) << name;
        EXPECT_TRUE (grid().getElems().empty()) << name;
        use();
        EXPECT_EQ (grid().getElems().size(), 2u) << name;
    }
}

TEST_F (Roll, WheelScrollsUnlessShiftOrCtrlIsHeld)
{
    auto& p = makePort (520, 400);
    p.setScrollY (500.0f);
    wheel (1.0f, juce::ModifierKeys::ctrlModifier);
    wheel (1.0f, juce::ModifierKeys::shiftModifier);
    EXPECT_FLOAT_EQ (p.getScrollY(), 500.0f);
    wheel (1.0f);
    EXPECT_FLOAT_EQ (p.getScrollY(), 420.0f);
    wheel (-1.0f);
    wheel (-1.0f);
    EXPECT_FLOAT_EQ (p.getScrollY(), 580.0f);
}

TEST_F (Roll, NoteBoundsMarkersAndMinimumWidth)
{
    auto& p = makePort (520, 400);
    p.setScrollY (1000.0f); // rows of pitches 72 (content 990) to 50 show
    auto tiny = addNote (1, 0, 60, 1);
    auto above = addNote (1, 256, 120, 256);
    auto below = addNote (1, 512, 10, 256);
    auto played = addNote (2, 0, 62, 256);
    set (played, lmv::sid::soundDelta, 128);
    set (played, lmv::sid::useSoundDelta, true);
    auto phantom = addNote (2, 512, 64, 128, 2);
    auto dragged = addNote (3, 0, 65, 256, 2);
    set (dragged, lmv::sid::_previewInfo, lmv::PreviewInfo (4, 256, 512).toString());
    set (dragged, lmv::sid::_previewMode, true);

    const auto& notes = grid().getNotes();
    ASSERT_EQ (notes.size(), 6u);
    struct Case { int index; juce::Rectangle<float> bounds; };
    const Case cases[] = {
        { 0, { 0, 206, 3, 18 } },      // 1 tick is less than a pixel: 3 wide
        { 1, { 40, 2, 40, 4 } },       // above the view: marker in the top band
        { 2, { 80, 394, 40, 4 } },     // below it: marker in the bottom band
        { 3, { 180, 170, 40, 18 } },   // drawn where it plays
        { 4, { 240, 134, 20, 18 } },
        { 5, { 520, 116, 80, 18 } },    // drawn at its preview
    };
    for (const auto& c : cases)
        EXPECT_EQ (notes[(size_t) c.index]->getBounds(), c.bounds) << c.index;

    // A canvas lower than 80 px has no bands: every note keeps its rectangle.
    p.setSize (520, 60);
    EXPECT_EQ (grid().getEdgeZone (notes[1]->getRawBounds()), 1);
    EXPECT_EQ (notes[1]->getBounds(), notes[1]->getRawBounds());
}

TEST_F (Roll, ElementsFollowTheNoteListOncePerBatch)
{
    makePort (520, 400);
    for (int i = 0; i < 50; ++i)
        addNote (1 + i % 8, 0, 40 + i, 128);
    EXPECT_EQ (grid().getElems().size(), 0u); // not yet: the batch is still open
    ASSERT_TRUE (ov::test::runUntil ([&] { return grid().getElems().size() == 50u; }));

    auto list = staff().getNoteList();
    const auto kept = list.getChild (10);
    for (int i = 0; i < 10; ++i)
        list.removeChild (0, nullptr);
    EXPECT_EQ (grid().getNotes().size(), 40u);
    EXPECT_EQ (grid().getElems().size(), 40u);
    EXPECT_EQ (grid().getNotes().front()->getNoteTree(), kept);

    // An element outlives no change of its note: the one kept is the same object.
    auto* keptElem = grid().getNotes().front().get();
    addNote (1, 0, 30, 64);
    EXPECT_EQ (grid().getNotes().size(), 41u);
    EXPECT_EQ (grid().getNotes().front().get(), keptElem);
    EXPECT_EQ (static_cast<lmv::LaneElem*> (keptElem), grid().getElems().front());
}

TEST_F (Roll, HitZonesAndToolDispatch)
{
    auto& p = makePort (520, 400);
    p.setScrollY (1000.0f);
    auto n = addNote (1, 0, 60, 512); // x 0..80, y 206..224
    auto gone = addNote (2, 0, 60, 256);
    set (gone, lmv::sid::deleteRequested, true);
    grid().getNotes();

    struct Case { float x; int zone; };
    for (const auto c : { Case { 5, 2 }, Case { 40, 1 }, Case { 75, 3 }, Case { 120, 0 }, Case { 180, 1 } })
    {
        const auto hit = grid().hitTest ({ c.x, 215.0f });
        EXPECT_EQ (hit.zone, c.zone) << c.x;
        EXPECT_EQ (hit.staff.getTree(), staff().getTree());
        EXPECT_FALSE (hit.track.isValid());
    }
    EXPECT_EQ (grid().hitTest ({ 40, 215 }).noteElem->getNoteTree(), n.getTree());

    grid().mouseDown (eventAt ({ 40, 215 }));
    grid().mouseDrag (eventAt ({ 50, 215 }));
    grid().mouseUp (eventAt ({ 50, 215 }));
    ASSERT_EQ (tool.downs.size(), 1u);
    EXPECT_EQ (tool.downs[0].zone, 1);
    EXPECT_EQ (tool.drags, 1);
    EXPECT_EQ (tool.ups, 1);
}

TEST_F (Roll, CanvasWithoutToolIgnoresTheMouse)
{
    port = std::make_unique<lmv::roll::RollPort> (staff(), selection, context.laneContext, nullptr, styles);
    port->setSize (520, 400);
    port->setScrollY (1000.0f);
    auto note = addNote (1, 0, 60, 512); // x 0..80, y 206..224
    grid().getNotes();
    const auto before = score.getTree().toXmlString();

    // On the note's body and on its end, where a tool would select, move or trim it.
    for (const float x : { 40.0f, 75.0f })
    {
        grid().mouseMove (eventAt ({ x, 215 }));
        grid().mouseDown (eventAt ({ x, 215 }));
        grid().mouseDrag (eventAt ({ x + 30, 230 }));
        grid().mouseUp (eventAt ({ x + 30, 230 }));
        EXPECT_FALSE (note.isSelected()) << x;
        EXPECT_FALSE (selection.hasSelection()) << x;
        EXPECT_EQ (score.getTree().toXmlString(), before) << x;
        EXPECT_EQ (grid().getMouseCursor(), juce::MouseCursor()) << x;
    }
    EXPECT_TRUE (tool.downs.empty());
}

TEST_F (Roll, RubberBandSelection)
{
    auto& p = makePort (520, 400);
    p.setScrollY (1000.0f);
    auto a = addNote (1, 0, 60, 256);   // x 0..40
    auto b = addNote (2, 0, 60, 256);   // x 160..200
    auto c = addNote (3, 0, 60, 256);   // x 320..360
    selection.setNoteSelected (c, true);
    grid().selectNotesInRect ({ 30, 200, 150, 30 }, true);
    EXPECT_TRUE (a.isSelected() && b.isSelected() && c.isSelected());
    grid().selectNotesInRect ({ 150, 200, 20, 30 }, false);
    EXPECT_FALSE (a.isSelected());
    EXPECT_TRUE (b.isSelected());
    EXPECT_FALSE (c.isSelected());
}

TEST_F (Roll, SnapshotWithKeyboard)
{
    auto& p = makePort (660, 300);
    p.setScrollY (950.0f);
    snap().setProperty (lmv::sid::enabled, true, nullptr);
    snap().setProperty (lmv::sid::quantizeValue, "Eighth", nullptr);
    for (int i = 0; i < 8; ++i)
        addNote (1 + i / 4, (i % 4) * 256, 60 + i, 200);
    auto selected = addNote (3, 0, 67, 512);
    selection.setNoteSelected (selected, true);
    auto phantom = addNote (3, 512, 64, 256, 2);
    auto soundEdited = addNote (3, 768, 62, 256);
    set (soundEdited, lmv::sid::soundDelta, 128);
    set (soundEdited, lmv::sid::useSoundDelta, true);
    set (soundEdited, lmv::sid::useSoundVel, true);
    set (soundEdited, lmv::sid::soundVel, 120);
    addNote (2, 0, 110, 512);                 // above the view
    auto lowSelected = addNote (2, 512, 20, 512); // below it, selected
    selection.setNoteSelected (lowSelected, true);

    lmv::roll::PianoRollKeyboard keyboard (p);
    keyboard.setSize (60, 300);
    grid().getNotes();
    juce::Image image (juce::Image::ARGB, 720, 300, true);
    {
        juce::Graphics g (image);
        keyboard.paintEntireComponent (g, false);
        g.setOrigin (60, 0);
        p.paintEntireComponent (g, false);
    }
    ov::test::writeSnapshot (image, "roll_with_keyboard.png");

    // Spot checks: the top band, a black-key row (pitch 61, view y 238..256) between grid lines.
    EXPECT_EQ (image.getPixelAt (300, 4).getRed(), 0);
    EXPECT_TRUE (ov::test::near (image.getPixelAt (60 + 630, 247), juce::Colour (172, 161, 178)))
        << ov::test::argbAt (image, 690, 247);
    EXPECT_EQ (ui::midiNoteName (0), "C-1");
    EXPECT_EQ (ui::midiNoteName (120), "C9");
}
} // namespace

// With the whole of a long score in view, several bars share each pixel column: every column of the
// score still shows its strongest line, the bar line, though lines sharing a column are drawn once.
struct WholeScoreRoll : ::testing::Test, ov::test::RollFixture
{
    WholeScoreRoll() : RollFixture (2000) {}
};

TEST_F (WholeScoreRoll, EveryCrowdedColumnShowsItsBarLine)
{
    constexpr int width = 1200, height = 300;
    auto& p = makePort (width + lmv::roll::RollPort::scrollBarWidth, height);
    p.setScrollY (950.0f);
    camera().setProperty (lmv::sid::zoomX, (float) width / (float) score.getTotalLength(), nullptr);
    for (int bar = 1; bar <= 2000; bar += 7)
        addNote (bar, 0, 60 + bar % 12, 512);
    grid().getNotes();

    juce::Image image (juce::Image::ARGB, width, height, true);
    {
        juce::Graphics g (image);
        grid().paintEntireComponent (g, false);
    }
    ov::test::writeSnapshot (image, "roll_whole_score.png");

    const auto bar = grid().getGridColours().bar;
    const int y = 20; // a row above the notes
    for (int x = 1; x < (int) grid().scoreEndX() - 1; ++x)
        ASSERT_NEAR (image.getPixelAt (x, y).getRed(), bar.getRed(), 24) << "x " << x << ": " << ov::test::argbAt (image, x, y);
}

// A large score with the whole of it in view: a note every sixteenth on a few rows, so dozens
// share each pixel column of a row; such a column is drawn once in its strongest note's colour.
TEST_F (WholeScoreRoll, CrowdedColumnsShowTheirRowInTheStrongestNotesColour)
{
    constexpr int width = 1200, height = 300, bars = 2000;
    auto& p = makePort (width + lmv::roll::RollPort::scrollBarWidth, height);
    p.setScrollY (950.0f);
    camera().setProperty (lmv::sid::zoomX, (float) width / (float) score.getTotalLength(), nullptr);
    const std::array<int, 4> pitches { 60, 62, 64, 67 };
    for (int bar = 1; bar <= bars; ++bar)
        for (int i = 0; i < 16; ++i)
            addNote (bar, i * 64, pitches[(std::size_t) (i % 4)], 64);
    auto loud = addNote (bars / 2, 0, 62, 64);
    set (loud, lmv::sid::useSoundVel, true);
    set (loud, lmv::sid::soundVel, 127);
    auto chosen = addNote (bars / 4, 0, 64, 64);
    selection.setNoteSelected (chosen, true);
    grid().getNotes();

    juce::Image image (juce::Image::ARGB, width, height, true);
    {
        juce::Graphics g (image);
        grid().paintEntireComponent (g, false);
    }
    ov::test::writeSnapshot (image, "roll_whole_large_score.png");

    const auto rowMiddle = [&p] (int pitch) { return (int) (p.pitchToY (pitch) + p.getRowHeightPx() / 2.0f); };
    const auto columnOf = [this] (int bar) { return (int) std::floor (grid().tickToX ((bar - 1) * 1024)); };
    const auto track = styles.getStyle (staff()).colour;
    const auto plain = track.withBrightness ((127 - 64) * 0.55f / 127.0f + 0.35f);
    const auto loudest = track.withBrightness (0.35f);
    for (int bar : { 3, 700, 1500, 1999 })
        EXPECT_EQ (image.getPixelAt (columnOf (bar), rowMiddle (60)), plain) << "bar " << bar;
    EXPECT_EQ (image.getPixelAt (columnOf (bars / 2), rowMiddle (62)), loudest);
    EXPECT_EQ (image.getPixelAt (columnOf (bars / 4), rowMiddle (64)), juce::Colour (0xff3fa9f5));
    // A row without notes keeps the roll's own look.
    EXPECT_NE (image.getPixelAt (columnOf (700), rowMiddle (61)), plain);
}

// A paint visits only the notes near the view. A note that starts long before the view and lasts
// into it still shows, overlapping notes stack in the order they were made whatever their starts,
// and notes moved into the view, or shifted by a longer bar, show at their new place.
struct LongRoll : ::testing::Test, ov::test::RollFixture
{
    LongRoll() : RollFixture (64) {}
};

TEST_F (LongRoll, NotesReachingTheViewShowWhereverTheyStartInTheOrderTheyWereMade)
{
    auto& p = makePort (600, 300);
    p.setScrollY (950.0f);
    camera().setProperty (lmv::sid::scrollX, 39 * 1024, nullptr); // bar 40 at the left edge
    const auto track = styles.getStyle (staff()).colour;
    const auto bodyFor = [&track] (int velocity) { return track.withBrightness ((float) (127 - velocity) * 0.55f / 127.0f + 0.35f); };
    const auto loud = [] (const lmv::Note& n) { set (n, lmv::sid::useSoundVel, true); set (n, lmv::sid::soundVel, 127); };

    addNote (1, 0, 60, 45 * 1024); // from bar 1 to bar 46
    for (int bar = 2; bar <= 30; ++bar)
        addNote (bar, 0, 40 + bar % 30, 256);
    auto under = addNote (40, 512, 64, 256); // made first, starts later
    loud (under);
    addNote (40, 0, 64, 1024);               // made later, covers it
    auto moved = addNote (10, 0, 67, 256);
    addNote (41, 0, 62, 256);

    const auto paintedAt = [&] (int globalTick, int pitch)
    {
        juce::Image image (juce::Image::ARGB, 600, 300, true);
        {
            juce::Graphics g (image);
            grid().paintEntireComponent (g, false);
        }
        const auto x = (int) grid().tickToX (globalTick) + 2;
        return image.getPixelAt (x, (int) (p.pitchToY (pitch) + p.getRowHeightPx() / 2.0f));
    };
    EXPECT_EQ (paintedAt (39 * 1024 + 128, 60), bodyFor (64)) << "the long note from bar 1";
    EXPECT_EQ (paintedAt (39 * 1024 + 512, 64), bodyFor (64)) << "the note made later is on top";
    EXPECT_NE (paintedAt (39 * 1024, 67), bodyFor (64));
    EXPECT_EQ (paintedAt (40 * 1024, 62), bodyFor (64));

    set (moved, lmv::sid::barId, 40);
    EXPECT_EQ (paintedAt (39 * 1024, 67), bodyFor (64)) << "moved into the view";
    score.setBarLength (1, 2048);
    EXPECT_EQ (paintedAt (41 * 1024, 62), bodyFor (64)) << "shifted by the longer first bar";
    EXPECT_NE (paintedAt (40 * 1024, 62), bodyFor (64));
}

// Notes stacked at one x of a row show one column when they are shorter than their narrowest
// drawing (a zoomed-out view); a lone note, and a stack of notes wide enough to show themselves,
// keep their own drawing: an outline at their left edge.
struct StackCase
{
    const char* name;
    bool wholeScore;
    int stacked;
    bool drawnAsColumn;
};

class StackedNotes : public ::testing::TestWithParam<StackCase>, public ov::test::RollFixture
{
public:
    StackedNotes() : RollFixture (200) {}
};

TEST_P (StackedNotes, ShowOneColumnOnlyWhenNarrowerThanTheirDrawing)
{
    const auto& c = GetParam();
    auto& p = makePort (1200 + lmv::roll::RollPort::scrollBarWidth, 300);
    p.setScrollY (950.0f);
    if (c.wholeScore)
        camera().setProperty (lmv::sid::zoomX, 1200.0f / (float) score.getTotalLength(), nullptr);
    for (int i = 1; i < c.stacked; ++i)
        addNote (3, 0, 60, 192);
    auto loudest = addNote (3, 0, 60, 192); // made last: on top where the notes draw themselves
    set (loudest, lmv::sid::useSoundVel, true);
    set (loudest, lmv::sid::soundVel, 127);
    grid().getNotes();

    juce::Image image (juce::Image::ARGB, 1200, 300, true);
    {
        juce::Graphics g (image);
        grid().paintEntireComponent (g, false);
    }
    const auto strongest = styles.getStyle (staff()).colour.withBrightness (0.35f);
    const int x = (int) grid().tickToX (2 * 1024), y = (int) (p.pitchToY (60) + p.getRowHeightPx() / 2.0f);
    EXPECT_EQ (image.getPixelAt (x, y) == strongest, c.drawnAsColumn) << ov::test::argbAt (image, x, y);
    EXPECT_EQ (image.getPixelAt (x + 1, y), strongest);
}

INSTANTIATE_TEST_SUITE_P (Roll, StackedNotes,
                          ::testing::Values (StackCase { "NarrowStack", true, 3, true }, StackCase { "NarrowAlone", true, 1, false },
                                             StackCase { "WideStack", false, 3, false }),
                          [] (const auto& info) { return std::string (info.param.name); });

// Notes of a row starting at one x, each drawn in turn over the ones before: where a later note
// fills the inside of an earlier one, the earlier one's inside is left unpainted, and the roll
// still comes out pixel for pixel as if every note were drawn whole, whatever the notes look like
// and however low the rows (where a name would reach out of its note).
struct CoverNote
{
    int dur;
    int velocity;
    int type = 1;
    bool selected = false;
    bool deleted = false;
};

struct CoverCase
{
    const char* name;
    float verticalZoom;
    std::vector<CoverNote> notes; // in the order made: the last is on top
};

class CoveredNotes : public ::testing::TestWithParam<CoverCase>, public ov::test::RollFixture
{
};

TEST_P (CoveredNotes, PaintAsIfEveryNoteWereDrawnWhole)
{
    const auto& c = GetParam();
    context.keyEditorState.setProperty (globalVerticalZoom, c.verticalZoom, nullptr);
    auto& p = makePort (600, 300);
    p.setScrollY ((127 - 60) * 18.0f - 120.0f / c.verticalZoom); // pitch 60's row 120 pixels down
    for (int pitch : { 60, 61, 64, 90, 20 }) // the last two as markers in the bands
        for (const auto& n : c.notes)
        {
            auto note = addNote (2, 256, pitch, n.dur, n.type);
            set (note, lmv::sid::useSoundVel, true);
            set (note, lmv::sid::soundVel, n.velocity);
            set (note, lmv::sid::deleteRequested, n.deleted);
            selection.setNoteSelected (note, n.selected);
        }
    grid().getNotes();

    const auto paint = [] (auto&& draw)
    {
        juce::Image image (juce::Image::ARGB, 600, 300, true);
        juce::Graphics g (image);
        draw (g);
        return image;
    };
    const auto painted = paint ([this] (juce::Graphics& g) { grid().paintEntireComponent (g, false); });
    const auto everyNoteWhole = paint ([this] (juce::Graphics& g) {
        grid().paintUnderElems (g);
        grid().lmv::Lane::paintElems (g); // each note in view drawn in turn, as it draws itself
    });
    int differing = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 600; ++x)
            differing += painted.getPixelAt (x, y) != everyNoteWhole.getPixelAt (x, y) ? 1 : 0;
    EXPECT_EQ (differing, 0);
    const int x = (int) grid().tickToX (1024 + 256) + 6, y = (int) (p.pitchToY (60) + p.getRowHeightPx() / 2.0f);
    EXPECT_NE (painted.getPixelAt (x, y), everyNoteWhole.getPixelAt (0, 0)) << "the stack shows";
}

INSTANTIATE_TEST_SUITE_P (
    Roll, CoveredNotes,
    ::testing::Values (CoverCase { "EqualNotes", 1.0f, { { 192, 20 }, { 192, 64 }, { 192, 127 } } },
                       CoverCase { "LongerOnTop", 1.0f, { { 128, 20 }, { 256, 100 } } },
                       CoverCase { "ShorterOnTop", 1.0f, { { 256, 20 }, { 128, 100 } } },
                       CoverCase { "PhantomOnTop", 1.0f, { { 192, 20 }, { 192, 100, 2 } } },
                       CoverCase { "SelectedUnderneath", 1.0f, { { 192, 20, 1, true }, { 192, 100 } } },
                       CoverCase { "SelectedOnTop", 1.0f, { { 192, 20 }, { 192, 100, 1, true } } },
                       CoverCase { "AllSelected", 1.0f, { { 128, 20, 1, true }, { 192, 100, 1, true } } },
                       CoverCase { "DeletedOnTop", 1.0f, { { 192, 20 }, { 192, 100, 1, false, true } } },
                       CoverCase { "LowRows", 0.7f, { { 192, 20 }, { 192, 64 }, { 256, 127 } } },
                       CoverCase { "LowestRows", 0.5f, { { 192, 20 }, { 192, 127 } } },
                       CoverCase { "TallRows", 2.0f, { { 192, 20 }, { 192, 127 } } }),
    [] (const auto& info) { return std::string (info.param.name); });

// A selected note out of the vertical view is a marker in a band, framed three pixels wide: the
// frame covers the marker's own rounded fill, which is left out, and the pixels stay those of the
// fill, the frame and the tint drawn in turn.
TEST_F (Roll, ASelectedMarkerShowsItsFrameAndTintAsIfItsFillWereDrawnUnder)
{
    auto& p = makePort (520, 300);
    p.setScrollY (1000.0f);
    auto note = addNote (1, 256, 120, 256); // far above the view: in the top band
    selection.setNoteSelected (note, true);
    const auto paint = [this] (auto&& extra)
    {
        juce::Image image (juce::Image::ARGB, 520 - lmv::roll::RollPort::scrollBarWidth, 300, true);
        juce::Graphics g (image);
        grid().paintEntireComponent (g, false);
        extra (g);
        return image;
    };
    grid().getNotes();
    const auto marker = grid().getNotes().front()->getBounds();
    ASSERT_EQ (marker.getHeight(), 4.0f);
    const auto painted = paint ([] (juce::Graphics&) {});
    set (note, lmv::sid::deleteRequested, true); // draws nothing of the note
    const auto accent = styles.getStyle (staff()).colour.withBrightness ((127 - 64) * 0.55f / 127.0f + 0.35f);
    const auto drawnInTurn = paint ([&] (juce::Graphics& g) {
        g.setColour (accent);
        g.fillRoundedRectangle (marker, 2.0f);
        g.setColour (juce::Colour (0xff3fa9f5));
        g.drawRect (marker.expanded (1.0f), 3.0f);
        g.setColour (juce::Colour (0x990065a3));
        g.fillRect (marker.toNearestInt());
    });
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < painted.getWidth(); ++x)
            ASSERT_EQ (painted.getPixelAt (x, y), drawnInTurn.getPixelAt (x, y)) << x << ", " << y;
}

// A repaint keeps the notes' layout while nothing it follows changed. Whatever a user changes
// between two paints, of the notes, their looks, the camera, the rows or the size, the next paint
// shows it pixel for pixel as a roll painted afresh does.
class KeptLayout;
struct LayoutChange
{
    const char* name;
    std::function<void (KeptLayout&)> apply;
};

class KeptLayout : public ::testing::TestWithParam<LayoutChange>, public ov::test::RollFixture
{
public:
    static constexpr int width = 1200 + lmv::roll::RollPort::scrollBarWidth, height = 300;

    KeptLayout() : RollFixture (200)
    {
        const std::array<int, 4> pitches { 60, 62, 64, 67 };
        for (int bar = 1; bar <= 200; ++bar)
            for (int i = 0; i < 16; ++i)
                addNote (bar, i * 64, pitches[(std::size_t) (i % 4)], 64);
        crowded = addNote (100, 0, 62, 64);
        alone = addNote (40, 0, 70, 512);
        auto& p = makePort (width, height);
        p.setScrollY (950.0f);
        camera().setProperty (lmv::sid::zoomX, 1200.0f / (float) score.getTotalLength(), nullptr);
    }

    static juce::Image paintOf (lmv::roll::RollGrid& canvas)
    {
        juce::Image image (juce::Image::ARGB, width, height, true);
        juce::Graphics g (image);
        canvas.paintEntireComponent (g, false);
        return image;
    }

    lmv::Note crowded { juce::ValueTree() }, alone { juce::ValueTree() };
};

namespace
{
int differingPixels (const juce::Image& a, const juce::Image& b)
{
    int differing = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            differing += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
    return differing;
}
} // namespace

TEST_P (KeptLayout, TheNextPaintShowsAChangeAsARollPaintedAfresh)
{
    const auto before = paintOf (grid());
    ASSERT_EQ (differingPixels (before, paintOf (grid())), 0) << "a repaint with nothing changed";
    GetParam().apply (*this);
    const auto kept = paintOf (grid());

    lmv::roll::RollPort fresh (staff(), selection, context.laneContext, nullptr, styles);
    fresh.setSize (port->getWidth(), port->getHeight());
    fresh.setScrollY (port->getScrollY());
    EXPECT_EQ (differingPixels (kept, paintOf (fresh.getGrid())), 0);
    EXPECT_GT (differingPixels (before, kept), 0) << "the change shows";
}

INSTANTIATE_TEST_SUITE_P (
    Roll, KeptLayout,
    ::testing::Values (
        LayoutChange { "CrowdedNoteSelected", [] (KeptLayout& f) { f.selection.setNoteSelected (f.crowded, true); } },
        LayoutChange { "CrowdedNoteLouder",
                       [] (KeptLayout& f) {
                           set (f.crowded, lmv::sid::useSoundVel, true);
                           set (f.crowded, lmv::sid::soundVel, 127);
                       } },
        LayoutChange { "NoteMoved", [] (KeptLayout& f) { set (f.alone, lmv::sid::barId, 150); } },
        LayoutChange { "NoteAboutToBeDeleted", [] (KeptLayout& f) { set (f.alone, lmv::sid::deleteRequested, true); } },
        LayoutChange { "NoteRemoved", [] (KeptLayout& f) { f.staff().getNoteList().removeChild (f.alone.getTree(), nullptr); } },
        LayoutChange { "NoteAdded", [] (KeptLayout& f) { f.addNote (120, 0, 72, 512); } },
        LayoutChange { "ScrolledDown", [] (KeptLayout& f) { f.port->setScrollY (950.0f + 3 * 18.0f); } },
        LayoutChange { "ScrolledRight", [] (KeptLayout& f) { f.camera().setProperty (lmv::sid::scrollX, 30 * 1024, nullptr); } },
        LayoutChange { "ZoomedIn",
                       [] (KeptLayout& f) {
                           f.camera().setProperty (lmv::sid::zoomX, 2.0f * (float) f.camera()[lmv::sid::zoomX], nullptr);
                       } },
        LayoutChange { "Narrower", [] (KeptLayout& f) { f.port->setSize (KeptLayout::width - 400, KeptLayout::height); } },
        LayoutChange { "Lower", [] (KeptLayout& f) { f.port->setSize (KeptLayout::width, KeptLayout::height - 100); } },
        LayoutChange { "FirstBarLonger", [] (KeptLayout& f) { f.score.setBarLength (1, 4096); } }),
    [] (const auto& info) { return std::string (info.param.name); });
