/*
 * Draws the editor's tool cursors in code and hands them out as mouse cursors. toolCursorImage
 * pairs a picture with its hot spot for each drawn kind, and makeToolCursor turns a kind into a
 * cursor, going through a holder that draws each picture once and keeps it. Most shapes put black
 * and white side by side so that they show on light and dark backgrounds. Hot spots are written
 * apart from the drawing code, so moving a shape means moving its hot spot too.
 */
#include "products/lmv/editor/roll/ToolCursors.h"

#include "products/lmv/editor/roll/ScissorsImage.h"

#include <array>
#include <cmath>

namespace lmv
{
namespace
{
// Apart from the scissors, the shapes use fixed coordinates meant for this size and would not
// scale with it.
constexpr int cursorSize = 30;
const juce::Colour ink (0xff000000);
const juce::Colour paper (0xffffffff);

// The two heads mirror each other about x = 15, the hot spot: 2 pairs with 28 and 9 with 21.
juce::Path arrowHead (bool pointsLeft)
{
    juce::Path head;
    if (pointsLeft)
        head.addTriangle (2.0f, 15.0f, 9.0f, 9.0f, 9.0f, 21.0f);
    else
        head.addTriangle (28.0f, 15.0f, 21.0f, 9.0f, 21.0f, 21.0f);
    return head;
}

/** A horizontal double arrow; the flagged heads are filled, the others outlined. */
void drawDoubleArrow (juce::Graphics& g, bool leftFilled, bool rightFilled)
{
    g.setColour (paper);
    // One pixel taller than the ink line on either side, which leaves a white border above and
    // below it.
    g.fillRect (8.0f, 13.5f, 14.0f, 3.0f);
    g.setColour (ink);
    g.fillRect (8.0f, 14.5f, 14.0f, 1.0f);
    for (bool left : { true, false })
    {
        const auto head = arrowHead (left);
        g.setColour (paper);
        // Reaches 1.5 pixels outside the head while the ink outline reaches 0.5, so a one-pixel
        // white rim remains.
        g.strokePath (head, juce::PathStrokeType (3.0f));
        g.setColour ((left ? leftFilled : rightFilled) ? ink : paper);
        g.fillPath (head);
        g.setColour (ink);
        g.strokePath (head, juce::PathStrokeType (1.0f));
    }
}

enum class PencilEnd { plain, notched, zigzag };

/** A pencil lying from its tip up and to the right at 45 degrees. */
void drawPencil (juce::Graphics& g, juce::Point<float> tip, juce::Colour body, juce::Colour edge, PencilEnd end, float length = 31.0f)
{
    // The pencil is laid out along the x axis with its tip at the origin. With y pointing down,
    // the negative angle turns it up and to the right, and the shift comes last so that the tip
    // lands exactly on the given point. From (4, 28), a length of 31 ends near (26, 6).
    const auto toTip = juce::AffineTransform::rotation (-juce::MathConstants<float>::pi / 4.0f).translated (tip);
    juce::Path pencil;
    pencil.startNewSubPath (0.0f, 0.0f);
    pencil.lineTo (7.0f, -3.5f);
    pencil.lineTo (length, -3.5f);
    // An extra point on the axis, 3 short of the end, cuts a V into the blunt end.
    if (end == PencilEnd::notched)
        pencil.lineTo (length - 3.0f, 0.0f);
    pencil.lineTo (length, 3.5f);
    pencil.lineTo (7.0f, 3.5f);
    pencil.closeSubPath();
    pencil.applyTransform (toTip);
    g.setColour (body);
    g.fillPath (pencil);
    g.setColour (edge);
    g.strokePath (pencil, juce::PathStrokeType (1.0f));

    juce::Path lead;
    // Has the same slope as the pencil's point, 1.5 over 3 against 3.5 over 7, so it fills the
    // very tip.
    lead.addTriangle (0.0f, 0.0f, 3.0f, -1.5f, 3.0f, 1.5f);
    lead.applyTransform (toTip);
    g.setColour (edge);
    g.fillPath (lead);

    if (end == PencilEnd::zigzag)
    {
        juce::Path band;
        band.startNewSubPath (14.0f, -3.5f);
        // Crosses the pencil from edge to edge in four steps, x going 17, 14, 17, 14 while y
        // climbs from -3.5 to 3.5.
        for (int i = 1; i <= 4; ++i)
            band.lineTo (i % 2 == 0 ? 14.0f : 17.0f, -3.5f + 1.75f * (float) i);
        band.applyTransform (toTip);
        g.strokePath (band, juce::PathStrokeType (1.5f));
    }
}

void drawEraser (juce::Graphics& g)
{
    juce::Path block;
    block.addRoundedRectangle (-6.0f, -12.0f, 12.0f, 24.0f, 2.0f);
    // Turning by 45 degrees sends the block's upper end, where the sleeve goes, to the upper right
    // and the bare end to the lower left.
    const auto place = juce::AffineTransform::rotation (juce::MathConstants<float>::pi / 4.0f).translated (18.0f, 15.0f);
    block.applyTransform (place);
    g.setColour (juce::Colour (0xffe8a0b0));
    g.fillPath (block);
    juce::Path sleeve;
    sleeve.addRectangle (-6.0f, -12.0f, 12.0f, 10.0f);
    sleeve.applyTransform (place);
    g.setColour (juce::Colour (0xff3a6fd8));
    g.fillPath (sleeve);
    g.setColour (ink);
    // Stroked after both fills, so the sleeve does not cover the outline.
    g.strokePath (block, juce::PathStrokeType (1.0f));
    // The hot spot (14, 25) lies on this line under the bare end.
    g.fillRect (10.0f, 25.0f, 9.0f, 1.0f);
}

void drawCross (juce::Graphics& g)
{
    g.setColour (paper);
    // The white bars extend one pixel beyond the black ones on every side; the black ones cross at
    // pixel (15, 15), the hot spot.
    g.fillRect (14.0f, 4.0f, 3.0f, 23.0f);
    g.fillRect (4.0f, 14.0f, 23.0f, 3.0f);
    g.setColour (ink);
    g.fillRect (15.0f, 5.0f, 1.0f, 21.0f);
    g.fillRect (5.0f, 15.0f, 21.0f, 1.0f);
}

void drawGhostPen (juce::Graphics& g)
{
    juce::Path ghost;
    ghost.startNewSubPath (10.0f, 24.0f);
    ghost.lineTo (10.0f, 10.0f);
    ghost.cubicTo (10.0f, 2.0f, 26.0f, 2.0f, 26.0f, 10.0f);
    ghost.lineTo (26.0f, 24.0f);
    // Draws the wavy hem from right to left through (24, 21), (20, 24), (16, 21) and (12, 24);
    // closing the path leads back to (10, 24).
    for (int i = 0; i < 4; ++i)
        ghost.lineTo (26.0f - 2.0f * (float) (2 * i + 1), i % 2 == 0 ? 21.0f : 24.0f);
    ghost.closeSubPath();
    g.setColour (paper);
    g.fillPath (ghost);
    g.setColour (ink);
    g.strokePath (ghost, juce::PathStrokeType (1.2f));
    g.fillEllipse (14.0f, 9.0f, 3.0f, 4.0f);
    g.fillEllipse (20.0f, 9.0f, 3.0f, 4.0f);
    drawPencil (g, { 4.0f, 28.0f }, ink, ink, PencilEnd::plain, 9.0f);
}

void drawVerticalResize (juce::Graphics& g)
{
    juce::Path shape;
    shape.addTriangle (15.0f, 2.0f, 9.0f, 9.0f, 21.0f, 9.0f);
    shape.addTriangle (15.0f, 28.0f, 9.0f, 21.0f, 21.0f, 21.0f);
    shape.addRectangle (14.0f, 9.0f, 2.0f, 12.0f);
    shape.addRectangle (6.0f, 14.0f, 18.0f, 2.0f);
    g.setColour (paper);
    // Half of this stroke falls outside the shape and stays as a white rim; the ink fill covers
    // the inner half.
    g.strokePath (shape, juce::PathStrokeType (2.0f));
    g.setColour (ink);
    g.fillPath (shape);
}

ToolCursorImage drawn (juce::Point<int> hotSpot, const std::function<void (juce::Graphics&)>& draw)
{
    // Cleared to transparent, so only what draw paints is visible.
    juce::Image image (juce::Image::ARGB, cursorSize, cursorSize, true);
    juce::Graphics g (image);
    draw (g);
    return { image, hotSpot };
}
} // namespace

std::optional<ToolCursorImage> toolCursorImage (int kind)
{
    switch (kind)
    {
        case startEdgeCursor: return drawn ({ 15, 15 }, [] (auto& g) { drawDoubleArrow (g, true, false); });
        case endEdgeCursor: return drawn ({ 15, 15 }, [] (auto& g) { drawDoubleArrow (g, false, true); });
        case bothEdgesCursor: return drawn ({ 15, 15 }, [] (auto& g) { drawDoubleArrow (g, true, true); });
        // For the pencils, the hot spot repeats the tip passed to drawPencil; the two have to stay
        // equal for the tool to act where the tip points.
        case blackPencilCursor: return drawn ({ 4, 28 }, [] (auto& g) { drawPencil (g, { 4.0f, 28.0f }, ink, paper, PencilEnd::plain); });
        case whitePencilCursor: return drawn ({ 5, 25 }, [] (auto& g) { drawPencil (g, { 5.0f, 25.0f }, paper, ink, PencilEnd::plain, 27.0f); });
        case eraserCursor: return drawn ({ 14, 25 }, drawEraser);
        case crossCursor: return drawn ({ 15, 15 }, drawCross);
        case phantomPenCursor: return drawn ({ 4, 28 }, drawGhostPen);
        case notchedPencilCursor: return drawn ({ 4, 28 }, [] (auto& g) { drawPencil (g, { 4.0f, 28.0f }, ink, paper, PencilEnd::notched); });
        case zigzagPencilCursor: return drawn ({ 4, 28 }, [] (auto& g) { drawPencil (g, { 4.0f, 28.0f }, ink, paper, PencilEnd::zigzag); });
        case verticalResizeCursor: return drawn ({ 15, 15 }, drawVerticalResize);
        // At this size the scale is 1, and the hot spot is the centre of the pivot dot.
        case scissorsCursor: return ToolCursorImage { drawScissorsImage (cursorSize, juce::Colours::white, juce::Colours::black), { 15, 12 } };
        default: return std::nullopt;
    }
}

namespace
{
/** The drawn cursors, made on first use and freed with the GUI, before the display closes. */
class DrawnCursors : public juce::DeletedAtShutdown
{
public:
    // JUCE deletes this object at shutdown; clearing the instance pointer keeps it from pointing
    // at freed memory.
    ~DrawnCursors() override { clearSingletonInstance(); }

    juce::MouseCursor get (int kind)
    {
        // The kind is used as the index unchecked, so makeToolCursor has to turn away values
        // outside the array first.
        auto& cursor = made[(size_t) kind];
        if (! cursor)
        {
            const auto picture = toolCursorImage (kind);
            // The picture is read without a test for empty, so every kind let through needs its
            // own case in toolCursorImage.
            cursor = juce::MouseCursor (picture->image, picture->hotSpot.x, picture->hotSpot.y);
        }
        return *cursor;
    }

    // This variant creates the instance without a lock, so cursors have to be requested from one
    // thread.
    JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL (DrawnCursors)

private:
    std::array<std::optional<juce::MouseCursor>, scissorsCursor + 1> made;
};

JUCE_IMPLEMENT_SINGLETON (DrawnCursors)
} // namespace

juce::MouseCursor makeToolCursor (int kind)
{
    if (kind == pointingHandCursor)
        return juce::MouseCursor::PointingHandCursor;
    // Unknown kinds get the normal arrow here and never reach the holder's array.
    if (kind < startEdgeCursor || kind > scissorsCursor)
        return juce::MouseCursor::NormalCursor;
    // A system cursor brings up the windowing system before the drawn ones' holder exists, so at
    // shutdown that system is freed after them (they need it to free themselves), even when no
    // window was ever opened.
    [[maybe_unused]] static const bool systemFirst = (juce::MouseCursor (juce::MouseCursor::CrosshairCursor), true);
    return DrawnCursors::getInstance()->get (kind);
}
} // namespace lmv
