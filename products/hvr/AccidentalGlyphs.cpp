#include "products/hvr/AccidentalGlyphs.h"

#include "platform/TypefaceStore.h"

namespace hvr
{
namespace
{
const char* const standInFont = "Noto Music";

const AccidentalGlyph glyphTable[] = {
    { Flat, "b", "Opus Std", 0.5f, 0.7f, 258, 0x266d },
    { Sharp, "#", "Opus Std", 0.5f, 0.5f, 262, 0x266f },
    { QuarterFlat, "B", "Opus Special Std", 0.5f, 0.7f, 259, 0x1d133 },
    { QuarterSharp, juce::String::charToString ((juce::juce_wchar) 0xb5), "Opus Special Std", 0.5f, 0.5f, 261, 0x1d132 },
    { Natural, "n", "Opus Std", 0.5f, 0.5f, 260, 0x266e },
};

/** An installed family's regular face; null when the family is not installed. */
juce::Typeface::Ptr installedFace (const juce::String& family)
{
    return platform::TypefaceStore::get ("hvr|" + family, [family]() -> juce::Typeface::Ptr
    {
        if (! juce::Font::findAllTypefaceNames().contains (family, true))
            return nullptr;
        return juce::Typeface::createSystemTypefaceFor (juce::Font (family, 12.0f, juce::Font::plain));
    });
}

juce::Path textOutline (const juce::String& family, const juce::String& text, float height)
{
    juce::Path path;
    if (auto face = installedFace (family))
    {
        juce::GlyphArrangement glyphs;
        glyphs.addLineOfText (juce::Font (face).withHeight (height), text, 0.0f, 0.0f);
        glyphs.createPath (path);
    }
    return path;
}

/** Strokes in a box one unit wide and 2.5 high, baseline at 0; scaled to the font height. */
juce::Path vectorAccidental (int type, float fontHeight)
{
    juce::Path strokes;
    auto line = [&strokes] (float x1, float y1, float x2, float y2) { strokes.addLineSegment ({ x1, y1, x2, y2 }, 0.12f); };
    switch (type)
    {
        case Flat:
        case QuarterFlat:
        {
            const float stem = type == Flat ? 0.1f : 0.9f, bowlX = type == Flat ? 0.1f : 0.0f;
            line (stem, -2.2f, stem, 0.0f);
            juce::Path bowl;
            bowl.addEllipse (bowlX, -0.9f, 0.8f, 0.9f);
            strokes.addPath (bowl);
            break;
        }
        case Natural:
            line (0.2f, -2.0f, 0.2f, -0.4f);
            line (0.8f, -1.6f, 0.8f, 0.0f);
            line (0.2f, -1.0f, 0.8f, -1.2f);
            line (0.2f, -0.4f, 0.8f, -0.6f);
            break;
        case QuarterSharp:
            line (0.5f, -2.2f, 0.5f, 0.0f);
            line (0.1f, -1.2f, 0.9f, -1.4f);
            line (0.1f, -0.6f, 0.9f, -0.8f);
            break;
        default:
            line (0.35f, -2.2f, 0.35f, 0.0f);
            line (0.65f, -2.2f, 0.65f, 0.0f);
            line (0.0f, -1.2f, 1.0f, -1.4f);
            line (0.0f, -0.6f, 1.0f, -0.8f);
            break;
    }
    juce::Path outline;
    juce::PathStrokeType (0.12f).createStrokedPath (outline, strokes);
    outline.applyTransform (juce::AffineTransform::scale (fontHeight / 2.5f * 0.4f));
    return outline;
}

juce::Path vectorClef (float fontHeight)
{
    juce::Path strokes;
    strokes.startNewSubPath (0.55f, 1.0f);
    strokes.lineTo (0.5f, -0.1f);
    strokes.quadraticTo (0.9f, -0.4f, 0.5f, -0.65f);
    strokes.quadraticTo (0.1f, -0.4f, 0.5f, -0.2f);
    strokes.quadraticTo (0.9f, -0.05f, 0.5f, 0.15f);
    strokes.quadraticTo (0.2f, 0.1f, 0.35f, -0.05f);
    juce::Path outline;
    juce::PathStrokeType (0.05f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded).createStrokedPath (outline, strokes);
    outline.applyTransform (juce::AffineTransform::scale (fontHeight * 0.5f));
    return outline;
}

/** The host font's text, else the stand-in font's character, else the vector drawing. */
juce::Path firstOutline (const char* hostFont, const juce::String& text, juce::juce_wchar standIn, float height,
                         const std::function<juce::Path (float)>& vectors)
{
    for (const auto& [family, shown] : { std::pair<juce::String, juce::String> { hostFont, text },
                                         std::pair<juce::String, juce::String> { standInFont, juce::String::charToString (standIn) } })
    {
        auto path = textOutline (family, shown, height);
        if (! path.getBounds().isEmpty())
            return path;
    }
    return vectors (height);
}
} // namespace

const AccidentalGlyph& glyphFor (int type)
{
    for (const auto& g : glyphTable)
        if (g.type == type)
            return g;
    return glyphTable[1];
}

juce::Path accidentalOutline (int type, float fontHeight)
{
    const auto& g = glyphFor (type);
    return firstOutline (g.hostFont, g.text, g.standInChar, fontHeight, [t = g.type] (float h) { return vectorAccidental (t, h); });
}

juce::Path trebleClefOutline (float fontHeight)
{
    return firstOutline ("Opus Std", "&", 0x1d11e, fontHeight, vectorClef);
}

juce::Image renderOutline (const juce::Path& outline, int height)
{
    const auto box = outline.getBounds();
    if (box.getHeight() <= 0.0f || height <= 0)
        return {};
    const float scale = (float) height / box.getHeight();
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
    return { anchor.x - roundHalfEven (image.getWidth() * (double) g.anchorX), anchor.y - roundHalfEven (image.getHeight() * (double) g.anchorY) };
}
} // namespace hvr
