#pragma once

#include "products/lmv/curves/tempo/TempoMarkElem.h"
#include "products/lmv/editor/lanes/LaidOutLine.h"
#include "products/lmv/editor/lanes/CurveColumn.h"
#include "products/lmv/editor/lanes/Lane.h"
#include "products/lmv/editor/lanes/Tool.h"
#include "products/lmv/editor/lanes/ToolCanvas.h"

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace lmv
{
/** The canvas of the tempo tray: the score's tempo curve with its jumps and ramps over the visible
    BPM range, node markers, value labels and a box per mark. It edits nothing itself; its mouse
    events go to the tempo tool. Every paint reads the curve afresh. */
class TempoLane : public Lane, public ToolCanvas, private juce::ValueTree::Listener
{
public:
    static constexpr juce::uint32 backgroundColour = 0xFFF1D29B, curveColour = 0xFFDB7D00, labelColour = 0xFFB7690D;

    TempoLane (juce::ValueTree curveNode, juce::ValueTree tempoStateNode, LaneContext context);
    ~TempoLane() override;

    /** The tool receiving the mouse events; not owned. */
    void setTool (Tool* toolToUse) { tool = toolToUse; }

    float valueAt (float y) const;
    float yOf (float value) const;
    int getViewLow() const { return viewLow; }
    int getViewHigh() const { return viewHigh; }

    void addTempoMark (juce::ValueTree point);
    void removeTempoMark (const juce::ValueTree& point);
    const std::vector<std::unique_ptr<TempoMarkElem>>& getMarkElems() const { return markElems; }
    std::optional<TempoMarkElem*> findMarkElemAt (float x, float y) const;

    juce::ValueTree getTempoState() const { return tempoState; }
    juce::ValueTree getCurveNode() const { return curve; }

    void paintUnderElems (juce::Graphics& g) override;
    void paintCurve (juce::Graphics& g);
    void paintLabels (juce::Graphics& g);
    void paintNodeMarker (juce::Graphics& g, float x, float y, int reachShape);
    /** Adds the jump or ramp into a point to the curve's line and its filled area. */
    void paintSegment (juce::Graphics& g, float fromX, float fromY, float toX, float toY, int reachShape);
    void paintLevelLine (juce::Graphics& g, float x, float y);
    void fillBackgroundStretch (juce::Graphics& g, float x1, float x2);
    int getPlotHeight() const { return getHeight(); }

    void paint (juce::Graphics& g) override { paintLane (g); }
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

private:
    struct Label
    {
        float value;
        juce::Rectangle<float> area;
        bool centred;
        bool shown;
    };

    /** Where the curve's paint has got to, left to right. */
    struct Walk
    {
        float px, py; // the level reached
        float visibleLeft, visibleRight;
        bool fromPoint = false; // the level reached is a point's, not the start level
        bool tinting = true; // the tinted area's outline is open and has reached the level
        float tintedTo = -std::numeric_limits<float>::infinity(); // where crowded columns' tint ends
    };
    /** Draws the gathered column from the level reached so far: a point alone as ever, several, or
        one next to the point before, once over their span. nextX is where the next point lies, if any. */
    void drawColumn (juce::Graphics& g, Walk& walk, std::optional<float> nextX);
    /** Opens the tinted area again at the level reached, past what crowded columns tinted. */
    void resumeTint (Walk& walk);
    void readViewRange();
    /** The global tick of a point, or nothing when its bar does not exist. */
    std::optional<int> globalTickOf (const juce::ValueTree& point) const;
    bool overlapsShownLabel (const juce::Rectangle<float>& area) const;

    void valueTreePropertyChanged (juce::ValueTree& node, const juce::Identifier& property) override;
    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override;
    void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int index) override;

    juce::ValueTree curve, tempoState;
    int viewLow = 0, viewHigh = 200;
    juce::Path curvePath, linePath;
    CurveColumn column;
    std::vector<std::unique_ptr<TempoMarkElem>> markElems;
    std::vector<Label> labels;
    /** A label's text, laid out once rather than on every paint. */
    struct LabelLine
    {
        juce::String text;
        LaidOutLine line;
    };
    /** By the bits of the value shown and the label's width. */
    std::map<std::pair<std::uint32_t, float>, LabelLine> labelLines;
    Tool* tool = nullptr;
};

/** A tempo as the lane writes it: at most six significant digits, no trailing zeros. */
juce::String tempoLabelText (float value);
} // namespace lmv
