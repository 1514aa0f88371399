/*
 * Maps score ticks to lane pixels and back, and uses that mapping to place, cull, repaint and
 * hit-test elements and to draw the grid. paintLane freezes the camera around its three painting
 * steps; outside it, zoom and scroll are read from the shared state on each call. The grid passes
 * first collect the packed bar columns, then walk the bar index and draw a line only where its
 * column can be claimed.
 */
#include "products/lmv/editor/lanes/Lane.h"

#include "products/lmv/editor/lanes/GridRun.h"
#include "products/lmv/editor/lanes/RoundEven.h"
#include "products/lmv/editor/lanes/SnapSettings.h"
#include "products/lmv/state/SaturatingInt.h"
#include "products/lmv/state/ScoreIds.h"

#include <algorithm>

namespace lmv
{
namespace
{
// The grid is drawn for bars that reach into the lane widened by this on both sides.
constexpr float gridMargin = 2.0f;
constexpr float minSnapLineGap = 5.0f;
} // namespace

// Members are initialised in the header's order: score is copied before context moves laneContext
// away, and bars needs score's tree. Reordering the declarations would break this.
Lane::Lane (LaneContext laneContext)
    : score (laneContext.score), context (std::move (laneContext)), bars (score.getTree())
{
}

float Lane::getZoomX() const
{
    if (paintCamera)
        return paintCamera->zoomX;
    return (float) context.cameraState.getProperty (sid::zoomX, defaultZoomX);
}

int Lane::roundedScrollX() const
{
    if (paintCamera)
        return paintCamera->roundedScrollX;
    return roundEven ((double) context.cameraState.getProperty (sid::scrollX, 0));
}

// The subtraction is done in 64 bits so that extreme ticks cannot overflow. At zoom 0.15625 and
// scroll 160, tick 480 lands at 320 * 0.15625 = 50.
float Lane::tickToX (int ticks) const
{
    return (float) ((juce::int64) ticks - roundedScrollX()) * getZoomX();
}

// An unknown bar yields the x of tick 0, which looks like a real position; poserToXIfBar lets the
// caller tell the two apart.
float Lane::poserToX (const Poser& poser) const
{
    const auto* bar = bars.find (poser.barId);
    return tickToX (bar != nullptr ? clampToInt ((juce::int64) bar->globalPos + poser.pos) : 0);
}

std::optional<float> Lane::poserToXIfBar (const Poser& poser) const
{
    if (bars.find (poser.barId) == nullptr)
        return std::nullopt;
    return poserToX (poser);
}

float Lane::barPosToX (int barId, int ticks) const { return tickToX (toGlobalTicks (barId, ticks)); }

float Lane::ticksToWidth (int ticks) const { return (float) ticks * getZoomX(); }

float Lane::pxToTicks (float width) const { return width / getZoomX(); }

int Lane::toGlobalTicks (int barId, int ticks) const
{
    const auto* bar = bars.find (barId);
    return bar != nullptr ? clampToInt ((juce::int64) bar->globalPos + ticks) : 0;
}

// Uses the scroll with its fraction, where tickToX rounds it; xToPoser rounds the final tick
// instead. With scroll 10.4, x 0 gives 10.4 ticks and then tick 10.
float Lane::xToTicks (float x) const
{
    return x / getZoomX() + (float) context.cameraState.getProperty (sid::scrollX, 0);
}

std::optional<Poser> Lane::xToPoser (float x) const { return score.toPoser (roundEven (xToTicks (x))); }

juce::Rectangle<int> Lane::areaToRepaint (juce::Rectangle<float> area) const
{
    if (area.getWidth() <= 0 || area.getHeight() <= 0)
        return {};
    // Rounding position and width can lose up to a pixel on the right, which the growth makes
    // good: x 10.4 with width 20.3 becomes 9 with width 22, covering the end at 30.7.
    const juce::Rectangle<int> grown (roundEven (area.getX()) - 1, roundEven (area.getY()) - 1,
                                      std::max (0, roundEven (area.getWidth()) + 2),
                                      std::max (0, roundEven (area.getHeight()) + 2));
    return grown.getIntersection (getLocalBounds());
}

void Lane::repaintArea (juce::Rectangle<float> area)
{
    if (const auto visible = areaToRepaint (area); ! visible.isEmpty())
        repaint (visible);
}

// The list order is the paint order, so later elements cover earlier ones. The pointer must be
// removed before its element is destroyed.
void Lane::addElem (LaneElem* elem) { elems.push_back (elem); }

void Lane::removeElem (LaneElem* elem) { std::erase (elems, elem); }

void Lane::removeElems (const std::unordered_set<LaneElem*>& gone)
{
    std::erase_if (elems, [&gone] (LaneElem* e) { return gone.contains (e); });
}

LaneElem* Lane::findElemAt (float x, float y) const
{
    // Searched backwards to meet the topmost element first. The right and bottom edges are
    // exclusive, so of two touching elements only one contains the shared edge.
    for (auto it = elems.rbegin(); it != elems.rend(); ++it)
    {
        const auto b = (*it)->getBounds();
        if (b.getX() <= x && x < b.getRight() && b.getY() <= y && y < b.getBottom())
            return *it;
    }
    return nullptr;
}

void Lane::paintLane (juce::Graphics& g)
{
    // Nothing can move the camera while one paint runs, so it is read once for every element.
    const ScopedPaintCamera camera (*this);
    paintUnderElems (g);
    paintElems (g);
    paintOverElems (g);
}

bool Lane::isInView (juce::Rectangle<float> b) const
{
    return b.getWidth() > 0 && b.getHeight() > 0 && b.getX() < (float) getWidth() + gridMargin && b.getRight() > -gridMargin
        && b.getY() < (float) getHeight() + gridMargin && b.getBottom() > -gridMargin;
}

void Lane::paintElems (juce::Graphics& g)
{
    for (auto* elem : elems)
        if (isInView (elem->getBounds()))
            elem->paint (g);
}

Lane::ScopedPaintCamera::ScopedPaintCamera (Lane& laneToPaint) : lane (laneToPaint)
{
    const Camera camera { lane.getZoomX(), lane.roundedScrollX() };
    lane.paintCamera = camera;
}

// Empties the camera instead of restoring an earlier one, so scopes must not be nested: the inner
// end would return the outer paint to live reads.
Lane::ScopedPaintCamera::~ScopedPaintCamera() { lane.paintCamera.reset(); }

// Both ends are inclusive, so a span that just touches left or right counts as visible. The end
// tick saturates instead of overflowing.
bool Lane::isSpanVisible (int globalPos, int length, float left, float right) const
{
    const float start = tickToX (globalPos);
    const float end = tickToX (clampToInt ((juce::int64) globalPos + length));
    return end >= left && start <= right;
}

bool Lane::isBarVisible (const Bar& bar, float left, float right) const
{
    return isSpanVisible (bar.getGlobalPos(), bar.getLength(), left, right);
}

Lane::GridColours Lane::getGridColours() const
{
    // The bar colour has to stay opaque, because beat and snap lines are left out where packed bar
    // lines already fill the columns.
    if (gridTheme == 1)
        return { juce::Colour (0xff999999), juce::Colour (0x33ffffff), juce::Colour (0xffffffff) };
    return { juce::Colour (0xff666666), juce::Colour (0x33000000), juce::Colour (0xff000000) };
}

void Lane::paintBeats (juce::Graphics& g, int globalPos, int length, int beatTicks, juce::Colour colour, float top, float height,
                       LineFills& fills)
{
    const float step = ticksToWidth (beatTicks);
    float x = tickToX (globalPos);
    // Starts one beat in and stops before the end, since bar lines mark both: a length of 1920
    // with beats of 480 gives lines at 480, 960 and 1440. beatTicks must be above zero or the loop
    // would not advance.
    for (int t = beatTicks; t < length; t += beatTicks)
    {
        x += step;
        if (fills.columns.claim (x, beatStrength) && ! fills.packed.hides (x))
        {
            // Bar lines wait in the run, so they are flushed before a beat is filled to keep the
            // lines in drawing order.
            fills.barLines.flush();
            g.setColour (colour);
            g.fillRect (x, top, 1.0f, height);
        }
    }
}

void Lane::findPackedColumns()
{
    const float right = (float) getWidth() + gridMargin;
    const auto margin = (int) gridMargin;
    // The end is exclusive, hence the extra 1: a width of 100 watches columns -2 to 102, the same
    // reach as the visibility test.
    packedColumns.reset (-margin, getWidth() + margin + 1);
    for (const auto& bar : bars.entries())
        if (isSpanVisible (bar.globalPos, bar.length, -gridMargin, right))
            packedColumns.addBarLine (roundEven (tickToX (bar.globalPos)));
}

void Lane::paintBarGrid (juce::Graphics& g)
{
    const auto colours = getGridColours();
    const float right = (float) getWidth() + gridMargin;
    const float height = (float) getHeight();
    // Has to finish before any beat is drawn, as a column can be packed by a bar line to its right
    // that the loop has not reached yet.
    findPackedColumns();
    LineFills fills { {}, GridRun (g, 0.0f, height), packedColumns };
    for (const auto& bar : bars.entries())
    {
        if (! isSpanVisible (bar.globalPos, bar.length, -gridMargin, right))
            continue;
        if (const int x = roundEven (tickToX (bar.globalPos)); fills.columns.claim ((float) x, barStrength))
            fills.barLines.add (x, colours.bar);
        paintBeats (g, bar.globalPos, bar.length, bar.beatTicks, colours.beat, 0.0f, height, fills);
    }
    // Draws the bar lines added since the last beat, which nothing else would flush.
    fills.barLines.flush();
}

void Lane::paintSnapGrid (juce::Graphics& g)
{
    const int step = SnapSettings (context.snapSettings).stepTicks();
    if (step <= 0)
        return;
    g.setColour (getGridColours().contrast.withAlpha ((juce::uint8) 32));
    const float right = (float) getWidth() + gridMargin;
    const float height = (float) getHeight();
    findPackedColumns();
    GridColumns columns;
    for (const auto& bar : bars.entries())
    {
        if (! isSpanVisible (bar.globalPos, bar.length, -gridMargin, right))
            continue;
        const float x = tickToX (bar.globalPos);
        juce::int64 t = step;
        float w = ticksToWidth (step);
        // Doubles the spacing until lines stand at least 5 pixels apart or it reaches the bar's
        // length. At zoom 0.15625 a step of 15 is 2.3 pixels, 30 is 4.7 and 60 is 9.4, so every
        // fourth line remains. If t passes the length, the division below gives no lines.
        while (w < minSnapLineGap && t < bar.length)
        {
            t *= 2;
            w = (float) t * getZoomX();
        }
        const auto lines = bar.length / t;
        // A 1-pixel line centred on its x, filled directly rather than stroked as a path.
        for (juce::int64 i = 1; i <= lines; ++i)
            if (const float lineX = x + (float) i * w - 0.5f; columns.claim (lineX, beatStrength) && ! packedColumns.hides (lineX))
                g.fillRect (lineX, 0.0f, 1.0f, height);
    }
}

void Lane::paintBeatTicks (juce::Graphics& g, const Bar& bar, juce::Colour colour, float yBottom, float yTop)
{
    // A default PackedColumns watches no columns and so hides nothing; this pass adds no bar lines
    // either.
    const PackedColumns nonePacked;
    LineFills fills { {}, GridRun (g, yTop, yBottom - yTop), nonePacked };
    paintBeats (g, bar.getGlobalPos(), bar.getLength(), BarIndex::beatTicksOf (bar), colour, yTop, yBottom - yTop, fills);
}
} // namespace lmv
