/*
 * Turns mouse events on the track lanes into edits of notes and audio clips. A press looks at the
 * active tool, the button and what was hit, and starts at most one gesture. The state that gesture
 * sets (trimming, clipDragging, band, erasing, phantom or noteDrag) decides what later drags do
 * and what the release finishes. Note gestures change the score's trees while the mouse moves and
 * build their message text on release. The same hit records feed the cursor choice, and the last
 * one is kept so that a tool switch can choose again without a mouse move.
 */
#include "products/lmv/editor/roll/RollGridTool.h"

#include "core/Product.h"
#include "products/lmv/actions/SendDataStr.h"
#include "products/lmv/editor/lanes/SnapSettings.h"
#include "products/lmv/editor/roll/NoteEditTexts.h"
#include "products/lmv/editor/roll/RollPort.h"
#include "products/lmv/editor/roll/ToolCursors.h"
#include "products/lmv/editor/tracks/MultiLaneSvc.h"
#include "products/lmv/editor/tracks/TrackLane.h"
#include "products/lmv/model/ILumivar.h"
#include "products/lmv/model/SelectionSvc.h"
#include "products/lmv/state/EditorValueTexts.h"
#include "products/lmv/state/KeyEditorState.h"
#include "products/lmv/state/PreviewInfo.h"
#include "products/lmv/state/ScoreIds.h"

#include <algorithm>
#include <cmath>

namespace lmv::roll
{
namespace
{
constexpr int phantomNoteType = 2;
constexpr int insertVelocity = 100;
// Width of the strip at either end of a note that resizes it, used where the hit record itself
// names no end.
constexpr float edgeGrabPx = 10.0f;
constexpr float thinNotePx = 3.0f;
const juce::Colour bandOutline (0xff3fa9f5);
const juce::Colour bandFill (0x330065a3);

bool isSelectedClip (const juce::ValueTree& clip)
{
    return (bool) clip.getProperty (sid::selected, false);
}

template <typename Visit>
void forEachNote (const Score& score, Visit&& visit)
{
    for (const auto& staff : score.getStaves())
        for (const auto& note : staff.findNoteList())
            visit (Note (note));
}

// The id is made of the note's bar, position and duration, so it has to be written again after any
// of the three changes.
void writePhantomId (juce::ValueTree note)
{
    const Note n (note);
    note.setProperty (sid::phantomIdf, PhantomId (n.getBarId(), n.getPos(), n.getDur()).toString(), nullptr);
}
} // namespace

RollGridTool::RollGridTool (MultiLaneSvc& laneSvc, ILane& mapping, juce::ValueTree state, ILumivar& product)
    : lanes (laneSvc), timeMapping (mapping), keyEditorState (std::move (state)), lumivar (product)
{
    keyEditorState.addListener (this);
    // The state may already name a tool, and no change event will come for that, so it is applied
    // here.
    setActiveTool (editToolFromString (keyEditorState[sid::activeTool].toString()));
}

RollGridTool::~RollGridTool()
{
    keyEditorState.removeListener (this);
    // The pointer tool registers this object as the lanes' painter. The lanes outlive it and would
    // be left with a dangling pointer.
    lanes.setHintsPainter (nullptr);
}

SnapSettings RollGridTool::snapSettings() const
{
    return SnapSettings (KeyEditorState (keyEditorState).getSnapSettings());
}

int RollGridTool::dragTicks (const juce::MouseEvent& e, float pressX) const
{
    // Measured from the press, not from the previous event, so rounding errors do not add up over
    // a long drag.
    return juce::roundToInt (timeMapping.pxToTicks (e.position.x - pressX));
}

// On a note 30 px wide, offsets below 10 take the start, offsets above 20 the end, and 10 to 20
// move it. On one 12 px wide the strips overlap: the start is tested first and wins below 10, the
// rest is the end, and no part moves the note.
RollGridTool::DragMode RollGridTool::noteEdgeAt (const LaneHit& hit, float x)
{
    if (hit.zone == LaneHit::noteStart)
        return resizeStart;
    if (hit.zone == LaneHit::noteEnd)
        return resizeEnd;
    if (hit.noteElem == nullptr)
        return moveNotes;
    const auto b = hit.noteElem->getBounds();
    if (b.getWidth() <= thinNotePx)
        return resizeEnd;
    if (x - b.getX() < edgeGrabPx)
        return resizeStart;
    return x - b.getX() > b.getWidth() - edgeGrabPx ? resizeEnd : moveNotes;
}

void RollGridTool::mouseDown (const juce::MouseEvent& e, void* hitRecord)
{
    // The cast checks nothing, so the caller must pass a non-null pointer to a LaneHit.
    const auto& hit = *static_cast<const LaneHit*> (hitRecord);
    // Tested before button and lane, so with the scissors a right press does not erase and no drag
    // gesture starts.
    if (activeTool == scissorsTool)
        pressScissors (e, hit);
    else if (! hit.track.isValid())
        pressInRoll (e, hit);
    else
        pressInAudioLane (e, hit);
}

void RollGridTool::pressScissors (const juce::MouseEvent& e, const LaneHit& hit)
{
    if (hit.track.isValid() && hit.clip.isValid() && clipGestures != nullptr)
        if (const auto tick = splitTickAt (e, hit); tick && clipGestures->canSplitAt (hit.clip, *tick))
            clipGestures->split (hit.track, hit.clip, *tick);
    // Asked again after a split, because the tick just used may no longer be a place where the
    // line can stand.
    updateSplitLine (e, hit);
}

void RollGridTool::pressInRoll (const juce::MouseEvent& e, const LaneHit& hit)
{
    // The button is tested before the tool, so a right press erases with the pointer and the
    // phantom alike.
    if (e.mods.isRightButtonDown())
    {
        lumivar.getSelectionSvc()->clearClips();
        erasing = true;
        eraseAt (hit);
    }
    else if (activeTool == pointerTool)
    {
        // Both tests are needed: startNoteDrag dereferences the note element without checking it.
        if (hit.zone == LaneHit::nothing || hit.noteElem == nullptr)
            startRubberBand (e, false);
        else
            startNoteDrag (e, hit);
    }
    else if (activeTool == phantomTool && e.mods.isLeftButtonDown() && hit.zone == LaneHit::nothing)
        startPhantomInsert (e, hit);
}

// The tool matters only on the empty part of the lane. Clips can be dragged and trimmed with the
// phantom as well as with the pointer.
void RollGridTool::pressInAudioLane (const juce::MouseEvent& e, const LaneHit& hit)
{
    if (! hit.clip.isValid())
    {
        if (activeTool == pointerTool)
            startRubberBand (e, true);
        return;
    }
    // Pressing a clip that is already selected leaves the selection alone, so a group is not
    // reduced to one clip.
    if (! isSelectedClip (hit.clip))
        lumivar.getSelectionSvc()->selectOnlyClip (AudioClip (hit.clip));
    if (clipGestures == nullptr)
        return;
    clipPressX = e.position.x;
    if (hit.zone == LaneHit::clipStart || hit.zone == LaneHit::clipEnd)
    {
        trimEdge = hit.zone == LaneHit::clipEnd ? ClipGestures::Edge::end : ClipGestures::Edge::start;
        clipGestures->beginTrim (trimEdge);
        trimming = true;
    }
    else
    {
        clipGestures->beginDrag (hit.track);
        clipDragging = true;
    }
}

void RollGridTool::mouseDrag (const juce::MouseEvent& e, const LaneHit& hit)
{
    if (trimming)
    {
        // JUCE reports a drag only after a few pixels or a long hold, so a slightly shaky click
        // does not trim.
        if (e.mouseWasDraggedSinceMouseDown())
            clipGestures->updateTrim (dragTicks (e, clipPressX), snapSettings());
    }
    else if (clipDragging)
    {
        // JUCE keeps sending drags to the component that was pressed, so the lane now under the
        // mouse has to be looked up by screen position.
        if (e.mouseWasDraggedSinceMouseDown())
            clipGestures->updateDrag (dragTicks (e, clipPressX), snapSettings(), lanes.getAudioLaneAt (e.getScreenPosition()));
    }
    else if (band.active)
        dragRubberBand (e);
    else if (erasing)
        eraseAt (hit);
    else if (phantom.active)
        extendPhantomInsert (e);
    else if (noteDrag.active)
    {
        if (noteDrag.note == nullptr)
            endNoteDrag (false);
        else
            applyNoteDrag (dragTicks (e, noteDrag.pressAt.x));
    }
    else
        return;
    updateCursor (e, hit);
}

void RollGridTool::mouseUp (const juce::MouseEvent&)
{
    if (trimming)
    {
        // Lowered before the commit, so that endClipGestures, should the commit lead to it, does
        // not cancel what is being committed.
        trimming = false;
        clipGestures->commitTrim();
    }
    else if (clipDragging)
    {
        clipDragging = false;
        clipGestures->commitDrag();
    }
    else if (band.active)
        endRubberBand();
    else if (erasing)
        finishErase();
    else if (phantom.active)
    {
        // A note taken away meanwhile (the score was read again) is not announced.
        if (phantom.note.getParent().isValid())
            sendDataStr (lumivar, insertAction, actions::commandNoteInsertText (Note (phantom.note)));
        // This also lets go of the tree, a counted reference that would keep a removed note alive.
        phantom = {};
    }
    else if (noteDrag.active)
        endNoteDrag (noteDrag.note != nullptr);
}

void RollGridTool::startRubberBand (const juce::MouseEvent& e, bool clips)
{
    const auto at = lanes.getPositionInLanesArea (e).roundToInt().toFloat();
    // Shift is read once, at the press, and holds for the whole band.
    band = { true, true, e.mods.isShiftDown(), clips, at, { at.x, at.y, 0.0f, 0.0f } };
    auto* selection = lumivar.getSelectionSvc();
    // The other kind is deselected even with Shift held: a band over clips drops the notes, a band
    // over notes drops the clips.
    if (clips)
        selection->clearNotes();
    else
        selection->clearClips();
}

void RollGridTool::dragRubberBand (const juce::MouseEvent& e)
{
    const auto at = lanes.getPositionInLanesArea (e).roundToInt().toFloat();
    // Built from two opposite corners in either order, so dragging up or to the left works too.
    band.rect = juce::Rectangle<float> (band.start, at);
    lanes.selectInRect (band.rect, band.additive, band.clips ? MultiLaneSvc::audioTracks : MultiLaneSvc::staffTracks);
    lanes.repaintLanesArea();
}

void RollGridTool::endRubberBand()
{
    // The selection stays as the last drag left it. After a click without a drag, selectInRect has
    // not run at all.
    band = {};
    lanes.repaintLanesArea();
}

void RollGridTool::paintHints (ToolCanvas&, juce::Graphics& g)
{
    if (! band.visible)
        return;
    g.setColour (bandFill);
    g.fillRect (band.rect);
    g.setColour (bandOutline);
    g.drawRect (band.rect, 1.0f);
}

void RollGridTool::startNoteDrag (const juce::MouseEvent& e, const LaneHit& hit)
{
    noteDrag = { true, noteEdgeAt (hit, e.position.x), hit.noteElem, e.position };
    auto* selection = lumivar.getSelectionSvc();
    const Note pressed (hit.noteElem->getNoteTree());
    // The pressed note must be selected before the previews begin, because both the previews and
    // the drag go by the selection.
    if (! pressed.isSelected())
        selection->selectOnlyNote (pressed);
    selection->forEachSelectedNote ([] (Note note) { note.beginPreview(); });
}

// Each step takes the note's own start and length plus the whole distance since the press, and
// passes the result on as preview. Mouse distance is in played ticks, while a score note's length
// is kept without its tuplet ratio, which RollNote applies again for drawing; hence
// removeTupletRatio on length changes.
void RollGridTool::applyNoteDrag (int delta)
{
    const auto snap = snapSettings();
    const auto* score = lumivar.getScore();
    lumivar.getSelectionSvc()->forEachSelectedNote ([&] (Note note)
    {
        const bool phantomNote = note.isPhantom();
        int start = phantomNote ? note.getPos() : note.getSoundPos();
        int length = phantomNote ? note.getDur() : note.getSoundDur();
        if (noteDrag.mode == moveNotes)
            start = snap.snapDown (start + delta);
        else if (noteDrag.mode == resizeStart)
        {
            // The length changes by the snapped shift, not by delta, so the end stays put. A
            // phantom at 480 lasting 480, dragged by 130 with steps of 120, moves to 600 and lasts
            // 360: it still ends at 960.
            const int moved = snap.snapDown (start + delta);
            length -= phantomNote ? moved - start : note.removeTupletRatio (moved - start);
            start = moved;
        }
        else
            length = snap.snapLength (length + (phantomNote ? delta : note.removeTupletRatio (delta)));

        // A score note stays tied to its written bar wherever its start goes. A phantom is given
        // the bar it now lies in, and keeps its last preview if normalizePoser finds no place.
        if (! phantomNote)
            note.setPreviewInfo (note.getBarId(), start, length);
        else if (const auto at = score->normalizePoser (note.getBarId(), start))
            note.setPreviewInfo (at->barId, at->pos, length);
    });
}

// Both branches walk the whole score rather than the selection, so a note still in preview but no
// longer selected is dealt with too.
void RollGridTool::endNoteDrag (bool commit)
{
    if (commit)
        sendEditNoteMessage();
    else
        // The pressed note went away under the mouse: what is left in preview goes back as it was.
        forEachNote (*lumivar.getScore(), [] (Note note)
        {
            juce::ValueTree (note.getTree()).setProperty (sid::_previewMode, false, nullptr);
        });
    noteDrag = {};
}

void RollGridTool::sendEditNoteMessage()
{
    const auto* score = lumivar.getScore();
    juce::StringArray entries;
    forEachNote (*score, [&] (Note note)
    {
        const auto& tree = note.getTree();
        if (! (bool) tree[sid::_previewMode])
            return;
        if (! note.isPhantom())
        {
            // The entry is built from the note, so the preview has to be committed first.
            note.commitPreview();
            entries.add (actions::noteSoundEntry (note, {}));
            return;
        }
        const auto preview = PreviewInfo::fromString (tree[sid::_previewInfo].toString());
        int inBar = 0;
        if (! score->findBarWithOffset (preview.barId, preview.pos, inBar).isValid())
            return;
        // The old id is read before the commit and replaced only after the entry is made, so the
        // message can carry the id the phantom had before the edit.
        const auto before = PhantomId::fromString (tree[sid::phantomIdf].toString());
        note.commitPreview();
        entries.add (actions::noteSoundEntry (note, before));
        writePhantomId (tree);
    });
    sendDataStr (lumivar, soundAction, entries.joinIntoString (";"));
}

// The note selection doubles as the list of what is erased: a touched note joins it, and each call
// treats the whole selection. Notes selected before the press are therefore erased too, even when
// the press hits no note. Phantoms are only marked here, which hides them in RollNote; finishErase
// removes them.
void RollGridTool::eraseAt (const LaneHit& hit)
{
    auto* selection = lumivar.getSelectionSvc();
    if (hit.noteElem != nullptr)
        selection->setNoteSelected (Note (hit.noteElem->getNoteTree()), true);
    selection->forEachSelectedNote ([] (Note note)
    {
        if (note.isPhantom())
            juce::ValueTree (note.getTree()).setProperty (sid::deleteRequested, true, nullptr);
        else
            note.resetSound();
    });
}

void RollGridTool::finishErase()
{
    juce::StringArray entries;
    std::vector<juce::ValueTree> erased;
    lumivar.getSelectionSvc()->forEachSelectedNote ([&] (Note note)
    {
        entries.add (actions::noteEraseEntry (note));
        // Collected for later, since removing a note here would change the score while the
        // selection is being walked.
        if (note.isPhantom() && (bool) note.getTree()[sid::deleteRequested])
            erased.push_back (note.getTree());
    });
    if (! entries.isEmpty())
        sendDataStr (lumivar, eraseAction, entries.joinIntoString (";"));
    for (auto& note : erased)
        note.getParent().removeChild (note, nullptr);
    erasing = false;
}

void RollGridTool::startPhantomInsert (const juce::MouseEvent& e, const LaneHit& hit)
{
    auto* lane = lanes.findLane (hit.staff);
    const auto start = timeMapping.xToPoser (e.position.x);
    if (lane == nullptr || ! start)
        return;
    const auto& port = lane->getRollPort();
    // Rows count down from pitch 127, so a quotient of 67.4 gives row 67 and pitch 60. The floor
    // matters above the first row: -0.2 becomes -1 and pitch 128, which is refused, where a plain
    // cast would give 127.
    const int pitch = 127 - (int) std::floor (port.viewToContent (e.position.y) / RollPort::rowHeight);
    if (pitch < 0 || pitch > 127)
        return; // below or above the rows: no key there
    const auto snap = snapSettings();
    // The note enters the score on the press, so a click without a drag leaves one of the shortest
    // snapped length.
    auto note = Staff (hit.staff).addNote (start->barId, snap.snapDown (start->pos), pitch, snap.snapLength (1), phantomNoteType);
    juce::ValueTree tree (note.getTree());
    tree.setProperty (sid::vel, insertVelocity, nullptr);
    phantom = { true, tree, e.position.x };
}

void RollGridTool::extendPhantomInsert (const juce::MouseEvent& e)
{
    // Left of the press the distance counts as one pixel, so the note does not grow backwards.
    const float distance = std::max (1.0f, e.position.x - phantom.pressX);
    const int drawn = snapSettings().snapLength (juce::roundToInt (timeMapping.pxToTicks (distance)));
    // The pen stops at the score's end: a note may end on the final barline, never past it.
    const auto* score = lumivar.getScore();
    const Note note (phantom.note);
    const int room = score->getTotalLength() - score->toGlobalTicks (note.getBarId(), note.getPos());
    // With a total of 3840 and a note at 3600 there is room for 240, so a drawn length of 480
    // becomes 240. The inner max keeps the upper bound from falling below 1, which std::clamp does
    // not allow.
    phantom.note.setProperty (sid::dur, std::clamp (drawn, 1, std::max (1, room)), nullptr);
    writePhantomId (phantom.note);
}

// While either flag is up clipGestures must stay set, as it is called without a test.
void RollGridTool::endClipGestures()
{
    if (clipDragging)
        clipGestures->cancelDrag();
    if (trimming)
        clipGestures->cancelTrim();
    clipDragging = trimming = false;
}

std::optional<int> RollGridTool::splitTickAt (const juce::MouseEvent& e, const LaneHit&) const
{
    // The event's x is relative to its own component, so that lane converts it instead of the
    // shared time mapping.
    const auto* lane = dynamic_cast<const ILane*> (e.eventComponent);
    if (lane == nullptr)
        return std::nullopt;
    return snapSettings().snapDown (juce::roundToInt (lane->xToTicks (e.position.x)));
}

void RollGridTool::updateSplitLine (const juce::MouseEvent& e, const LaneHit& hit)
{
    auto* view = dynamic_cast<TrackAudioView*> (e.eventComponent);
    // When the mouse reaches another component, the line on the previous lane has to go first.
    if (auto* shown = dynamic_cast<TrackAudioView*> (splitLineLane.getComponent()); shown != nullptr && shown != view)
        shown->setSplitLineX (std::nullopt);
    splitLineLane = nullptr;
    if (view == nullptr)
        return;
    std::optional<float> x;
    // The same test as in pressScissors, so the line shows just where a press would split, at the
    // snapped tick.
    if (hit.clip.isValid() && clipGestures != nullptr)
        if (const auto tick = splitTickAt (e, hit); tick && clipGestures->canSplitAt (hit.clip, *tick))
            x = dynamic_cast<const ILane*> (e.eventComponent)->tickToX (*tick);
    view->setSplitLineX (x);
    splitLineLane = e.eventComponent;
}

// The order of the tests is the priority: erasing beats the tool, and a running trim or clip drag
// keeps its cursor even after the mouse has left the clip.
int RollGridTool::cursorKindFor (const LaneHit& hit, float x) const
{
    if (erasing)
        return eraserCursor;
    if (activeTool == scissorsTool)
        return hit.clip.isValid() ? scissorsCursor : normalCursor;
    if (trimming)
        return trimEdge == ClipGestures::Edge::end ? endEdgeCursor : startEdgeCursor;
    if (clipDragging)
        return pointingHandCursor;
    if (hit.zone == LaneHit::clipStart || hit.zone == LaneHit::clipEnd)
        return hit.zone == LaneHit::clipStart ? startEdgeCursor : endEdgeCursor;
    if (hit.clip.isValid())
        return pointingHandCursor;
    if (hit.track.isValid())
        return activeTool == pointerTool ? crossCursor : normalCursor;
    if (noteDrag.active || band.active || phantom.active)
        return normalCursor;
    if (activeTool == phantomTool)
        return phantomPenCursor;
    if (hit.noteElem == nullptr)
        return crossCursor;
    switch (noteEdgeAt (hit, x))
    {
        case resizeStart: return startEdgeCursor;
        case resizeEnd: return endEdgeCursor;
        default: return normalCursor;
    }
}

void RollGridTool::updateCursor (const juce::MouseEvent& e, const LaneHit& hit)
{
    if (activeTool == scissorsTool)
        updateSplitLine (e, hit);
    // The note is kept a second time as a weak reference, by which refreshCursor can tell that it
    // is gone.
    hover = { e.eventComponent, hit, hit.noteElem, e.position.x };
    refreshCursor();
}

void RollGridTool::refreshCursor()
{
    auto* component = hover.component.getComponent();
    if (component == nullptr)
        return;
    // Works on a copy, so the stored hit stays unchanged.
    auto hit = hover.hit;
    if (hover.note == nullptr)
        hit.noteElem = nullptr; // the hovered note went away since
    component->setMouseCursor (makeToolCursor (cursorKindFor (hit, hover.x)));
}

void RollGridTool::setActiveTool (int tool)
{
    if (band.active || band.visible)
        endRubberBand();
    // Cancels rather than commits, so switching tools during a clip drag or trim drops it.
    endClipGestures();
    if (auto* shown = dynamic_cast<TrackAudioView*> (splitLineLane.getComponent()))
        shown->setSplitLineX (std::nullopt);
    splitLineLane = nullptr;

    activeTool = tool;
    lanes.setHintsPainter (tool == pointerTool ? this : nullptr);
    refreshCursor();
    lanes.repaintAllRollGrids();
}

void RollGridTool::valueTreePropertyChanged (juce::ValueTree& changed, const juce::Identifier& property)
{
    // A ValueTree listener also hears changes in child trees, so the comparison limits this branch
    // to the editor state itself.
    if (changed == keyEditorState && property == sid::activeTool)
        setActiveTool (editToolFromString (keyEditorState[sid::activeTool].toString()));
    else if (changed.hasType (sid::SNAP_SETTINGS))
        lanes.repaintAllRollGrids();
}
} // namespace lmv::roll
