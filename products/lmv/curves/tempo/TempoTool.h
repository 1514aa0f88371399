#pragma once

#include "products/lmv/curves/tempo/EditTempoCurve.h"
#include "products/lmv/curves/tempo/EraseTempoCurve.h"
#include "products/lmv/curves/tempo/RestoreMark.h"
#include "products/lmv/editor/lanes/Tool.h"
#include "products/lmv/editor/lanes/ToolCanvas.h"

#include <memory>

namespace lmv
{
class ILumivar;
class TempoLane;
class TempoMarkElem;

/** The mouse tool of the tempo lane. The left button draws tempo (every position becomes a node at
    the snapped position and the tempo under the pointer, rounded by the tray's lever), the right
    button erases the nodes between the extremes reached, and a click on a mark box makes the mark
    play again. The curve changes at once; each gesture sends one message on release. */
class TempoTool : public Tool, public ToolCanvas::HintsPainter, private juce::ValueTree::Listener
{
public:
    enum Mode { draw = 0, erase = 1 };

    TempoTool (TempoLane& lane, ILumivar& product);
    ~TempoTool() override;

    void setMode (Mode newMode);
    void attachToCanvas (ToolCanvas& canvas);

    /** hit is the mark box under the pointer (a TempoMarkElem), or null. */
    void mouseDown (const juce::MouseEvent& e, void* hit) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paintHints (ToolCanvas& canvas, juce::Graphics& g) override;

    void onMarkMouseDown (TempoMarkElem& mark, const juce::MouseEvent& e);
    void beginDraw (const juce::MouseEvent& e);
    void continueDraw (const juce::MouseEvent& e);
    void commitDraw();
    void beginErase (const juce::MouseEvent& e);
    void continueErase (const juce::MouseEvent& e);
    void commitErase();
    /** The lever's rounding: whole BPM at "T", half BPM at "M", none at "B". */
    float roundValue (float value) const;
    bool isErasing (const juce::MouseEvent& e) const;
    /** The eraser while erasing, else the notched pencil in chomp mode and the black one otherwise. */
    int cursorKind() const;
    void updateCursor();

private:
    struct EventPoint
    {
        float value;
        std::optional<Poser> position;
    };
    EventPoint readEvent (const juce::MouseEvent& e) const;
    void valueTreePropertyChanged (juce::ValueTree& node, const juce::Identifier& property) override;

    TempoLane& lane;
    ILumivar& product;
    juce::ValueTree tempoState;
    Mode mode = draw;
    bool rightDrag = false;
    std::unique_ptr<actions::EditTempoCurve> editAction;
    actions::EraseTempoCurve eraseAction;
    actions::RestoreMark restoreAction;
    juce::Component::SafePointer<juce::Component> cursorCanvas;
};
} // namespace lmv
