#pragma once

#include "products/lmv/editor/lanes/ILane.h"
#include "products/lmv/editor/lanes/LaneHit.h"
#include "products/lmv/editor/lanes/Tool.h"
#include "products/lmv/editor/lanes/ToolCanvas.h"
#include "products/lmv/editor/roll/ClipGestures.h"
#include "products/lmv/editor/roll/CommandNoteInsert.h"
#include "products/lmv/editor/roll/NoteErase.h"
#include "products/lmv/editor/roll/NoteSound.h"
#include "products/lmv/editor/roll/RollNote.h"

#include <optional>

namespace lmv
{
class ILumivar;
class MultiLaneSvc;
class SnapSettings;
} // namespace lmv

namespace lmv::roll
{
/** The one mouse tool of all track lanes. With the Pointer it selects, moves and resizes notes,
    draws the rubber band and moves and trims audio clips; with the Phantom it inserts phantom
    notes; with the Scissors it splits clips; a right press erases notes. Note edits change the
    score at once and reach the host when the gesture ends. It also picks the lanes' cursors.
    Elements and components it holds during a gesture are weak references: one deleted under the
    mouse (a reply rebuilt the lane) ends the gesture quietly. */
class RollGridTool : public Tool, public ToolCanvas::HintsPainter, private juce::ValueTree::Listener
{
public:
    /** The edit tools, as "activeTool" names them. */
    static constexpr int pointerTool = 0;
    static constexpr int phantomTool = 1;
    static constexpr int scissorsTool = 2;

    /** The lanes service, time mapping and product must outlive the tool. */
    RollGridTool (MultiLaneSvc& lanes, ILane& timeMapping, juce::ValueTree keyEditorState, ILumivar& lumivar);
    ~RollGridTool() override;

    void mouseDown (const juce::MouseEvent& e, void* hit) override;
    /** The lanes call the drag that takes their hit record instead. */
    void mouseDrag (const juce::MouseEvent&) override {}
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e, const LaneHit& hit);
    /** Chooses and sets the cursor of the event's component; lanes call it on every move, enter,
        press and release. */
    void updateCursor (const juce::MouseEvent& e, const LaneHit& hit);
    void paintHints (ToolCanvas& canvas, juce::Graphics& g) override;

    /** Ends a rubber band and any clip gesture, then switches; note gestures carry on. */
    void setActiveTool (int tool);
    int getActiveTool() const { return activeTool; }
    /** Commits every note in preview and sends their "noteSound" entries. */
    void sendEditNoteMessage();
    /** The clip gestures of audio lanes; null leaves clip presses without effect. Not owned. */
    void setClipGestures (ClipGestures* gestures) { clipGestures = gestures; }

    bool isRubberBandVisible() const { return band.visible; }

private:
    enum DragMode { moveNotes = 0, resizeStart = 1, resizeEnd = 2 };

    struct NoteDrag
    {
        bool active = false;
        DragMode mode = moveNotes;
        juce::WeakReference<RollNote> note;
        juce::Point<float> pressAt;
    };
    struct PhantomInsert
    {
        bool active = false;
        juce::ValueTree note;
        float pressX = 0.0f;
    };
    struct RubberBand
    {
        bool active = false, visible = false, additive = false, clips = false;
        juce::Point<float> start;
        juce::Rectangle<float> rect;
    };
    struct Hover
    {
        juce::Component::SafePointer<juce::Component> component;
        LaneHit hit;
        juce::WeakReference<RollNote> note;
        float x = 0.0f;
    };

    SnapSettings snapSettings() const;
    int dragTicks (const juce::MouseEvent& e, float pressX) const;
    static DragMode noteEdgeAt (const LaneHit& hit, float x);

    void pressScissors (const juce::MouseEvent& e, const LaneHit& hit);
    void pressInRoll (const juce::MouseEvent& e, const LaneHit& hit);
    void pressInAudioLane (const juce::MouseEvent& e, const LaneHit& hit);
    void startRubberBand (const juce::MouseEvent& e, bool clips);
    void dragRubberBand (const juce::MouseEvent& e);
    void endRubberBand();
    void startNoteDrag (const juce::MouseEvent& e, const LaneHit& hit);
    void applyNoteDrag (int deltaTicks);
    void endNoteDrag (bool commit);
    void eraseAt (const LaneHit& hit);
    void finishErase();
    void startPhantomInsert (const juce::MouseEvent& e, const LaneHit& hit);
    void extendPhantomInsert (const juce::MouseEvent& e);
    void endClipGestures();
    void updateSplitLine (const juce::MouseEvent& e, const LaneHit& hit);
    std::optional<int> splitTickAt (const juce::MouseEvent& e, const LaneHit& hit) const;
    int cursorKindFor (const LaneHit& hit, float x) const;
    void refreshCursor();

    void valueTreePropertyChanged (juce::ValueTree& changed, const juce::Identifier& property) override;

    MultiLaneSvc& lanes;
    ILane& timeMapping;
    juce::ValueTree keyEditorState;
    ILumivar& lumivar;
    ClipGestures* clipGestures = nullptr;
    int activeTool = 0;

    Hover hover;
    juce::Component::SafePointer<juce::Component> pressComponent;
    NoteDrag noteDrag;
    bool erasing = false;
    PhantomInsert phantom;
    bool trimming = false;
    ClipGestures::Edge trimEdge = ClipGestures::Edge::end;
    bool clipDragging = false;
    float clipPressX = 0.0f;
    juce::Component::SafePointer<juce::Component> splitLineLane;
    RubberBand band;

    actions::CommandNoteInsert insertAction;
    actions::NoteErase eraseAction;
    actions::NoteSound soundAction;
};
} // namespace lmv::roll
