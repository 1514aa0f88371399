/*
 * Keeps the glyphs of one text line laid out at the origin and draws them elsewhere by
 * translation. draw compares the font, text, width and ellipsis choice with those of the last
 * layOut, lays out again on a difference, then derives the offset from the stored bounds. The
 * context's font must be set before draw is called.
 */
#include "products/lmv/editor/lanes/LaidOutLine.h"

namespace lmv
{
void LaidOutLine::layOut (const juce::Font& lineFont, const juce::String& text, float width, bool useEllipses)
{
    font = lineFont;
    laidOutText = text;
    laidOutWidth = width;
    laidOutWithEllipses = useEllipses;
    glyphs.clear();
    glyphs.addCurtailedLineOfText (font, text, 0.0f, 0.0f, width, useEllipses);
    boundsWithSpace = glyphs.getBoundingBox (0, glyphs.getNumGlyphs(), true);
    boundsWithoutSpace = glyphs.getBoundingBox (0, glyphs.getNumGlyphs(), false);
    laidOut = true;
}

void LaidOutLine::draw (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area, juce::Justification justification,
                        bool useEllipsesIfTooBig)
{
    jassert (! justification.testFlags (juce::Justification::horizontallyJustified));
    auto& context = g.getInternalContext();
    if (text.isEmpty() || ! context.clipRegionIntersects (area.getSmallestIntegerContainer()))
        return;
    const auto current = context.getFont();
    // Position and height are left out of the test: they only affect the offset, so a label that
    // merely scrolls keeps its glyphs.
    if (! laidOut || laidOutWidth != area.getWidth() || laidOutWithEllipses != useEllipsesIfTooBig || laidOutText != text
        || font != current)
        layOut (current, text, area.getWidth(), useEllipsesIfTooBig);
    if (glyphs.getNumGlyphs() == 0)
        return;
    // The arithmetic of GlyphArrangement::justifyGlyphs, in the same order, so positions match to the bit.
    const bool centred = justification.testFlags (juce::Justification::horizontallyCentred);
    // Centring ignores outer spaces, left and right count them. With an area at x 10, width 100,
    // and a box at x 0, width 40, centring moves by 10 + 30 = 40.
    const auto& box = centred ? boundsWithoutSpace : boundsWithSpace;
    float deltaX = area.getX(), deltaY = area.getY();
    if (centred)
        deltaX += (area.getWidth() - box.getWidth()) * 0.5f - box.getX();
    else if (justification.testFlags (juce::Justification::right))
        deltaX += area.getWidth() - box.getRight();
    else
        deltaX -= box.getX();
    // The baseline was laid out at y 0, so the box normally starts at a negative y, which each
    // branch has to take out.
    if (justification.testFlags (juce::Justification::top))
        deltaY -= box.getY();
    else if (justification.testFlags (juce::Justification::bottom))
        deltaY += area.getHeight() - box.getBottom();
    else
        deltaY += (area.getHeight() - box.getHeight()) * 0.5f - box.getY();
    const auto move = juce::AffineTransform::translation (deltaX, deltaY);
    for (int i = 0; i < glyphs.getNumGlyphs(); ++i)
        glyphs.getGlyph (i).draw (g, move);
}
} // namespace lmv
