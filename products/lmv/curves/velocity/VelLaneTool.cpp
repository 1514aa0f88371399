/*
 * Turns mouse gestures over a velocity lane into property writes on the note trees. Press and drag
 * both go through applyAt, which asks the lane for the velocity under y and the notes under x;
 * setNoteVelocity then writes each note and remembers it. Release sends the remembered notes in
 * one request, so the trees change during the gesture and the request follows at its end.
 */
#include "products/lmv/curves/velocity/VelLaneTool.h"

#include "products/lmv/actions/SendDataStr.h"
#include "products/lmv/curves/velocity/NoteVel.h"
#include "products/lmv/curves/velocity/VelLane.h"
#include "products/lmv/editor/roll/ToolCursors.h"
#include "products/lmv/model/ILumivar.h"
#include "products/lmv/state/ScoreIds.h"

#include <algorithm>

namespace lmv::ve
{
VelLaneTool::VelLaneTool (VelLane& owner, ILumivar& product) : lane (owner), lumivar (product) {}

void VelLaneTool::attachTo (ToolCanvas& target)
{
    target.setHintsPainter (this);
    canvas = &target;
    updateCursor();
}

void VelLaneTool::mouseDown (const juce::MouseEvent& e, void*)
{
    pending = true;
    changed.clear();
    if (e.mods.isRightButtonDown())
        mode = resetting;
    else if (e.mods.isLeftButtonDown())
        mode = drawing;
    updateCursor();
    applyAt ((float) e.getPosition().x, (float) e.getPosition().y);
}

void VelLaneTool::mouseDrag (const juce::MouseEvent& e) { applyAt ((float) e.getPosition().x, (float) e.getPosition().y); }

void VelLaneTool::mouseUp (const juce::MouseEvent&) { sendNoteVel(); }

// The stalk counts are taken once, before any note changes. They are looked up with at(), which
// throws on an absent key, so each tick that notesAt returns must also be in countStalks.
void VelLaneTool::applyAt (float x, float y)
{
    const int velocity = lane.velocityAtY (y);
    const auto counts = lane.countStalks();
    for (const auto& [tick, notes] : lane.notesAt (x))
    {
        // Where a selected note shares the stalk, only the selected ones change.
        const bool onlySelected = counts.at (tick).selected > 0;
        for (const auto& note : notes)
            if (! onlySelected || Note (note).isSelected())
                setNoteVelocity (note, velocity);
    }
    lane.repaint();
}

void VelLaneTool::setNoteVelocity (juce::ValueTree note, int velocity)
{
    // The writes pass no undo manager, so the tree records no undo step for them.
    if (mode == resetting)
    {
        note.setProperty (sid::soundVel, -1, nullptr);
        note.setProperty (sid::useSoundVel, false, nullptr);
        lane.hideTag();
    }
    else
    {
        if (Note (note).isScoreNote())
        {
            note.setProperty (sid::soundVel, velocity, nullptr);
            note.setProperty (sid::useSoundVel, true, nullptr);
        }
        else
            note.setProperty (sid::vel, velocity, nullptr);
        lane.showTag (Poser::fromTree (note), velocity);
    }
    // A drag can cross the same note many times, yet it must be sent once. ValueTree equality
    // compares the underlying object, not its properties, so two notes with equal values stay
    // separate.
    if (std::find (changed.begin(), changed.end(), note) == changed.end())
        changed.push_back (note);
}

void VelLaneTool::sendNoteVel()
{
    actions::NoteVel request;
    sendDataStr (lumivar, request, actions::noteVelText (changed));
    changed.clear();
    pending = false;
}

// The resetting mode outlasts the gesture: the eraser cursor stays until the mouse passes over a
// stalk, which switches to drawing.
void VelLaneTool::hover (const juce::MouseEvent& e)
{
    if (lane.stalkAt ((float) e.getPosition().x))
        mode = drawing;
    else if (mode != resetting)
        mode = idle;
    updateCursor();
}

int VelLaneTool::cursorKind() const
{
    if (mode == drawing)
        return whitePencilCursor;
    return mode == resetting ? eraserCursor : normalCursor;
}

void VelLaneTool::updateCursor()
{
    if (canvas != nullptr)
        canvas->setMouseCursor (makeToolCursor (cursorKind()));
}
} // namespace lmv::ve
