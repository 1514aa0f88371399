#pragma once

#include "products/lmv/editor/lanes/Tool.h"
#include "products/lmv/editor/lanes/ToolCanvas.h"
#include "products/lmv/editor/ruler/RulerHit.h"
#include "products/lmv/model/Poser.h"

#include <optional>

namespace lmv
{
class HitPointLabelElem;
class ILumivar;
} // namespace lmv

namespace lmv::ruler
{
class Ruler;

/** The ruler's mouse gestures: zoom in the upper strip, play-from button, scrub and add a hit
    point in the lower strip, open and drag hit-point labels. */
class RulerTool final : public Tool, public ToolCanvas::HintsPainter
{
public:
    enum Mode { Idle = 0, Zoom = 1, Scrub = 2, AddHitPoint = 3 };
    /** Presses at or below this y are in the lower strip; hover and cursor count y = 20 as upper. */
    static constexpr float stripBorderY = 20.0f;
    /** Px of vertical drag per unit of zoom. */
    static constexpr float zoomDragPx = 200.0f;

    RulerTool (Ruler& ruler, ILumivar& lumivar);

    void mouseDown (const juce::MouseEvent& e, void* hit) override;
    void mouseDown (const juce::MouseEvent& e, const RulerHit& hit);
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void hover (const juce::MouseEvent& e);
    void clearHover();
    void updateCursor();
    /** The tool-cursor kind for a mouse at y with Shift held or not. */
    static int cursorKindAt (float y, bool shiftDown);

    /** The position under x, snapped down to its bar's beat unless raw; empty left of the bars. */
    std::optional<Poser> snapToBeat (float x, bool raw) const;
    void onHitPointLabelMouseUp (const juce::MouseEvent& e, HitPointLabelElem& label);

    void paintHints (ToolCanvas&, juce::Graphics&) override {}

    Mode getMode() const { return mode; }

private:
    HitPointLabelElem* findHeldLabel() const;
    bool isBeforeEnd (const Poser& p) const;
    void pressPlayFrom();
    void startZoom (const juce::MouseEvent& e);
    void scrub (const juce::MouseEvent& e);

    Ruler& ruler;
    ILumivar& lumivar;
    Mode mode = Idle;
    /** The held label's HITPOINT: a reply may replace the labels between press and release. */
    juce::ValueTree heldHitPoint;
    float anchorTick = 0.0f, anchorX = 0.0f, zoomAtPress = 0.0f;
};
} // namespace lmv::ruler
