#pragma once

#include "products/lmv/editor/lanes/ItemColumns.h"
#include "products/lmv/editor/lanes/Lane.h"
#include "products/lmv/editor/lanes/LaneHit.h"
#include "products/lmv/editor/lanes/Tool.h"
#include "products/lmv/editor/lanes/ToolCanvas.h"
#include "products/lmv/editor/roll/IRollGrid.h"
#include "products/lmv/editor/roll/IRollPort.h"
#include "products/lmv/editor/roll/NoteNameGlyphs.h"
#include "products/lmv/editor/roll/RollNote.h"
#include "products/lmv/editor/roll/RollNoteIndex.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace lmv
{
class SelectionSvc;
class TrackStyleSvc;
} // namespace lmv

namespace lmv::roll
{
class RollGridTool;

/** The note canvas of one staff's piano roll: pitch rows, bar and snap grid, the score end, the
    out-of-view bands and one element per NOTE. Added and removed notes are gathered and the
    elements rebuilt once per batch (before the next paint or hit test at the latest), so loading
    a score stays linear. Mouse presses, drags and releases go to the editor's piano-roll tool. */
class RollGrid : public IRollGrid,
                 public Lane,
                 public ToolCanvas,
                 private juce::ValueTree::Listener,
                 private juce::AsyncUpdater
{
public:
    static constexpr float bandThreshold = 80.0f;

    /** The selection, styles, viewport and tool are not owned and must outlive the canvas. */
    RollGrid (LaneContext context, SelectionSvc& selection, TrackStyleSvc& trackStyles, IRollPort& port,
              Staff staff, Tool* tool);
    ~RollGrid() override;

    int pitchAtY (float y) const;
    using juce::Component::hitTest;
    LaneHit hitTest (juce::Point<float> point);
    /** Selects every note touching the rectangle; unless additive, deselects every other one. */
    void selectNotesInRect (juce::Rectangle<float> area, bool additive);
    /** The staff's track colour, read at the start of each paint. */
    juce::Colour getTrackColour() const { return trackColour; }
    /** The note names, laid out once per canvas rather than once per note and paint. */
    NoteNameGlyphs& getNoteNames() { return noteNames; }
    /** A note's ticks or pitch changed: the notes are indexed again before the next paint. */
    void noteSpanMayHaveChanged() { nearViewIndex.invalidate(); }
    /** A note's look may have changed: the looks are read again before the next paint. */
    void noteLookMayHaveChanged() { ++looksVersion; }
    /** The mean pitch of the staff's notes, read from the note list so that no element need be
        built for it; none without notes. */
    std::optional<double> getMeanPitch() const;
    /** The note elements in note-list order, brought up to date first. */
    const std::vector<std::unique_ptr<RollNote>>& getNotes();

    float getScrollY() const override;
    int getHeight() const override { return juce::Component::getHeight(); }
    int getWidth() const override { return juce::Component::getWidth(); }
    float getRowHeightPx() const override;
    float getRowHeight() const override;
    float contentToView (float y) const override;
    void repaintGrid() override { repaint(); }
    Staff getStaff() const override { return staff; }
    int getEdgeZone (juce::Rectangle<float> area) const override;

    void paint (juce::Graphics& g) override;
    void paintUnderElems (juce::Graphics& g) override;
    /** Notes crowding a row's pixel column are drawn once as the column's extent. */
    void paintElems (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseMove (const juce::MouseEvent& e) override;
    void mouseEnter (const juce::MouseEvent& e) override { mouseMove (e); }
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;

private:
    void rebuildElems();
    /** The tool as the piano-roll tool, for drags with a hit record and cursor feedback; null otherwise. */
    RollGridTool* rollGridTool() const;
    void paintRows (juce::Graphics& g);
    void paintEdges (juce::Graphics& g);
    /** Lays the notes in view out again unless nothing they are laid out by changed since the
        last paint: then a paint costs what it draws, not the number of notes in view. */
    void layOutNotesIfStale();
    /** Decides of each note in view whether it is drawn alone (and how) or gathered into its column. */
    void layOutNotes();
    /** The notes that can reach the view, in paint order, into nearView. */
    void collectNotesNearView();
    /** Fills rowTops, rowPlaces and crowdRows for this paint. */
    void prepareRows();
    /** Where a note of the index is drawn this paint, width pixels wide. */
    RollNote::Placement placeNote (const RollNoteIndex::Entry& entry, float width) const;
    /** Decides of each spot whether its column gathers it and whether later notes cover its inside. */
    void markGatheredAndCovered();

    /** Brings the elements up to date before they are used: an open batch, or the first build. */
    void updateElemsNow();
    void handleAsyncUpdate() override { rebuildElems(); }
    void valueTreePropertyChanged (juce::ValueTree& changed, const juce::Identifier& property) override;
    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override;
    void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int) override;
    void valueTreeChildOrderChanged (juce::ValueTree& parent, int, int) override;

    SelectionSvc& selection;
    TrackStyleSvc& styles;
    IRollPort& port;
    Tool* tool;
    Staff staff;
    juce::ValueTree staffTree;
    juce::ValueTree keyEditorState;
    /** In the order of the note list; the lane's element list keeps the order of creation. */
    std::vector<std::unique_ptr<RollNote>> notes;
    bool reorderedSinceRebuild = false;
    /** The first build waits for the first paint, hit test or note query: the lanes of a large
        score scrolled out of view build nothing while the editor opens. */
    bool elemsBuilt = false;
    juce::Colour trackColour;
    NoteNameGlyphs noteNames;
    RollNoteIndex nearViewIndex;
    juce::uint32 looksVersion = 0;
    /** A note in view: its slot in the index, where it is drawn, its cell among the crowd's and
        how it is painted. */
    struct Spot
    {
        int slot;
        juce::Rectangle<float> bounds;
        int cell;
        bool narrowest, inPitchRow, gathered, insideCovered;
    };
    /** Each pitch row's top for this paint, and each row's place among the rows in view (or -1). */
    std::array<float, 128> rowTops {};
    /** Where a note of each pitch row lands this paint, in its row or a band; its x and width aside. */
    std::array<RollNote::Placement, 128> rowPlaces {};
    std::array<int, RollNote::rowCount> crowdRows {};
    int crowdRowCount = 0;
    // Reused across paints, so that painting allocates nothing per note once they have grown.
    std::vector<Spot> spots;
    std::vector<float> coverRight;
    std::vector<int> nearView;
    ItemColumns crowd;
    /** A note drawn by itself: its slot in the index and whether later notes cover its inside. */
    struct Alone
    {
        int slot;
        bool insideCovered;
    };
    std::vector<Alone> drawnAlone;
    /** What the layout of the notes in view follows: rows, camera, size and the index's notes and looks. */
    struct NotesLayoutKey
    {
        std::array<float, 128> rowTops;
        float originX, zoomX, rowHeightPx;
        int width, height;
        juce::uint32 notesVersion;
        bool operator== (const NotesLayoutKey&) const = default;
    };
    std::optional<NotesLayoutKey> laidOutFor;
};
} // namespace lmv::roll
