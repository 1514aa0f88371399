/*
 * Paints one staff's notes over their pitch rows and passes mouse input on to the tool or the
 * viewport. Changes to the note list only queue a rebuild; painting, hit tests and selection first
 * run updateElemsNow, so they never work on a stale set of elements. For painting, the notes near
 * the view go from the index into spots, which are then either drawn alone or merged into the
 * crowd's columns. That layout is kept until its key changes, so code that alters a note's span or
 * look must tell the canvas.
 */
#include "products/lmv/editor/roll/RollGrid.h"

#include "products/lmv/editor/lanes/RoundEven.h"
#include "products/lmv/editor/roll/PitchRows.h"
#include "products/lmv/editor/roll/RollGridTool.h"
#include "products/lmv/state/ScoreIds.h"
#include "products/lmv/model/ScoreMetaData.h"
#include "products/lmv/model/SelectionSvc.h"
#include "products/lmv/model/TrackStyleSvc.h"
#include "products/lmv/state/ScoreIds.h"
#include "ui/Fonts.h"

#include <cmath>
#include <limits>
#include <unordered_set>

namespace lmv::roll
{
namespace
{
const juce::Colour background (0xffe6e6e6);
const juce::Colour blackKeyRow (172, 161, 178);
const juce::Colour rowLine (0xff808080);
const juce::Colour pastEnd (0xcc000000);
constexpr int pitchCount = 128;
constexpr float bandHeight = 9.0f;
constexpr float shadowHeight = 8.0f;
constexpr float edgeSlack = 4.5f;
constexpr float edgeZonePx = 10.0f;
constexpr int noteNameFont = 11;

const juce::ColourGradient& topShadow()
{
    static const juce::ColourGradient gradient (juce::Colour (0x44000000), 0.0f, 0.0f,
                                                juce::Colours::transparentBlack, 0.0f, shadowHeight, false);
    return gradient;
}
} // namespace

RollGrid::RollGrid (LaneContext context, SelectionSvc& selectionSvc, TrackStyleSvc& trackStyles, IRollPort& viewport,
                    Staff staffToShow, Tool* pianoRollTool)
    : Lane (context), selection (selectionSvc), styles (trackStyles), port (viewport), tool (pianoRollTool),
      staff (std::move (staffToShow)), staffTree (staff.getTree()),
      keyEditorState (ScoreMetaData (context.score.getMetaData()).getKeyEditorState().getTree()),
      noteNames (gfx::getFont (noteNameFont))
{
    // An opaque component must cover all its pixels, which the background fill in paintUnderElems
    // does.
    setOpaque (true);
    staff.getNoteList();
    trackColour = styles.getStyle (staff).colour;
    // A listener belongs to the ValueTree object it was added to, so both trees are kept as
    // members rather than used as temporaries.
    staffTree.addListener (this);
    keyEditorState.addListener (this);
}

RollGrid::~RollGrid()
{
    // AsyncUpdater expects no update to be pending when it is destroyed.
    cancelPendingUpdate();
    keyEditorState.removeListener (this);
    staffTree.removeListener (this);
}

const std::vector<std::unique_ptr<RollNote>>& RollGrid::getNotes()
{
    updateElemsNow();
    return notes;
}

std::optional<double> RollGrid::getMeanPitch() const
{
    double sum = 0;
    int count = 0;
    for (const auto& child : staff.findNoteList())
    {
        if (! child.hasType (sid::NOTE))
            continue;
        sum += (int) child[sid::pitch];
        ++count;
    }
    // Pitches 60, 64 and 71 give 65; the empty case is split off to avoid dividing by zero.
    return count == 0 ? std::nullopt : std::optional<double> (sum / (double) count);
}

void RollGrid::updateElemsNow()
{
    // After the first build only a queued batch costs anything here: it is run at once instead of
    // waiting for the message loop. The first build reads the whole list, so it cancels any queued
    // batch as redundant.
    if (elemsBuilt)
        return handleUpdateNowIfNeeded();
    cancelPendingUpdate();
    rebuildElems();
}

void RollGrid::rebuildElems()
{
    // Set here rather than in updateElemsNow, because a queued update can be the one that does the
    // first build.
    elemsBuilt = true;
    // A note that never left the list keeps its element; those survivors are a subsequence of
    // the list in the same order, so one merge pass finds the notes that need a new element.
    const auto list = staff.findNoteList();
    std::vector<std::unique_ptr<RollNote>> survivors;
    std::unordered_set<LaneElem*> gone;
    survivors.reserve (notes.size());
    for (auto& n : notes)
    {
        // After a reorder no element is kept, since the merge below relies on survivors and list
        // having the same order.
        if (! reorderedSinceRebuild && n->stayedIn (list))
            survivors.push_back (std::move (n));
        else
            gone.insert (n.get());
    }
    // The lane lets go of the leaving elements while notes still owns them; they are deleted only
    // at the swap.
    removeElems (gone);
    reorderedSinceRebuild = false;

    std::vector<std::unique_ptr<RollNote>> rebuilt;
    rebuilt.reserve ((std::size_t) list.getNumChildren());
    std::size_t next = 0;
    for (const auto& child : list)
    {
        if (! child.hasType (sid::NOTE))
            continue;
        // With survivors A and C and the list A, B, C, A is reused, B gets a new element and C is
        // reused.
        if (next < survivors.size() && survivors[next]->getNoteTree() == child)
            rebuilt.push_back (std::move (survivors[next++]));
        else
            rebuilt.push_back (std::make_unique<RollNote> (*this, child));
    }
    notes.swap (rebuilt); // the elements that left the lane are deleted with rebuilt
    // The index was built from the old set of elements, so its slots no longer hold.
    nearViewIndex.invalidate();
    repaint();
}

float RollGrid::getScrollY() const { return port.getScrollY(); }
float RollGrid::getRowHeightPx() const { return port.getRowHeightPx(); }
float RollGrid::getRowHeight() const { return port.getRowHeightPx() / port.getZoom(); }
float RollGrid::contentToView (float y) const { return port.contentToView (y); }

int RollGrid::pitchAtY (float y) const
{
    // With rows of 18 content pixels, content y 40 lies in row 2, which is pitch 125. The result
    // is not clamped: y = -1 floors to row -1 and gives 128, so callers must expect values outside
    // 0 to 127.
    return 127 - (int) std::floor (port.viewToContent (y) / getRowHeight());
}

int RollGrid::getEdgeZone (juce::Rectangle<float> area) const
{
    const auto height = (float) getHeight();
    // The same threshold decides in paintEdges whether the bands are drawn, so the two must stay
    // in step.
    if (height < bandThreshold)
        return 1;
    // The slack is half a band's height: a rectangle whose bottom is at 4 counts as above the
    // view, one with its bottom at 5 does not.
    if (area.getBottom() < edgeSlack)
        return 0;
    if (area.getY() > height - edgeSlack)
        return 2;
    return 1;
}

// The staff is filled in even when no note is hit, so a tool can still tell where the point lies.
LaneHit RollGrid::hitTest (juce::Point<float> point)
{
    updateElemsNow();
    LaneHit hit;
    hit.staff = staff;
    auto* elem = dynamic_cast<RollNote*> (findElemAt (point.x, point.y));
    if (elem == nullptr)
        return hit;
    const auto b = elem->getBounds();
    hit.noteElem = elem;
    // The start is tested first and wins where the two edge zones overlap: on a note from x 100 to
    // 115, x 107 is the start and x 112 the end. A note up to 10 pixels wide is all start.
    hit.zone = point.x <= b.getX() + edgeZonePx ? LaneHit::noteStart
             : (point.x >= b.getRight() - edgeZonePx ? LaneHit::noteEnd : LaneHit::noteBody);
    return hit;
}

void RollGrid::selectNotesInRect (juce::Rectangle<float> area, bool additive)
{
    updateElemsNow();
    for (auto& n : notes)
    {
        const auto b = n->getBounds();
        // An empty rectangle touches nothing, so a call with one that is not additive just clears
        // this canvas's selected notes.
        const bool touches = area.getWidth() > 0 && area.getHeight() > 0 && b.getWidth() > 0 && b.getHeight() > 0
                          && b.intersects (area);
        if (touches)
            selection.setNoteSelected (Note (n->getNoteTree()), true);
        else if (! additive && n->isSelected())
            selection.setNoteSelected (Note (n->getNoteTree()), false);
    }
}

void RollGrid::paint (juce::Graphics& g)
{
    updateElemsNow();
    // Must precede the painting of the elements, as the layout hands this colour to the index's
    // looks.
    trackColour = styles.getStyle (staff).colour;
    paintLane (g);
}

void RollGrid::paintElems (juce::Graphics& g)
{
    layOutNotesIfStale();
    // The slots are in paint order, so later notes lie over earlier ones; the gathered columns
    // then go on top of them.
    for (const auto& alone : drawnAlone)
    {
        auto& note = nearViewIndex.noteAt (alone.slot);
        alone.insideCovered ? note.paintUnderCover (g) : note.paint (g);
    }
    crowd.paint (g);
}

void RollGrid::layOutNotesIfStale()
{
    // The index is valid for one version of the bars, and is also rebuilt after an invalidate.
    if (! nearViewIndex.isBuiltFor (getBarIndex().version()))
        nearViewIndex.rebuild (getElems(), getBarIndex().version());
    nearViewIndex.refreshLooks (looksVersion, trackColour);
    prepareRows();
    // Built last because it takes the row tops from prepareRows and the index version after the
    // looks were refreshed. Anything new that influences the layout has to become part of this
    // key, or a stale layout is reused.
    const NotesLayoutKey key { rowTops, originX(), getZoomX(), getRowHeightPx(), getWidth(), getHeight(), nearViewIndex.version() };
    if (laidOutFor == key)
        return;
    laidOutFor = key;
    layOutNotes();
}

void RollGrid::layOutNotes()
{
    spots.clear();
    // A note drawn at its narrowest covers three columns, so notes of a row starting two columns
    // apart already share pixels.
    constexpr int margin = 4;
    // The columns start 4 pixels left of the view and end 4 right of it: a width of 800 gives 808
    // columns from -4.
    crowd.begin (-margin, getWidth() + 2 * margin, crowdRowCount);
    collectNotesNearView();
    for (const int slot : nearView)
    {
        const auto& entry = nearViewIndex.entryAt (slot);
        const float width = ticksToWidth (entry.length);
        const auto at = placeNote (entry, width);
        if (! isInView (at.bounds))
            continue;
        // A row without a place among the crowd's rows becomes -1, so the note gets no row to be
        // counted in.
        const int row = at.row >= 0 && at.row < RollNote::rowCount ? crowdRows[(std::size_t) at.row] : -1;
        const int cell = crowd.cellOf (at.bounds.getX(), row);
        spots.push_back ({ slot, at.bounds, cell, RollNote::isDrawnNarrowest (width), at.row < RollNote::topBandRow, false, false });
        crowd.countCell (cell, at.bounds.getX());
    }
    // Needs the counts of all cells, hence the separate pass: whether a note is gathered depends
    // on notes that come after it too.
    markGatheredAndCovered();
    drawnAlone.clear();
    for (const auto& spot : spots)
    {
        // Gathered notes leave only their extent, strength and colour in their cell; a hidden one
        // adds nothing to it.
        if (! spot.gathered)
            drawnAlone.push_back ({ spot.slot, spot.insideCovered });
        else if (const auto& look = nearViewIndex.lookAt (spot.slot); ! look.hidden)
        {
            const auto& b = spot.bounds;
            crowd.addToCell (spot.cell, b.getY(), b.getBottom(), b.getRight(), look.strength, look.colour);
        }
    }
}

RollNote::Placement RollGrid::placeNote (const RollNoteIndex::Entry& entry, float width) const
{
    const float x = tickToX (entry.start);
    // A pitch outside 0 to 127 has no entry in rowPlaces, so its placement is worked out directly.
    if (entry.pitch < 0 || entry.pitch >= pitchCount)
        return RollNote::placementOf (*this, RollNote::rawBoundsOf (*this, x, width, RollNote::rowTopOf (*this, entry.pitch)), entry.pitch);
    // Where a note lands in its row, or in a band, depends on the row alone: only x and width are its own.
    const auto& row = rowPlaces[(std::size_t) entry.pitch];
    return { RollNote::boundsAt (x, width, row.bounds.getY(), row.bounds.getHeight()), row.row };
}

void RollGrid::markGatheredAndCovered()
{
    // Narrowest notes stacked at one x show no more than their column.
    constexpr int reach = 2;
    for (auto& spot : spots)
        spot.gathered = crowd.isCrowdedCell (spot.cell, reach) || (spot.narrowest && crowd.isStackedCell (spot.cell, spot.bounds.getX()));
    // From the last painted back, each cell of a pitch row keeps how far right the notes painted
    // after this one fill their inside opaque from that very x (a note's x is a whole pixel, so
    // one per cell): a note they reach past has nothing inside it left to show.
    coverRight.assign ((std::size_t) crowd.cellCount(), -std::numeric_limits<float>::infinity());
    // Going backwards means that each note meets only the cover of notes painted after it.
    // Gathered notes are left out because they are not drawn as notes, and notes in the bands
    // because they do not lie in a pitch row.
    for (auto it = spots.rbegin(); it != spots.rend(); ++it)
    {
        if (it->gathered || it->cell < 0 || ! it->inPitchRow)
            continue;
        auto& covered = coverRight[(std::size_t) it->cell];
        const float right = it->bounds.getRight();
        // If A ends at 60 and a later opaque B in the same cell at 80, B is visited first and sets
        // 80, so A's inside is covered. Had B ended at 50, A would be painted in full.
        it->insideCovered = covered >= right;
        // A note with a translucent inside hides nothing, so it leaves the cover as it was.
        if (nearViewIndex.lookAt (it->slot).opaqueInside)
            covered = std::max (covered, right);
    }
}

void RollGrid::prepareRows()
{
    // Only rows in view can hold a note in view: the crowd's cells cover those and the two bands.
    int rows = 0;
    for (int pitch = 0; pitch < pitchCount; ++pitch)
    {
        const float top = RollNote::rowTopOf (*this, pitch);
        const auto raw = RollNote::rawBoundsOf (*this, 0.0f, 0.0f, top);
        rowTops[(std::size_t) pitch] = top;
        rowPlaces[(std::size_t) pitch] = RollNote::placementOf (*this, raw, pitch);
        // Rows in view are numbered from the lowest pitch up: with 60 to 71 in view they get 0 to
        // 11, the bands 12 and 13, and the count is 14.
        crowdRows[(std::size_t) pitch] = isInView (raw) ? rows++ : -1;
    }
    crowdRows[RollNote::topBandRow] = rows++;
    crowdRows[RollNote::bottomBandRow] = rows++;
    crowdRowCount = rows;
}

void RollGrid::collectNotesNearView()
{
    // The ticks under the view widened by more than a note's narrowest drawing, the lane's margin
    // and rounding; whether a note found really shows is still decided by its own bounds.
    constexpr double slackPx = 16.0;
    // Half the integer range leaves room for the cast back from double and for the extra tick on
    // each side without overflow.
    constexpr auto lowest = (double) std::numeric_limits<juce::int64>::min() / 2;
    constexpr auto highest = (double) std::numeric_limits<juce::int64>::max() / 2;
    const double zoom = getZoomX();
    const double scroll = getContext().cameraState.getProperty (sid::scrollX, 0);
    // The negated comparison also catches a NaN zoom. Without a usable camera the whole tick range
    // is collected, which is slower but misses no note.
    if (! (zoom > 0.0) || ! std::isfinite (zoom) || ! std::isfinite (scroll))
    {
        nearViewIndex.collect ((juce::int64) lowest, (juce::int64) highest, nearView);
        return;
    }
    // With a zoom of 0.5, a scroll of 1000 and a width of 800, x runs from -16 to 816, which is
    // ticks 968 to 2632; one more tick each side makes 967 to 2633.
    const auto tickAt = [zoom, scroll] (double x) { return juce::jlimit (lowest, highest, scroll + x / zoom); };
    nearViewIndex.collect ((juce::int64) std::floor (tickAt (-slackPx)) - 1,
                           (juce::int64) std::ceil (tickAt ((double) getWidth() + slackPx)) + 1, nearView);
}

// The order is the layering: the edges come after the grids so that the bands and the shade past
// the end cover the grid lines.
void RollGrid::paintUnderElems (juce::Graphics& g)
{
    g.fillAll (background);
    paintRows (g);
    paintBarGrid (g);
    paintSnapGrid (g);
    paintEdges (g);
    paintHints (g);
}

void RollGrid::paintRows (juce::Graphics& g)
{
    const float rowHeight = getRowHeightPx();
    const auto width = (float) getWidth();
    const auto height = (float) getHeight();
    for (int pitch = pitchCount - 1; pitch >= 0; --pitch)
    {
        const float y = port.pitchToY (pitch);
        if (y + rowHeight < 0.0f || y > height)
            continue;
        const int pitchClass = pitch % 12;
        // Above pitch classes 4 and 11 lies another light row, with no dark row to part them, so a
        // line is drawn along their top edge.
        if (pitchClass == 4 || pitchClass == 11)
        {
            g.setColour (rowLine);
            g.drawHorizontalLine (roundEven (y), 0.0f, width);
        }
        else if (isBlackKeyPitch (pitch))
        {
            g.setColour (blackKeyRow);
            g.fillRect (0.0f, y, width, rowHeight);
        }
    }
}

void RollGrid::paintEdges (juce::Graphics& g)
{
    const auto width = (float) getWidth();
    const auto height = (float) getHeight();
    const float endX = scoreEndX();
    g.setColour (getGridColours().bar);
    g.fillRect (endX, 0.0f, 2.0f, height);
    if (height >= bandThreshold)
    {
        g.setColour (juce::Colours::black);
        g.fillRect (0.0f, 0.0f, width, bandHeight);
        g.fillRect (0.0f, height - bandHeight, width, bandHeight);
    }
    if (endX < width)
    {
        g.setColour (pastEnd);
        // Painted after the bands so that they are shaded too; a score end left of the view makes
        // the rectangle start there and still reach the right edge.
        g.fillRect (endX, 0.0f, width - endX, height);
    }
    g.setGradientFill (topShadow());
    g.fillRect (0.0f, 0.0f, width, shadowHeight);
}

RollGridTool* RollGrid::rollGridTool() const
{
    // Null both for no tool and for a tool of another kind, so callers need just one test.
    return dynamic_cast<RollGridTool*> (tool);
}

void RollGrid::mouseDown (const juce::MouseEvent& e)
{
    if (tool == nullptr)
        return;
    auto hit = hitTest (e.position);
    tool->mouseDown (e, &hit);
    // The press may have changed the notes, so the cursor is set from a fresh hit test, not from
    // the hit handed to the tool.
    if (auto* rollTool = rollGridTool())
        rollTool->updateCursor (e, hitTest (e.position));
}

void RollGrid::mouseDrag (const juce::MouseEvent& e)
{
    // A piano-roll tool gets the note under the pointer with each drag; other tools get the plain
    // event.
    if (auto* rollTool = rollGridTool())
        rollTool->mouseDrag (e, hitTest (e.position));
    else if (tool != nullptr)
        tool->mouseDrag (e);
}

void RollGrid::mouseUp (const juce::MouseEvent& e)
{
    if (tool == nullptr)
        return;
    tool->mouseUp (e);
    if (auto* rollTool = rollGridTool())
        rollTool->updateCursor (e, hitTest (e.position));
}

void RollGrid::mouseMove (const juce::MouseEvent& e)
{
    if (auto* rollTool = rollGridTool())
        rollTool->updateCursor (e, hitTest (e.position));
}

void RollGrid::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (e.mods.isShiftDown() || e.mods.isCtrlDown())
    {
        // Zoom and horizontal scrolling belong to the editor around the roll.
        juce::Component::mouseWheelMove (e, wheel);
        port.repaintAll();
        return;
    }
    // A fifth of the visible height, converted to content pixels: a height of 360 at zoom 2 gives
    // 36. The size of the wheel movement is ignored.
    const auto step = (float) roundEven ((double) getHeight() / 5.0 / port.getZoom());
    port.setScrollY (wheel.deltaY > 0 ? port.getScrollY() - step : port.getScrollY() + step);
    port.repaintAll();
}

void RollGrid::valueTreePropertyChanged (juce::ValueTree& changed, const juce::Identifier&)
{
    // A changed property leaves the set of elements as it is, so a repaint is enough here; changes
    // of span or look reach the index through noteSpanMayHaveChanged and noteLookMayHaveChanged.
    if (changed.hasType (sid::NOTE) || changed.hasType (sid::SNAP_SETTINGS))
        repaint();
}

void RollGrid::valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child)
{
    if (child.hasType (sid::NOTE) || child.hasType (sid::NOTELIST) || parent.hasType (sid::NOTELIST))
        triggerAsyncUpdate();
}

void RollGrid::valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int)
{
    valueTreeChildAdded (parent, child);
}

void RollGrid::valueTreeChildOrderChanged (juce::ValueTree& parent, int, int)
{
    if (parent.hasType (sid::NOTELIST))
    {
        // Makes the next rebuild create all elements anew, in the new order.
        reorderedSinceRebuild = true;
        triggerAsyncUpdate();
    }
}
} // namespace lmv::roll
