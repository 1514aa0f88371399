/*
 * Paints the tempo curve and its labels and keeps one box element per mark. Listening to the curve
 * tree adds and removes those boxes as points come and go, and a change to a point or to the
 * visible range asks for a repaint. Painting walks the points from left to right, gathers those
 * that share a pixel column and carries the level reached in a Walk. Steps build up in two member
 * paths, one stroked as the line and one filled as the tint, while crowded columns are drawn
 * directly as rectangles. Values become heights through yOf, which rests on the range last read
 * from the tempo state.
 */
#include "products/lmv/curves/tempo/TempoLane.h"

#include "products/lmv/model/CurvePoint.h"
#include "products/lmv/model/TempoPointCodes.h"
#include "products/lmv/state/BpmRange.h"
#include "products/lmv/state/ScoreIds.h"
#include "ui/Fonts.h"

#include <bit>
#include <cmath>
#include <cstdio>

namespace lmv
{
namespace
{
constexpr float lineThickness = 2.0f;
// Also widens the range paintCurve visits, so a marker centred just outside the clip still shows
// its inner part.
constexpr float markerSize = 6.0f;
constexpr float labelMargin = 5.0f;
constexpr float labelRise = 22.0f;
constexpr juce::uint32 scoreEndShade = 0xCC000000;

bool isMark (const juce::ValueTree& point) { return getPointType (point) == 1; }
} // namespace

juce::String tempoLabelText (float value)
{
    char text[32];
    // For example 120 gives "120", 97.5 gives "97.5" and 123.4567 gives "123.457".
    std::snprintf (text, sizeof (text), "%.6g", (double) value);
    return text;
}

TempoLane::TempoLane (juce::ValueTree curveNode, juce::ValueTree tempoStateNode, LaneContext laneContext)
    : Lane (std::move (laneContext)), curve (std::move (curveNode)), tempoState (std::move (tempoStateNode))
{
    readViewRange();
    // A ValueTree listener also hears changes further down the tree, so this one registration
    // covers the points inside CORE.
    curve.addListener (this);
    tempoState.addListener (this);
    // Points already present cause no callback, so their boxes are made here; later ones come
    // through valueTreeChildAdded.
    for (const auto& point : curve.getChildWithName (sid::CORE))
        if (isMark (point))
            addTempoMark (point);
}

TempoLane::~TempoLane()
{
    curve.removeListener (this);
    tempoState.removeListener (this);
}

void TempoLane::readViewRange()
{
    const auto range = BpmRange::fromString (tempoState[sid::bpmViewRange].toString());
    viewLow = range.low;
    viewHigh = range.high;
}

// The high end lies at y 0 and the low end at the bottom. At height 200 and range 50 to 150, k is
// 2 and a value of 120 lands at 60. Values beyond the range land outside the lane, as nothing is
// clamped.
float TempoLane::yOf (float value) const
{
    const float k = (float) getPlotHeight() / (float) (viewHigh - viewLow);
    return ((float) viewHigh - value) * k;
}

// The inverse of yOf: with the same numbers, y 60 gives 150 - 30 = 120. A lane without height has
// k 0 and answers the high end instead of dividing by it.
float TempoLane::valueAt (float y) const
{
    const float k = (float) getPlotHeight() / (float) (viewHigh - viewLow);
    return k > 0.0f ? (float) viewHigh - y / k : (float) viewHigh;
}

void TempoLane::addTempoMark (juce::ValueTree point)
{
    // The element's callbacks capture this lane, so it must not outlive it; markElems owns it, and
    // addElem gets a plain pointer.
    auto elem = std::make_unique<TempoMarkElem> (
        this, [this] (float v) { return yOf (v); }, [this] { repaint(); }, std::move (point));
    addElem (elem.get());
    markElems.push_back (std::move (elem));
}

void TempoLane::removeTempoMark (const juce::ValueTree& point)
{
    // ValueTree equality means the same shared node, not equal contents, so two marks with
    // identical properties are told apart.
    const auto it = std::find_if (markElems.begin(), markElems.end(), [&point] (const auto& e) { return e->getPoint() == point; });
    if (it == markElems.end())
        return;
    // Taken out of the lane first, because the erase destroys the element the lane points to.
    removeElem (it->get());
    markElems.erase (it);
}

std::optional<TempoMarkElem*> TempoLane::findMarkElemAt (float x, float y) const
{
    // The cast gives null both for no element and for one of another kind, so the optional never
    // holds a null pointer.
    if (auto* mark = dynamic_cast<TempoMarkElem*> (findElemAt (x, y)))
        return mark;
    return std::nullopt;
}

std::optional<int> TempoLane::globalTickOf (const juce::ValueTree& point) const
{
    const auto* bar = getBarIndex().find ((int) point.getProperty (sid::barId, 0));
    if (bar == nullptr)
        return std::nullopt;
    // Summed in 64 bits and then clamped: a bar at 2147483000 with pos 1000 gives INT_MAX instead
    // of wrapping to a negative tick.
    return (int) juce::jlimit<juce::int64> (INT_MIN, INT_MAX, (juce::int64) bar->globalPos + (int) point.getProperty (sid::pos, 0));
}

void TempoLane::paintUnderElems (juce::Graphics& g)
{
    g.fillAll (juce::Colour (backgroundColour));
    paintBarGrid (g);
    paintCurve (g);
    paintLabels (g);
    paintHints (g);
    // Painted last so that the shade darkens the grid, curve and labels beyond the score's end
    // too.
    if (const float end = scoreEndX(); end < (float) getWidth())
    {
        g.setColour (juce::Colour (scoreEndShade));
        g.fillRect (juce::Rectangle<float> (end, 0.0f, (float) getWidth() - end, (float) getHeight()));
    }
}

void TempoLane::fillBackgroundStretch (juce::Graphics& g, float x1, float x2)
{
    // Cut to the lane: -20 to 50 fills 0 to 50, and a stretch wholly outside or reversed fills
    // nothing.
    const float left = std::max (x1, 0.0f), right = std::min (x2, (float) getWidth());
    if (right <= left)
        return;
    g.setColour (juce::Colour (backgroundColour));
    g.fillRect (juce::Rectangle<float> (left, 0.0f, right - left, (float) getHeight()));
}

void TempoLane::paintNodeMarker (juce::Graphics& g, float x, float y, int reachShape)
{
    const juce::Rectangle<float> marker (x - markerSize / 2, y - markerSize / 2, markerSize, markerSize);
    // Shape 1, the ramp, gets a circle and the others a square.
    if (reachShape == 1)
        g.fillEllipse (marker);
    else
        g.fillRect (marker);
}

void TempoLane::resumeTint (Walk& walk)
{
    if (walk.tinting)
        return;
    // Starting no further left than tintedTo keeps the path off the rectangles already tinted; two
    // translucent layers would show as a darker stripe.
    const float x = std::max (walk.px, walk.tintedTo);
    curvePath.startNewSubPath (x, (float) getPlotHeight());
    curvePath.lineTo (x, walk.py);
    walk.tinting = true;
}

// Needs both paths to have reached the walk's level, and leaves them at the column's last point.
// An empty column draws nothing, which lets paintCurve call this before the first point and after
// the last.
void TempoLane::drawColumn (juce::Graphics& g, Walk& walk, std::optional<float> nextX)
{
    if (column.isEmpty())
        return;
    const auto& first = column.getFirst();
    // Points left of the view were skipped, so both paths are brought to the level they left. The
    // line starts afresh there, since joining it would stroke a slant between levels.
    if (walk.px < walk.visibleLeft)
    {
        curvePath.lineTo (walk.px, walk.py);
        linePath.startNewSubPath (walk.px, walk.py);
    }
    const auto& last = column.getLast();
    // A point at 101.0 after one at 100.2 counts as a neighbour. The start level does not, as
    // fromPoint is still false.
    const bool fromNeighbour = walk.fromPoint && first.x - walk.px <= 1.0f;
    if (! column.isCrowded() && ! fromNeighbour)
    {
        resumeTint (walk);
        paintSegment (g, walk.px, walk.py, first.x, first.y, first.type);
        if (first.value != 0 && first.x < walk.visibleRight)
            paintNodeMarker (g, first.x, first.y, first.type);
    }
    else
    {
        // The points' own steps and markers would all fall on this column, or its neighbour's: its
        // span, the way in included, stands for them, filled, and the tint under it reaches its top
        // as one rectangle. A line or an outline going up and down in every column would cost an
        // edge per column on every row.
        if (! fromNeighbour)
        {
            resumeTint (walk);
            paintSegment (g, walk.px, walk.py, first.x, first.y, first.type); // from a point further left
        }
        // Including the level reached covers the jump into the column: from y 80 into points
        // between 40 and 60, the strip runs from 40 to 80.
        const float top = std::min (column.getTop(), walk.py), bottom = std::max (column.getBottom(), walk.py);
        const auto colour = juce::Colour (curveColour);
        g.setColour (colour);
        // Whole pixels again: neighbouring columns' strips cover each other several times over.
        const bool marked = (first.value != 0 || last.value != 0) && first.x < walk.visibleRight;
        const float inkWidth = marked ? markerSize : lineThickness;
        g.fillRect (juce::Rectangle<float> (first.x - inkWidth / 2, top - inkWidth / 2, inkWidth, bottom - top + inkWidth).toNearestInt());
        if (walk.tinting)
        {
            // The path ends at this column's first point, or at the point before when that is a
            // neighbour. The path's tint is closed there and rectangles take over.
            walk.tintedTo = curvePath.getCurrentPosition().x;
            curvePath.lineTo (walk.tintedTo, (float) getPlotHeight());
            curvePath.closeSubPath();
            walk.tinting = false;
        }
        // The tint reaches the next column where that is a neighbour; otherwise it resumes from
        // this column's last point.
        const float right = nextX && *nextX - last.x <= 1.0f ? *nextX : last.x;
        if (right > walk.tintedTo)
        {
            // Whole pixels: the tall tint is the costliest thing here, and neighbours meet exactly.
            const int left = juce::roundToInt (walk.tintedTo), tintTop = juce::roundToInt (top);
            g.setColour (colour.withAlpha ((juce::uint8) 0x33));
            g.fillRect (juce::Rectangle<int> (left, tintTop, juce::roundToInt (right) - left, getPlotHeight() - tintTop));
            walk.tintedTo = right;
        }
        // Back to the solid colour, because a marker painted by the next call uses whatever colour
        // is set.
        g.setColour (colour);
        linePath.startNewSubPath (last.x, last.y);
    }
    column.clear();
    walk.px = last.x;
    walk.py = last.y;
    walk.fromPoint = true;
}

// Both paths must already stand at the starting point, as fromX is not used. From (10, 80) to (50,
// 40), shape 1 draws one slope; any other shape runs level to (50, 80) and then jumps.
void TempoLane::paintSegment (juce::Graphics&, float fromX, float fromY, float toX, float toY, int reachShape)
{
    if (reachShape != 1)
    {
        linePath.lineTo (toX, fromY);
        curvePath.lineTo (toX, fromY);
    }
    linePath.lineTo (toX, toY);
    curvePath.lineTo (toX, toY);
}

void TempoLane::paintLevelLine (juce::Graphics& g, float x, float y)
{
    g.drawLine (x, y, (float) getWidth(), y, lineThickness);
}

void TempoLane::paintCurve (juce::Graphics& g)
{
    const auto colour = juce::Colour (curveColour);
    const float height = (float) getPlotHeight();
    const float width = (float) getWidth();
    const auto clip = g.getClipBounds().toFloat();
    g.setColour (colour);
    // Starts at the origin on the start level, which holds until the first point that counts. The
    // limits come from the clip, so a partial repaint walks only what it needs.
    Walk walk { originX(), yOf ((float) (double) curve.getProperty (sid::startLevel, 0.0)), clip.getX() - markerSize,
                clip.getRight() + markerSize };
    curvePath.clear();
    linePath.clear();
    curvePath.startNewSubPath (walk.px, height);
    curvePath.lineTo (walk.px, walk.py);
    linePath.startNewSubPath (walk.px, walk.py);
    column.clear();
    for (const auto& point : curve.getChildWithName (sid::CORE))
    {
        // Muted points, and below those whose bar is not found, do not affect the curve: the
        // previous level runs on past them.
        if (CurvePoint (point).isMuted())
            continue;
        const auto tick = globalTickOf (point);
        if (! tick)
            continue;
        const float x = tickToX (*tick);
        const float y = yOf ((float) (double) point.getProperty (sid::val, 0.0));
        if (x < walk.visibleLeft)
        {
            // Left of the view only the level reached matters; the path jumps straight to the first visible step.
            walk.px = x;
            walk.py = y;
            continue;
        }
        // The last field is a marker flag: points of type 2 shape the curve but get no marker.
        const CurveColumn::Point here { x, y, getReachShape (point), getPointType (point) != 2 ? 1 : 0 };
        if (x <= walk.visibleRight && column.holds (x))
        {
            column.add (here);
            continue;
        }
        // Drawn before the new point is stored, since drawColumn empties the column; x tells it
        // how far a crowded column's tint may reach.
        drawColumn (g, walk, x);
        // A point right of the view is stored as well, so the final drawColumn draws the segment
        // leading to it and a ramp leaves the view at its true slope.
        column.start (here);
        if (x > walk.visibleRight)
            break; // points come in time order: the rest lie right of the view
    }
    drawColumn (g, walk, std::nullopt);
    // After a crowded column the tinted area is closed and has to be reopened before it can run on
    // to the right edge.
    resumeTint (walk);
    curvePath.lineTo (walk.px, walk.py);
    g.setColour (colour);
    g.strokePath (linePath, juce::PathStrokeType (lineThickness));
    paintLevelLine (g, walk.px, walk.py);
    curvePath.lineTo (width, walk.py);
    curvePath.lineTo (width, height);
    curvePath.closeSubPath();
    g.setColour (colour.withAlpha ((juce::uint8) 0x33));
    g.fillPath (curvePath);
}

bool TempoLane::overlapsShownLabel (const juce::Rectangle<float>& area) const
{
    // The start label is tested apart because it stands at the left edge, out of x order with
    // nodes scrolled off to the left.
    if (labels.front().area.intersects (area))
        return true;
    // Node labels come in x order, so only the shown ones still reaching past area's left edge can overlap.
    for (auto it = labels.rbegin(); it != labels.rend() - 1; ++it)
    {
        if (! it->shown)
            continue;
        // Node labels are equally wide, so once one ends at or before this edge, those before it
        // do too.
        if (it->area.getRight() <= area.getX())
            break;
        if (it->area.intersects (area))
            return true;
    }
    return false;
}

void TempoLane::paintLabels (juce::Graphics& g)
{
    const float height = (float) getPlotHeight();
    // At height 200, y 2 becomes 5 and y 190 becomes 178. In a lane too low for both limits, the
    // bottom one wins.
    const auto limitY = [height] (float y) {
        if (y < labelMargin)
            y = labelMargin;
        if (y + labelRise > height)
            y = height - labelRise;
        return y;
    };
    // The first label gives the tempo in force at the left edge, or at the score's origin when
    // that is in view.
    const float x1 = std::max (0.0f, originX());
    const auto start = getContext().score.toPoser ((int) std::lround (xToTicks (x1)));
    if (! start)
        return;

    labels.clear();
    const float firstValue = Score (getContext().score).getTempoAt (*start);
    labels.push_back ({ firstValue, { x1 + 2.0f, limitY (yOf (firstValue) - labelRise), 30.0f, 20.0f }, false, true });
    for (const auto& point : curve.getChildWithName (sid::CORE))
    {
        if (getPointType (point) != 0)
            continue;
        const auto tick = globalTickOf (point);
        if (! tick)
            continue;
        const float value = (float) (double) point.getProperty (sid::val, 0.0);
        const float x = tickToX (*tick), y = yOf (value);
        // A rising node carries its label above it.
        const float top = value > labels.back().value ? y - 30.0f : limitY (y);
        Label label { value, { x - 20.0f, top, 40.0f, 30.0f }, true, false };
        // Tested before the label joins the list, or it would overlap itself.
        label.shown = ! overlapsShownLabel (label.area);
        labels.push_back (label);
    }

    g.setColour (juce::Colour (labelColour));
    gfx::setFont (g, 13);
    const auto clip = g.getClipBounds().toFloat();
    // Bounded by the tempos shown; edits that keep changing a tempo start the list afresh.
    constexpr std::size_t mostLines = 4096;
    if (labelLines.size() > mostLines)
        labelLines.clear();
    // Overlaps were settled over the whole lane and the clip only picks what to draw, so a partial
    // repaint shows the same labels as a full one.
    for (const auto& label : labels)
    {
        if (! label.shown || ! label.area.intersects (clip))
            continue;
        // Bits give an exact key that orders even NaN, which would upset a map sorted on floats.
        // The width keeps the start label's layout, 30 wide, apart from a node's, 40 wide.
        const auto key = std::make_pair (std::bit_cast<std::uint32_t> (label.value), label.area.getWidth());
        auto found = labelLines.find (key);
        if (found == labelLines.end())
            found = labelLines.emplace (key, LabelLine { tempoLabelText (label.value), {} }).first;
        found->second.line.draw (g, found->second.text, label.area,
                                 label.centred ? juce::Justification::centred : juce::Justification::centredLeft, false);
    }
}

void TempoLane::mouseDown (const juce::MouseEvent& e)
{
    if (tool == nullptr)
        return;
    auto mark = findMarkElemAt (e.position.x, e.position.y);
    // The tool gets the mark under the pointer, or null when the press hit none.
    tool->mouseDown (e, mark ? *mark : nullptr);
}

void TempoLane::mouseDrag (const juce::MouseEvent& e)
{
    if (tool != nullptr)
        tool->mouseDrag (e);
}

void TempoLane::mouseUp (const juce::MouseEvent& e)
{
    if (tool != nullptr)
        tool->mouseUp (e);
}

void TempoLane::valueTreePropertyChanged (juce::ValueTree& node, const juce::Identifier& property)
{
    if (node == tempoState && property == sid::bpmViewRange)
    {
        readViewRange();
        repaint();
    }
    else if (node.hasType (sid::CURVEPOINT))
    {
        repaint();
    }
}

void TempoLane::valueTreeChildAdded (juce::ValueTree&, juce::ValueTree& child)
{
    if (! child.hasType (sid::CURVEPOINT))
        return;
    if (isMark (child))
        addTempoMark (child);
    repaint();
}

void TempoLane::valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree& child, int)
{
    if (! child.hasType (sid::CURVEPOINT))
        return;
    repaint();
    // The removed child is still the same node, so its box is found by identity; for a point
    // without a box this does nothing.
    removeTempoMark (child);
}
} // namespace lmv
