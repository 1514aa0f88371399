/*
 * Turns accidental types into outlines, images and positions. A type is looked up in one table
 * that ties it to its sign, its anchor and its host symbol; renderOutline then makes an image as
 * tall as requested and as wide as the shape demands, and placeAccidentalGlyph needs that same
 * image to work out its corner.
 */
#include "products/hvr/AccidentalGlyphs.h"

#include <algorithm>
#include <cmath>

namespace hvr
{
namespace
{
const AccidentalGlyph glyphTable[] = {
    { Flat, platform::MusicSign::flat, 0.5f, 0.7f, 258 },
    { Sharp, platform::MusicSign::sharp, 0.5f, 0.5f, 262 },
    { QuarterFlat, platform::MusicSign::quarterFlat, 0.5f, 0.7f, 259 },
    { QuarterSharp, platform::MusicSign::quarterSharp, 0.5f, 0.5f, 261 },
    { Natural, platform::MusicSign::natural, 0.5f, 0.5f, 260 },
};
} // namespace

const AccidentalGlyph& glyphFor (int type)
{
    for (const auto& g : glyphTable)
        if (g.type == type)
            return g;
    // Index 1 must remain the Sharp row: reordering the table would change what unknown types fall
    // back to.
    return glyphTable[1];
}

juce::Path accidentalOutline (int type, float fontHeight)
{
    return platform::musicSignOutline (glyphFor (type).sign, fontHeight).outline;
}

juce::Path trebleClefOutline (float fontHeight)
{
    return platform::musicSignOutline (platform::MusicSign::trebleClef, fontHeight).outline;
}

juce::Image renderOutline (const juce::Path& outline, int height)
{
    const auto box = outline.getBounds();
    if (box.getHeight() <= 0.0f || height <= 0)
        return {};
    const float scale = (float) height / box.getHeight();
    // Rounded up so the right edge keeps its pixels: an outline 10.2 by 40 drawn 20 high is 5.1
    // wide and gets 6 columns.
    const int width = std::max (1, (int) std::ceil (box.getWidth() * scale));
    juce::Image image (juce::Image::ARGB, width, std::max (1, height), true);
    juce::Graphics g (image);
    g.setColour (juce::Colour (0xff000000));
    g.fillPath (outline, juce::AffineTransform::translation (-box.getX(), -box.getY()).scaled (scale));
    return image;
}

juce::Image renderAccidentalGlyph (int type, int height)
{
    // The font height only sets the outline's detail: the image is scaled to the height asked for.
    return renderOutline (accidentalOutline (type, (float) std::max (height, 1) * 2.0f), height);
}

juce::Point<int> placeAccidentalGlyph (int type, juce::Point<int> anchor, const juce::Image& image)
{
    const auto& g = glyphFor (type);
    const auto roundHalfEven = [] (double v) { return (int) std::nearbyint (v); };
    // A Flat image of 20 by 80 anchored at (100, 200) goes to (100 - 10, 200 - 56) = (90, 144).
    return { anchor.x - roundHalfEven (image.getWidth() * (double) g.anchorX), anchor.y - roundHalfEven (image.getHeight() * (double) g.anchorY) };
}
} // namespace hvr
