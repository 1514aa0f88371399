#pragma once

#include "products/lmv/curves/automation/EditCurve.h"
#include "products/lmv/curves/automation/EraseCurve.h"
#include "products/lmv/editor/lanes/Tool.h"
#include "products/lmv/editor/lanes/ToolCanvas.h"

#include <optional>
#include <vector>

namespace lmv
{
class ILumivar;
}

namespace lmv::au
{
class AuLane;

/** Draws controller nodes along the mouse path (left button), sweeps them away (right button) and
    commits node-panel edits; each stroke or sweep reaches the host as one request on release. */
class AuLaneTool final : public Tool, public ToolCanvas::HintsPainter
{
public:
    AuLaneTool (AuLane& lane, ILumivar& lumivar);

    void attachTo (ToolCanvas& canvas);

    void mouseDown (const juce::MouseEvent& e, void* hit) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paintHints (ToolCanvas& canvas, juce::Graphics& g) override;

    void hover (const juce::MouseEvent& e);
    void commitNodeEdit();
    void suspendNodeEdit();

    /** 6 eraser, 8 pointing hand over the tag, 4 pencil. */
    int cursorKind() const;
    bool hasPendingEdit() const { return pending.has_value(); }

private:
    void drawStep (const juce::MouseEvent& e);
    void eraseStep (const juce::MouseEvent& e);
    void startErasing (const juce::MouseEvent& e);
    void commitPending();
    actions::EditCurve& pendingEdit();
    /** The pending edit grows to the selected node; false when no node is selected. */
    bool extendToSelection();
    void updateCursor();

    AuLane& lane;
    ILumivar& lumivar;
    // A right press erases until the next left press draws again.
    enum Mode { drawing = 0, erasingMode = 1 };
    Mode mode = drawing;
    bool erasing = false;
    Poser lastPosition = Poser::null();
    std::optional<actions::EditCurve> pending;
    actions::EraseCurve eraser;
    std::vector<juce::Point<int>> trail;
    juce::ValueTree snapNode;
    ToolCanvas* canvas = nullptr;
};
} // namespace lmv::au
