/*
 * Paints the ruler strip with its bars, active region and staff names, and routes the mouse to a
 * tool. The lane base supplies coordinates and elements, and the container base keeps the
 * hit-point labels. Presses are first resolved to a target by hitTestAt; the tool then handles the
 * rest of the gesture from the events alone. Painting runs from background to foreground, so the
 * order of the calls decides what covers what.
 */
#include "products/lmv/editor/ruler/Ruler.h"

#include "products/lmv/editor/roll/ToolCursors.h"
#include "products/lmv/model/Region.h"
#include "products/lmv/state/ScoreIds.h"
#include "ui/Fonts.h"
#include "ui/Painters.h"

namespace lmv::ruler
{
namespace
{
const juce::Colour regionColour (0xffc7d6f2), background (0xff222222), beatTickColour (0xff666666),
    barTickColour (juce::Colour::fromRGB (100, 100, 100));
constexpr float gridMargin = 2.0f, barNumberWidth = 30.0f, staffNameIndent = 25.0f;
constexpr int staffNamesFont = 10, barNumberFont = 7;
} // namespace

Ruler::Ruler (Transport& transportToUse, LaneContext context, ILumivar& lumivarToUse)
    : Lane (context), HitPointLabelsContainer (*this, context.score.getHitPointList(), lumivarToUse),
      transport (transportToUse), lumivar (lumivarToUse), playFromBtn (*this, transportToUse)
{
    // The button and the labels are in place before the tool is created with a reference to this
    // ruler.
    addElem (&playFromBtn);
    loadHitPointLabels();
    tool = std::make_unique<RulerTool> (*this, lumivar);
    setHintsPainter (tool.get());
    tool->updateCursor();
}

Ruler::~Ruler()
{
    // The lane is told to forget the tool before the tool is freed, and the button is taken out
    // before it is destroyed as a member. The labels are removed later by the container's own
    // destructor.
    setHintsPainter (nullptr);
    tool.reset();
    removeElem (&playFromBtn);
}

RulerHit Ruler::hitTestAt (float x, float y)
{
    // The button is tested first because it can overlap a label: it spans y 21 to 39 and a resting
    // label 28 to 40. Right and bottom edges are excluded, so a button at x 100 takes 100 up to
    // but not including 118.
    if (const auto b = playFromBtn.getBounds();
        b.getX() <= x && x < b.getRight() && b.getY() <= y && y < b.getBottom())
        return { RulerHit::PlayFromButton, nullptr };
    // The cast gives null both for no element and for one that is not a label, and the strips then
    // decide.
    if (auto* label = dynamic_cast<HitPointLabelElem*> (findElemAt (x, y)))
        return { RulerHit::HitPointLabel, label };
    return { y < upperStripHeight ? RulerHit::UpperStrip : RulerHit::LowerStrip, nullptr };
}

void Ruler::paintUnderElems (juce::Graphics& g)
{
    paintHints (g);
    // The background ends with the score; once that end is scrolled to the left edge or beyond,
    // nothing is filled.
    const auto endX = tickToX (getContext().score.getTotalLength());
    if (endX > 0)
    {
        g.setColour (background);
        g.fillRect (0.0f, 0.0f, endX, (float) getHeight());
    }
    paintActiveRegion (g);
    paintBarNumbers (g);
    // Drawn last, so it covers the lower ends of the bar lines.
    g.setColour (juce::Colours::black);
    g.fillRect (0, getHeight() - 1, getWidth(), 1);
}

void Ruler::paintActiveRegion (juce::Graphics& g)
{
    const auto region = Region::fromString (getContext().score.getTree()[sid::activeRegion].toString());
    const auto a = poserToX (region.from);
    const auto w = poserToX (region.to) - a;
    const juce::Rectangle<float> strip (a, upperStripHeight, w, upperStripHeight);
    g.setColour (regionColour);
    gfx::fillRoundedRect (g, strip, 3.0f, true, true, false, false);
    g.setColour (regionColour.brighter (0.9f));
    g.fillRect (a + 1.0f, upperStripHeight + 1.0f, std::max (w - 2.0f, 0.0f), 1.0f);
    g.setColour (juce::Colours::black);
    gfx::drawRoundedRect (g, strip, 3.0f, 1.0f, true, true, false, false);

    // Ticks go over the strip but under the staff names, and cover the bars in view, not just
    // those of the region.
    forEachBarMeeting (-gridMargin, [this, &g] (const juce::ValueTree& bar, float)
                       { paintBeatTicks (g, Bar (bar), beatTickColour, 40.0f, 33.0f); });

    gfx::setFont (g, staffNamesFont);
    const auto names = getContext().score.getStaffNamesSummary();
    // Limits the indent to the region's width so the text box cannot become negative: a width of
    // 100 leaves 75 for the names, a width of 10 leaves 0.
    const auto u = std::min (w, staffNameIndent);
    // The light copy lies one pixel below the dark one drawn after it, which makes the names look
    // engraved.
    g.setColour (regionColour.withBrightness (0.9f));
    g.drawText (names, juce::Rectangle<float> (a + u, 21.0f, w - u, 20.0f), juce::Justification (33), true);
    g.setColour (regionColour.withBrightness (0.2f));
    g.drawText (names, juce::Rectangle<float> (a + u, 20.0f, w - u, 20.0f), juce::Justification (33), true);
}

void Ruler::paintBarNumbers (juce::Graphics& g)
{
    gfx::setFont (g, barNumberFont);
    // A bar starting just left of the view still shows its number, clipped.
    forEachBarMeeting (-(barNumberWidth + 4.0f), [this, &g] (const juce::ValueTree& bar, float x)
    {
        g.setColour (barTickColour);
        g.fillRect (x, 4.0f, 1.0f, (float) getHeight() - 1.0f);
        g.setColour (juce::Colours::white);
        g.drawText (juce::String ((int) bar.getProperty (sid::extNumber, 0)),
                    juce::Rectangle<float> (x + 4.0f, 2.0f, barNumberWidth, 20.0f), juce::Justification::left, true);
    });
}

// Calls paintBar with each bar that touches the range, limits included, and with the x of its
// start. With a width of 800 and left at -2, a bar ending at -2 is still painted and one starting
// at 803 is not.
void Ruler::forEachBarMeeting (float left, const std::function<void (const juce::ValueTree&, float)>& paintBar) const
{
    const auto right = (float) getWidth() + gridMargin;
    const auto barList = getContext().score.getTree().getChildWithName (sid::BARLIST);
    const auto& entries = getBarIndex().entries();
    // The index lists the bars in the bar list's order, so both are walked together.
    for (size_t i = 0; i < entries.size(); ++i)
    {
        const auto start = tickToX (entries[i].globalPos);
        if (tickToX (entries[i].globalPos + entries[i].length) >= left && start <= right)
            paintBar (barList.getChild ((int) i), start);
    }
}

void Ruler::setToolCursor (int kind)
{
    // Drawn cursors are kept after their first use, so frequent calls do not redraw them.
    setMouseCursor (makeToolCursor (kind));
}

void Ruler::mouseMove (const juce::MouseEvent& e) { tool->hover (e); }
// Entering counts as hovering, so the hover state is right before the first move.
void Ruler::mouseEnter (const juce::MouseEvent& e) { tool->hover (e); }
void Ruler::mouseExit (const juce::MouseEvent&) { tool->clearHover(); }

void Ruler::mouseDown (const juce::MouseEvent& e)
{
    const auto hit = hitTestAt (e.position.x, e.position.y);
    tool->mouseDown (e, hit);
}

void Ruler::mouseDrag (const juce::MouseEvent& e) { tool->mouseDrag (e); }
void Ruler::mouseUp (const juce::MouseEvent& e) { tool->mouseUp (e); }
// Pressing or releasing a modifier updates the cursor even when the mouse stays still.
void Ruler::modifierKeysChanged (const juce::ModifierKeys&) { tool->updateCursor(); }
} // namespace lmv::ruler
