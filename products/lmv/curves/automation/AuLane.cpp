/*
 * Draws the curve of one controller of a staff and holds the selected node together with its value
 * tag and editing panel. Presses and drags go to the tool, and hovering to the hover handler, both
 * set from outside; presses and drags are dropped while the panel is visible. The lane listens to
 * the selected node, so a new value moves the tag and repaints. Painting walks the nodes once from
 * left to right, gathers those sharing a column, and passes the state of the line and fill between
 * its helpers in a Walk.
 */
#include "products/lmv/curves/automation/AuLane.h"

#include "products/lmv/curves/automation/AuLaneTool.h"
#include "products/lmv/curves/automation/NodePanel.h"
#include "products/lmv/editor/lanes/RoundEven.h"
#include "products/lmv/model/ControllerLaneValues.h"
#include "products/lmv/model/ILumivar.h"
#include "products/lmv/state/ScoreIds.h"
#include "ui/Painters.h"

namespace lmv::au
{
namespace
{
constexpr int pitchBend = 254;
constexpr float markerSize = 6.0f;
constexpr float lineWidth = 2.0f;
constexpr float centreMarkerSize = 12.0f;
// Beyond this distance outside the lane nothing drawn for a node can show.
constexpr float offViewMargin = 16.0f;

// A node without a value counts as 0.
int valOf (const juce::ValueTree& node) { return node.getProperty (sid::val, 0); }

void addShape (juce::Path& path, float x, float y, float size, int type)
{
    const juce::Rectangle<float> box (x - size / 2.0f, y - size / 2.0f, size, size);
    if (type == 1)
        path.addRectangle (box);
    else
        path.addEllipse (box);
}
} // namespace

AuLane::AuLane (Staff staffToShow, std::uint8_t controllerNumber, LaneContext context, ILumivar& product)
    : Lane (context),
      lumivar (product),
      staff (std::move (staffToShow)),
      metaData (product.getScore()->getMetaData()),
      curve (staff.getCurve (controllerNumber)),
      controller (controllerNumber),
      tag (*this)
{
    // A value tree's listener also hears changes in the trees below it, so one registration covers
    // the metadata's children.
    metaData.addListener (this);
    addElem (&tag);
}

AuLane::~AuLane()
{
    selectedNode.removeListener (this);
    metaData.removeListener (this);
    if (panel != nullptr)
        panel->retire();
}

void AuLane::setCurveColour (juce::Colour c)
{
    curveColour = c;
    tag.setColour (c);
}

bool AuLane::isHighResPitchBend() const
{
    // Asked afresh on each call, so a change of sound set needs no update here.
    return controller == pitchBend && lumivar.getScore()->getSoundSet().getName() == "NotePerformer";
}

// These controllers are measured from the middle of the lane: they get a dashed centre line, a
// fill that starts there, a larger marker on the centre value and specially formatted tag text.
bool AuLane::isCentredController() const { return controller == 8 || controller == 10 || controller == pitchBend; }

float AuLane::valueToY (int value) const
{
    if (isHighResPitchBend())
        return (float) controllerValueToY (value, (int) height, (int) margin, true);
    // With height 100 and margin 10 the span is 80, so value 127 lies at y 10 and value 0 at y 90.
    const float span = height - 2.0f * margin;
    return span - (float) value / 127.0f * span + margin;
}

int AuLane::yToValue (int y) const
{
    if (isHighResPitchBend())
        return snapPitchBendValue (yToControllerValue (y, (int) height, (int) margin, true));
    // The reverse of valueToY: with height 100 and margin 10, y 30 gives 127 - 32 = 95, and y 0
    // would give 143 and is clamped to 127. A lane no taller than its two margins has no span to
    // divide by and answers 0.
    const float span = height - 2.0f * margin;
    if (span <= 0.0f)
        return 0;
    return juce::jlimit (0, 127, 127 - roundEven (((float) y - margin) / span * 127.0f));
}

float AuLane::paintY (int value) const
{
    // Scales by the lane's own maximum in both resolutions and keeps fractions of a pixel, where
    // the high-resolution branch of valueToY works from whole-pixel sizes.
    const float max = (float) maxValue();
    return margin + (height - 2.0f * margin) * (max - (float) value) / max;
}

std::optional<Node> AuLane::getSelectedNode() const
{
    if (! selectedNode.isValid())
        return std::nullopt;
    return Node (selectedNode);
}

void AuLane::selectNode (const Node& node)
{
    // The listener moves with the selection, so edits to a node selected earlier no longer move
    // the tag. Selecting the same node again skips this but still refreshes the tag and shows it
    // if it was hidden.
    if (selectedNode != node.getTree())
    {
        selectedNode.removeListener (this);
        selectedNode = node.getTree();
        selectedNode.addListener (this);
    }
    refreshTag();
    tag.setShown (true);
    repaint();
}

void AuLane::refreshTag()
{
    if (! selectedNode.isValid())
        return;
    const int value = valOf (selectedNode);
    const bool highRes = isHighResPitchBend();
    const float max = (float) maxValue();
    tag.setPosition (Poser::fromTree (selectedNode));
    tag.setText (isCentredController() ? formatControllerValue (value, highRes) : juce::String (value));
    tag.setWidth (highRes ? 36.0f : AuTagElem::minWidth);
    // The same proportion as paintY without its top margin, so the tag's y is one margin less than
    // the node's: with margin 10, the highest value gives 0 here and 10 there.
    tag.setY ((max - (float) value) / max * ((float) getHeight() - 2.0f * margin));
    repaint();
}

void AuLane::selectNodeNear (float x)
{
    const auto p = xToPoser (x);
    if (! p)
        return;
    const auto& score = getContext().score;
    // Half the tag's width in ticks, rounded up, is the reach on either side: a 36 px tag at 2
    // ticks per pixel finds nodes up to 36 ticks away.
    const int half = (int) std::ceil (pxToTicks (tag.getTagWidth()) * 0.5f);
    // A side whose limit cannot be expressed as a score position is not searched.
    const auto lo = score.normalizePoser (p->barId, p->pos - half);
    const auto hi = score.normalizePoser (p->barId, p->pos + half);
    const auto before = lo ? curve.findLastInRange (*lo, *p) : std::nullopt;
    const auto after = hi ? curve.findFirstInRange (*p, *hi) : std::nullopt;
    // Distances are compared in global ticks because the two candidates may lie in different bars.
    const int at = toGlobalTicks (p->barId, p->pos);
    const auto distance = [&] (const Node& n) { return std::abs (toGlobalTicks (n.getPoser().barId, n.getPoser().pos) - at); };
    // At equal distance the later node wins. With no node in reach the selection stays as it was.
    if (before && after)
        selectNode (distance (*before) < distance (*after) ? *before : *after);
    else if (before || after)
        selectNode (before ? *before : *after);
}

void AuLane::eraseNodesBetween (const Poser& from, const Poser& to)
{
    curve.removeNodesBetween (from, to);
}

void AuLane::clampToScoreEnd (Poser& p) const
{
    // A null last position gives no limit, and the position is then left alone.
    const auto last = getContext().score.getLastPoser();
    if (! last.isNull() && p > last)
        p = last;
}

void AuLane::showNodePanel()
{
    if (! selectedNode.isValid())
        return;
    tag.setPressed (true);
    if (panel != nullptr)
        retirePanel();
    panel = std::make_unique<nodePanel::NodePanel> (Node (selectedNode), maxValue(), isHighResPitchBend());
    const auto tagBounds = tag.getBounds();
    // Centres the panel over the tag and leaves a gap of one tag height between them. A tag at x
    // 100, 36 wide, with a panel 60 wide puts the panel at 100 + 18 - 30 = 88 from the lane's left
    // edge.
    const int x = getScreenX() + roundEven (tagBounds.getX() + tagBounds.getWidth() / 2.0f) - panel->panelWidth / 2;
    const int y = getScreenY() + roundEven (tagBounds.getY()) - roundEven (tagBounds.getHeight()) - panel->panelHeight;
    // Above a tag near the screen's top the panel would start off it: it is kept wholly on a display.
    panel->setBounds (gfx::constrainToDisplays ({ x, y, panel->panelWidth, panel->panelHeight }));
    if (hoverHandler != nullptr)
    {
        // The handler is captured by pointer as it is now: setting another one later does not
        // redirect an open panel, and this one must outlive any call the panel makes.
        panel->onMouseDownOutside = [handler = hoverHandler] { handler->suspendNodeEdit(); };
        panel->onCommit = [handler = hoverHandler] { handler->commitNodeEdit(); };
    }
    // Focus is requested last, since a component can take the keyboard only once it is showing.
    panel->addToDesktop (juce::ComponentPeer::windowHasDropShadow);
    panel->setAlwaysOnTop (true);
    panel->toFront (true);
    panel->setVisible (true);
    panel->focusEditor();
}

void AuLane::closeNodePanel()
{
    if (panel == nullptr)
        return;
    panel->giveAwayKeyboardFocus();
    retirePanel();
}

void AuLane::retirePanel()
{
    // Callers have checked that there is a panel. Once it is moved from, the member is null, so
    // the lane takes presses again at once.
    panel->retire();
    // The request to close usually comes from inside one of the panel's own handlers, so it is
    // deleted after that handler has returned.
    std::shared_ptr<nodePanel::NodePanel> retired (std::move (panel));
    // The empty function exists only to carry the last reference; the pointer is shared because a
    // std::function must be copyable.
    juce::MessageManager::callAsync ([retired] {});
}

void AuLane::hideNodePanel()
{
    // The panel is kept, but the next showNodePanel replaces it with a new one.
    if (panel != nullptr)
        panel->setVisible (false);
}

bool AuLane::isNodePanelVisible() const { return panel != nullptr && panel->isVisible(); }

void AuLane::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier&)
{
    // Snap settings affect only the drawing, while a change to the selected node also alters the
    // tag's text and place.
    if (tree.hasType (sid::SNAP_SETTINGS))
        repaint();
    else if (tree == selectedNode)
        refreshTag();
}

void AuLane::resized() { height = (float) getHeight(); }

void AuLane::mouseMove (const juce::MouseEvent& e)
{
    // Unlike presses, hovering is passed on even while the node panel is visible.
    if (hoverHandler != nullptr)
        hoverHandler->hover (e);
}

void AuLane::mouseEnter (const juce::MouseEvent& e) { mouseMove (e); }

void AuLane::mouseDown (const juce::MouseEvent& e)
{
    if (isNodePanelVisible() || tool == nullptr)
        return;
    // The tool gets a filled hit only for a press on the visible tag of a valid node; otherwise
    // the empty hit tells it that the press fell elsewhere.
    AuTagHit hit;
    if (tag.isShown() && selectedNode.isValid() && tag.getBounds().contains (e.position))
        hit = { true, Node (selectedNode) };
    tool->mouseDown (e, &hit);
}

void AuLane::mouseDrag (const juce::MouseEvent& e)
{
    if (! isNodePanelVisible() && tool != nullptr)
        tool->mouseDrag (e);
}

void AuLane::mouseUp (const juce::MouseEvent& e)
{
    if (! isNodePanelVisible() && tool != nullptr)
        tool->mouseUp (e);
}

void AuLane::paintUnderElems (juce::Graphics& g)
{
    // Drawn from back to front, so the frame in the tab's colour ends up over the curve.
    paintHints (g);
    paintBarGrid (g);
    const float w = (float) getWidth();
    if (isCentredController())
    {
        const float dashes[] = { 2.0f, 2.0f };
        g.setColour (curveColour.brighter (0.2f));
        g.drawDashedLine ({ 0.0f, height / 2.0f, w, height / 2.0f }, dashes, 2, 1.0f);
    }
    paintCurve (g);
    g.setColour (tabColour);
    g.drawRect (juce::Rectangle<float> (0.0f, 0.0f, w, (float) getHeight()), 3.0f);
}

AuLane::Point AuLane::wingPoint (const WingNode& wing, float x) const { return { x, paintY (valOf (wing.getTree())) }; }

// The left wing lies before the score's origin by its distance, as the right wing lies beyond the
// score's end.
AuLane::Point AuLane::leftWingPoint (const WingNode& wing) const { return wingPoint (wing, originX() - ticksToWidth (wing.getDist())); }

void AuLane::addSegment (Point from, Point to, int type)
{
    if (type != 1 && type != 2)
        return;
    // Segments are filled as thin shapes rather than stroked: a stroke of thousands of joined
    // segments costs far more, and the 2 px lines need no joints.
    constexpr float half = lineWidth / 2.0f;
    // Type 1 keeps the old height up to the new node and then jumps. From (10, 50) to (30, 20) it
    // adds a bar 22 wide at y 50 and one 32 tall at x 30; the extra half line at each end closes
    // the corner. Type 2 is a straight line.
    if (type == 1)
    {
        segmentPath.addRectangle (std::min (from.x, to.x) - half, from.y - half, std::abs (to.x - from.x) + lineWidth, lineWidth);
        segmentPath.addRectangle (to.x - half, std::min (from.y, to.y) - half, lineWidth, std::abs (to.y - from.y) + lineWidth);
        fillPath.lineTo (to.x, from.y);
    }
    else
        segmentPath.addLineSegment ({ from.x, from.y, to.x, to.y }, lineWidth);
    fillPath.lineTo (to.x, to.y);
}

void AuLane::addMarker (Point at, int type, int value)
{
    if (type != 1 && type != 2)
        return;
    // The margin is the larger marker's full size, so a marker partly in view is not dropped.
    if (at.x < -centreMarkerSize || at.x > (float) getWidth() + centreMarkerSize)
        return;
    if (isCentredController() && value == centreValue())
        addShape (centreMarkerPath, at.x, at.y, centreMarkerSize, type);
    addShape (markerPath, at.x, at.y, markerSize, type);
}

AuLane::Point AuLane::startFill (Walk& walk, Point from)
{
    // Opens the filled area on the baseline below or above the point; whoever ends the fill must
    // bring it back to the baseline.
    fillPath.startNewSubPath (from.x, walk.baseline);
    fillPath.lineTo (from.x, from.y);
    walk.filling = true;
    return from;
}

void AuLane::resumeFill (Walk& walk)
{
    // After a crowded column the fill continues where that column's rectangle ended. If the last
    // node was at x 40.2 and the rectangle reached 41, it resumes at 41, as overlapping
    // translucent fills would show as a darker strip.
    if (! walk.filling && walk.previous)
        startFill (walk, { std::max (walk.previous->x, walk.filledTo), walk.previous->y });
}

void AuLane::joinTo (Walk& walk, Point here, int type)
{
    // For the first node in view, the last node left of the view takes precedence over the left
    // wing. With neither, the line has no way in and the fill starts at the node itself.
    if (! walk.previous && walk.skippedLeft)
        walk.previous = startFill (walk, *walk.skippedLeft);
    if (walk.previous)
    {
        resumeFill (walk);
        addSegment (*walk.previous, here, type);
    }
    else
    {
        if (walk.leftWing)
            addSegment (startFill (walk, leftWingPoint (*walk.leftWing)), here, type);
        if (! walk.filling)
            fillPath.startNewSubPath (here.x, walk.baseline);
        fillPath.lineTo (here.x, here.y);
        walk.filling = true;
    }
    walk.previous = here;
}

void AuLane::drawColumn (juce::Graphics& g, Walk& walk, std::optional<float> nextX)
{
    if (column.isEmpty())
        return;
    const auto& first = column.getFirst();
    const Point at { first.x, first.y };
    if (! column.isCrowded())
    {
        joinTo (walk, at, first.type);
        addMarker (at, first.type, first.value);
        column.clear();
        return;
    }
    // The nodes' own segments and markers would all fall on this column: its span, the way in from
    // a neighbouring column included, stands for them, drawn as one rectangle, and the fill under it
    // is a rectangle from the baseline to the span's far end. Paths going up and down in every
    // column would cost an edge per column on every row.
    const bool fromNeighbour = walk.previous && first.x - walk.previous->x <= 1.0f;
    // Either way walk.previous holds a point afterwards, which the next lines rely on: a neighbour
    // implies one, and joinTo sets one.
    if (! fromNeighbour)
        joinTo (walk, at, first.type);
    const float top = std::min (column.getTop(), walk.previous->y), bottom = std::max (column.getBottom(), walk.previous->y);
    g.setColour (curveColour);
    if (first.x >= -centreMarkerSize && first.x <= (float) getWidth() + centreMarkerSize)
        g.fillRect (juce::Rectangle<float> (first.x - markerSize / 2.0f, top - markerSize / 2.0f, markerSize, bottom - top + markerSize));
    if (walk.filling)
    {
        // Closes the path's area at its current x and notes that x, so that the rectangle below
        // begins exactly there. In a run of crowded columns the path is already closed and the
        // previous rectangle's end serves instead.
        walk.filledTo = fillPath.getCurrentPosition().x;
        fillPath.lineTo (walk.filledTo, walk.baseline);
        fillPath.closeSubPath();
        walk.filling = false;
    }
    const auto& last = column.getLast();
    // The fill reaches the next column where that is a neighbour; otherwise the fill resumes from
    // this column's last node.
    const float right = nextX && *nextX - last.x <= 1.0f ? *nextX : last.x;
    // The fill goes to whichever end of the span is farther from the baseline. For a centred lane
    // with its baseline at 50 and a span from 30 to 60, the rectangle covers 30 to 50.
    const float far = std::abs (top - walk.baseline) > std::abs (bottom - walk.baseline) ? top : bottom;
    const float left = walk.filledTo;
    if (right > left)
    {
        g.setColour (curveColour.withAlpha ((juce::uint8) 51));
        g.fillRect (juce::Rectangle<float>::leftTopRightBottom (left, std::min (far, walk.baseline), right, std::max (far, walk.baseline)));
        walk.filledTo = right;
    }
    // The line continues from the column's last node, whatever heights the column passed through.
    walk.previous = Point { last.x, last.y };
    column.clear();
}

void AuLane::paintCurve (juce::Graphics& g)
{
    fillPath.clear();
    segmentPath.clear();
    markerPath.clear();
    centreMarkerPath.clear();
    column.clear();
    // The fill is measured from the middle of the lane for centred controllers and from the bottom
    // for the others.
    Walk walk { std::nullopt, std::nullopt, staff.getLeftWingNode (controller), isCentredController() ? height / 2.0f : height };
    const float right = (float) getWidth() + offViewMargin;
    for (const auto& node : curve.getTree())
    {
        // Nodes whose bar has no x position are passed over.
        const auto x = poserToXIfBar (Poser::fromTree (node));
        if (! x)
            continue;
        const int value = valOf (node);
        const int type = Node (node).getType();
        const Point here { *x, paintY (value) };
        // Nodes left of the view only matter through the last of them, which the first node in
        // view joins; so a long curve costs what its visible part costs.
        if (! walk.previous && column.isEmpty() && here.x < -offViewMargin)
        {
            walk.skippedLeft = here;
            continue;
        }
        // A node sharing the open column is only collected, because whether the column is crowded
        // is known once a node outside it arrives.
        if (here.x <= right && column.holds (here.x))
        {
            column.add ({ here.x, here.y, type, value });
            continue;
        }
        // The finished column is drawn only now, since its fill depends on the x of the next one.
        drawColumn (g, walk, here.x);
        column.start ({ here.x, here.y, type, value });
        // The first node beyond the right edge is still put in the column, so the line runs out of
        // view towards it; later nodes cannot show.
        if (here.x > right)
            break;
    }
    // Draws the column still open when the loop ended; with no next x, its fill stops at its last
    // node.
    drawColumn (g, walk, std::nullopt);
    auto& previous = walk.previous;
    const auto& skippedLeft = walk.skippedLeft;
    const auto& leftWing = walk.leftWing;
    const float baseline = walk.baseline;
    // No node was drawn, so the line crosses the view from the last node on its left or, failing
    // that, from the left wing. With neither, no line is drawn.
    if (! previous && (skippedLeft || leftWing))
        previous = startFill (walk, skippedLeft ? *skippedLeft : leftWingPoint (*leftWing));
    if (previous)
    {
        resumeFill (walk);
        // Without a right wing the last value is carried to the lane's edge as a dashed line, with
        // the fill beneath it.
        if (const auto rightWing = staff.getRightWingNode (controller))
            addSegment (*previous, wingPoint (*rightWing, scoreEndX() + ticksToWidth (rightWing->getDist())), rightWing->getType());
        else
        {
            const float dashes[] = { 7.0f, 4.0f };
            g.setColour (curveColour);
            g.drawDashedLine ({ previous->x, previous->y, (float) getWidth(), previous->y }, dashes, 2, 1.0f);
            fillPath.lineTo ((float) getWidth(), previous->y);
        }
        fillPath.lineTo (fillPath.getCurrentPosition().x, baseline);
        fillPath.closeSubPath();
    }
    g.setColour (curveColour);
    g.fillPath (segmentPath);
    g.setColour (curveColour.withAlpha (0.3f));
    g.fillPath (centreMarkerPath);
    g.setColour (curveColour);
    g.fillPath (markerPath);
    // An alpha of 51 out of 255 is one fifth, the same as for the rectangles of crowded columns,
    // so both parts of the area look alike.
    g.setColour (curveColour.withAlpha ((juce::uint8) 51));
    g.fillPath (fillPath);
}
} // namespace lmv::au
