#pragma once

#include "products/lmv/curves/automation/AuTagElem.h"
#include "products/lmv/editor/lanes/CurveColumn.h"
#include "products/lmv/editor/lanes/Lane.h"
#include "products/lmv/editor/lanes/ToolCanvas.h"
#include "products/lmv/model/ControllerCurve.h"
#include "products/lmv/model/Staff.h"

#include <cstdint>
#include <limits>
#include <memory>

namespace lmv
{
class ILumivar;
}

namespace lmv::au
{
class AuLaneTool;
namespace nodePanel
{
class NodePanel;
}

/** One controller curve of a staff drawn over the bar grid: nodes joined by jumps and ramps, the
    area under the curve filled, and a value tag on the node nearest the mouse. */
class AuLane final : public Lane, public ToolCanvas, private juce::ValueTree::Listener
{
public:
    static constexpr float margin = 6.0f;

    AuLane (Staff staff, std::uint8_t controllerNumber, LaneContext context, ILumivar& lumivar);
    ~AuLane() override;

    void setTabColour (juce::Colour c) { tabColour = c; }
    void setCurveColour (juce::Colour c);
    juce::Colour getCurveColour() const { return curveColour; }

    /** Controller 254 while the score's sound set is "NotePerformer": 0..1023 around 512. */
    bool isHighResPitchBend() const;
    /** Controllers 8 and 10 and pitch bend sit around the middle of the lane. */
    bool isCentredController() const;
    int maxValue() const { return isHighResPitchBend() ? 1023 : 127; }
    int centreValue() const { return isHighResPitchBend() ? 512 : 64; }
    float valueToY (int value) const;
    int yToValue (int y) const;

    void selectNodeNear (float x);
    void selectNode (const Node& node);
    bool hasSelection() const { return selectedNode.isValid(); }
    std::optional<Node> getSelectedNode() const;
    void refreshTag();

    void eraseNodesBetween (const Poser& from, const Poser& to);
    void clampToScoreEnd (Poser& p) const;

    void showNodePanel();
    /** Takes the keyboard focus from the panel and lets it go; it is deleted once the call that
        asked for this (often the panel's own) has returned. */
    void closeNodePanel();
    void hideNodePanel();
    bool isNodePanelVisible() const;
    nodePanel::NodePanel* getNodePanel() const { return panel.get(); }

    void setTool (AuLaneTool* t) { tool = t; }
    void setHoverHandler (AuLaneTool* t) { hoverHandler = t; }

    ControllerCurve& getCurve() { return curve; }
    const Staff& getStaff() const { return staff; }
    int getController() const { return controller; }
    ILumivar& getLumivar() { return lumivar; }
    AuTagElem& getTag() { return tag; }

    void paintUnderElems (juce::Graphics& g) override;
    void mouseMove (const juce::MouseEvent& e) override;
    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void resized() override;

private:
    struct Point
    {
        float x, y;
    };

    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    float paintY (int value) const;
    Point wingPoint (const WingNode& wing, float x) const;
    Point leftWingPoint (const WingNode& wing) const;
    /** Where the curve's paint has got to, left to right. */
    struct Walk
    {
        std::optional<Point> previous, skippedLeft;
        std::optional<WingNode> leftWing;
        float baseline;
        bool filling = false; // the fill's outline is open and has reached previous
        float filledTo = -std::numeric_limits<float>::infinity(); // where crowded columns' fill ends
    };
    void paintCurve (juce::Graphics& g);
    /** Joins the curve drawn so far to a point, starting it where this is the first point in view. */
    void joinTo (Walk& walk, Point here, int type);
    /** Draws the gathered column: a point alone as ever, several once over their span. nextX is
        where the next point lies, if any. */
    void drawColumn (juce::Graphics& g, Walk& walk, std::optional<float> nextX);
    /** Starts the fill at the baseline under a point and goes up to it. */
    Point startFill (Walk& walk, Point from);
    /** Opens the fill again at the point reached, past what crowded columns filled. */
    void resumeFill (Walk& walk);
    void addSegment (Point from, Point to, int type);
    void addMarker (Point at, int type, int value);
    void retirePanel();

    ILumivar& lumivar;
    Staff staff;
    juce::ValueTree metaData;
    ControllerCurve curve;
    int controller;
    juce::Colour tabColour { juce::Colours::transparentBlack };
    float height = 200.0f;
    juce::Colour curveColour { juce::Colours::transparentBlack };
    // Reused across paints so that painting allocates nothing per node once the paths have grown.
    juce::Path fillPath, segmentPath, markerPath, centreMarkerPath;
    CurveColumn column;
    std::unique_ptr<nodePanel::NodePanel> panel;
    juce::ValueTree selectedNode;
    AuTagElem tag;
    AuLaneTool* tool = nullptr;
    AuLaneTool* hoverHandler = nullptr;

    JUCE_DECLARE_WEAK_REFERENCEABLE (AuLane)
};
} // namespace lmv::au
