/*
 * Holds the drawing helpers of the controls and the geometry that keeps windows on a display. The
 * rounded shapes share one path builder, and the arrows share one triangle filler. Placement
 * gathers the user areas of the displays, picks the one that holds most of a rectangle and moves
 * the rectangle into it; menus first try the other side of their box. Most drawing helpers leave
 * their colour or gradient set on the graphics context.
 */
#include "ui/Painters.h"

#include <limits>
#include <tuple>

namespace gfx
{
void fillGradient (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour)
{
    const auto h = area.getHeight();
    // The gradient runs from the bottom, position 0, to the top, position 1.
    juce::ColourGradient gradient (colour.darker (0.4f), area.getX(), area.getBottom(),
                                   colour.brighter (0.4f), area.getX(), area.getY(), false);
    // Guards the divisions below. At a height of 20 the stops fall at 0.1 and 0.9, 2 px from each
    // edge; under 2 px the limits keep them within 0 to 1.
    if (h > 0.0f)
    {
        gradient.addColour (juce::jlimit (0.0, 1.0, 2.0 / h), colour);
        gradient.addColour (juce::jlimit (0.0, 1.0, (h - 2.0) / h), colour.brighter (0.6f));
    }
    g.setGradientFill (gradient);
    g.fillRect (area);
}

void fillGradient (juce::Graphics& g, juce::Component& component, juce::Colour colour)
{
    fillGradient (g, component.getLocalBounds().toFloat(), colour);
}

static juce::Path roundedPath (juce::Rectangle<float> r, float corner, bool tl, bool tr, bool bl, bool br)
{
    juce::Path path;
    path.addRoundedRectangle (r.getX(), r.getY(), r.getWidth(), r.getHeight(), corner, corner, tl, tr, bl, br);
    return path;
}

void drawRoundedRect (juce::Graphics& g, juce::Rectangle<float> area, float cornerSize, float thickness,
                      bool topLeft, bool topRight, bool bottomLeft, bool bottomRight)
{
    // Half a pixel in, a stroke of thickness 1 fills whole pixels inside the area: 0 to 10 gives a
    // path from 0.5 to 9.5. A thicker stroke spills over the edge, by 1 px at thickness 3.
    const juce::Rectangle<float> inset (area.getX() + 0.5f, area.getY() + 0.5f,
                                        std::max (area.getWidth() - 1.0f, 0.0f), std::max (area.getHeight() - 1.0f, 0.0f));
    g.strokePath (roundedPath (inset, cornerSize, topLeft, topRight, bottomLeft, bottomRight),
                  juce::PathStrokeType (thickness));
}

void fillRoundedRect (juce::Graphics& g, juce::Rectangle<float> area, float cornerSize,
                      bool topLeft, bool topRight, bool bottomLeft, bool bottomRight)
{
    g.fillPath (roundedPath (area, cornerSize, topLeft, topRight, bottomLeft, bottomRight));
}

void drawImageInRoundedRect (juce::Graphics& g, juce::Rectangle<float> area, const juce::Image& image,
                             float cornerSize, bool topLeft, bool topRight, bool bottomLeft,
                             bool bottomRight, int placement)
{
    // Restores the caller's clip region, which is narrowed below, when the function returns.
    const juce::Graphics::ScopedSaveState saved (g);
    const auto path = roundedPath (area, cornerSize, topLeft, topRight, bottomLeft, bottomRight);
    // Uses the caller's current fill as a backing, which shows wherever the image is transparent
    // or its placement leaves the area uncovered.
    g.fillPath (path);
    g.reduceClipRegion (path);
    g.drawImage (image, area, juce::RectanglePlacement (placement), false);
}

void fillRaised (juce::Graphics& g, juce::Rectangle<float> bounds, const RaisedStyle& s)
{
    // The layers below overlap, so their order matters: a later fill covers the middle of an
    // earlier one and leaves just its edge to be seen.
    const auto fill = [&] (juce::Rectangle<float> r) { fillRoundedRect (g, r, s.cornerSize, s.topLeft, s.topRight, s.bottomLeft, s.bottomRight); };

    g.setColour (juce::Colour (0xff111111));
    drawRoundedRect (g, bounds, s.cornerSize, 1.0f, s.topLeft, s.topRight, s.bottomLeft, s.bottomRight);

    const juce::Rectangle<float> inner (bounds.getX() + 1.0f, bounds.getY() + 1.0f,
                                        std::max (bounds.getWidth() - 2.0f, 0.0f), std::max (bounds.getHeight() - 2.0f, 0.0f));
    if (s.shadow)
    {
        g.setColour (juce::Colour (0x33000000));
        // Reaches 1 px past the bounds at the right and bottom, so it is cut off if the clip ends
        // at the bounds.
        fill (inner.translated (2.0f, 2.0f));
    }
    if (s.glow)
    {
        g.setColour (*s.glow);
        // Growing inner by 1 px brings it back to the bounds, so the glow colours the outline
        // drawn before it.
        fill (inner.expanded (1.0f));
    }
    g.setGradientFill (juce::ColourGradient (s.face.brighter (0.2f), bounds.getX(), bounds.getY(),
                                             s.face.darker (0.4f), bounds.getX(), bounds.getBottom(), false));
    fill (inner);
    g.setColour (s.face);
    // Leaves 1 px of the gradient around the face, light at the top and dark at the bottom, as a
    // bevel.
    fill (inner.reduced (1.0f));
}

static void fillTriangle (juce::Graphics& g, juce::Colour colour, juce::Point<float> a, juce::Point<float> b, juce::Point<float> c)
{
    g.setColour (colour);
    juce::Path path;
    path.addTriangle (a, b, c);
    g.fillPath (path);
}

void fillArrowRight (juce::Graphics& g, float x, float y, float w, float h, juce::Colour colour)
{
    fillTriangle (g, colour, { x, y }, { x + w, y + h / 2 }, { x, y + h });
}

void fillArrowLeft (juce::Graphics& g, float x, float y, float w, float h, juce::Colour colour)
{
    fillTriangle (g, colour, { x, y + h / 2 }, { x + w, y }, { x + w, y + h });
}

void fillArrowUp (juce::Graphics& g, float x, float y, float w, float h, juce::Colour colour)
{
    fillTriangle (g, colour, { x + w / 2, y }, { x, y + h }, { x + w, y + h });
}

void fillArrowDown (juce::Graphics& g, float x, float y, float w, float h, juce::Colour colour)
{
    fillTriangle (g, colour, { x, y }, { x + w, y }, { x + w / 2, y + h });
}

namespace
{
juce::Rectangle<int> boxAround (const std::vector<juce::Rectangle<int>>& userAreas)
{
    juce::Rectangle<int> area;
    for (const auto& user : userAreas)
    {
        if (user.getWidth() <= 0 || user.getHeight() <= 0)
            continue;
        // The first area is taken as it is; a union with the empty starting rectangle would pull
        // the origin into the box.
        area = area.isEmpty() ? user : area.getUnion (user);
    }
    return area;
}

std::vector<juce::Rectangle<int>> displayUserAreas()
{
    std::vector<juce::Rectangle<int>> areas;
    const auto& displays = juce::Desktop::getInstance().getDisplays();
    // The primary display goes first and is met again in the loop. The repeat changes neither a
    // union nor a choice, while coming first lets it win a full tie in areaHolding.
    if (const auto* primary = displays.getPrimaryDisplay())
        areas.push_back (primary->userArea);
    for (const auto& display : displays.displays)
        areas.push_back (display.userArea);
    return areas;
}

// The area holding most of the rectangle; where none holds any of it, the nearest.
juce::Rectangle<int> areaHolding (juce::Rectangle<int> bounds, const std::vector<juce::Rectangle<int>>& userAreas)
{
    juce::Rectangle<int> best;
    // Starts below zero, so the first usable area is taken even when it covers nothing.
    juce::int64 bestCover = -1;
    auto bestDistance = std::numeric_limits<double>::max();
    const auto centre = bounds.toDouble().getCentre();
    for (const auto& user : userAreas)
    {
        if (user.getWidth() <= 0 || user.getHeight() <= 0)
            continue;
        const auto common = user.getIntersection (bounds);
        const auto cover = (juce::int64) common.getWidth() * common.getHeight();
        // Measured from the rectangle's centre to the closest point of the area, and 0 when the
        // centre lies inside it.
        const auto distance = user.toDouble().getConstrainedPoint (centre).getDistanceSquaredFrom (centre);
        // With displays at 0 to 1920 and 1920 to 3840, a rectangle at x 1800 and 400 wide has 120
        // columns on the first and 280 on the second, which wins. Equal cover goes to the nearer
        // area.
        if (cover > bestCover || (cover == bestCover && distance < bestDistance))
            std::tie (best, bestCover, bestDistance) = std::tuple (user, cover, distance);
    }
    return best;
}
} // namespace

juce::Rectangle<int> constrainToAreas (juce::Rectangle<int> bounds, const std::vector<juce::Rectangle<int>>& userAreas)
{
    // One display, not the box around them all: where displays differ in size, that box holds
    // places no display shows.
    const auto area = areaHolding (bounds, userAreas);
    // With no usable area there is nothing to fit into, so the rectangle is returned unchanged.
    if (area.isEmpty())
        return bounds;

    // What is larger than the area is cut to its size, then shifted as little as needed: 500 wide
    // at x 1700 on a display 1920 wide moves to 1420.
    const auto w = std::min (bounds.getWidth(), area.getWidth());
    const auto h = std::min (bounds.getHeight(), area.getHeight());
    return bounds.withSize (w, h).constrainedWithin (area);
}

juce::Rectangle<int> constrainToDisplays (juce::Rectangle<int> bounds)
{
    return constrainToAreas (bounds, displayUserAreas());
}

juce::Rectangle<int> getDisplaysArea()
{
    return boxAround (displayUserAreas());
}

juce::Rectangle<int> placeMenuOnDisplays (juce::Rectangle<int> wanted, juce::Rectangle<int> box)
{
    // The display is chosen by the box, not by the menu, which may already hang over the edge.
    // With a box from y 1000 to 1024, a 100 px menu at 1026 and a display ending at 1080, the menu
    // moves to 898 and ends at 998, keeping its 2 px gap above the box.
    if (wanted.getBottom() > areaHolding (box, displayUserAreas()).getBottom())
        wanted.setY (box.getY() - (wanted.getY() - box.getBottom()) - wanted.getHeight());
    // Needed after a flip too, as the space above the box may also be too small.
    return constrainToDisplays (wanted);
}
} // namespace gfx
