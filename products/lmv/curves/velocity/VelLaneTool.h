#pragma once

#include "products/lmv/editor/lanes/Tool.h"
#include "products/lmv/editor/lanes/ToolCanvas.h"

#include <vector>

namespace lmv
{
class ILumivar;
}

namespace lmv::ve
{
class VelLane;

/** Draws velocities across the stalks (left button) or takes a score note's own velocity away
    (right button); the notes a gesture changed reach the host in one "noteVel" on release. */
class VelLaneTool final : public Tool, public ToolCanvas::HintsPainter
{
public:
    enum Mode { idle = 0, drawing = 1, resetting = 2 };

    VelLaneTool (VelLane& lane, ILumivar& lumivar);

    void attachTo (ToolCanvas& canvas);

    void mouseDown (const juce::MouseEvent& e, void* hit) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paintHints (ToolCanvas&, juce::Graphics&) override {}

    void hover (const juce::MouseEvent& e);
    void applyAt (float x, float y);
    void setNoteVelocity (juce::ValueTree note, int velocity);
    void sendNoteVel();

    int getMode() const { return mode; }
    /** 5 white pencil, 6 eraser, 0 arrow. */
    int cursorKind() const;

private:
    void updateCursor();

    VelLane& lane;
    ILumivar& lumivar;
    Mode mode = idle;
    bool pending = false;
    std::vector<juce::ValueTree> changed;
    ToolCanvas* canvas = nullptr;
};
} // namespace lmv::ve
