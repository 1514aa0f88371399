/*
 * Builds the SVG text of a chord diagram by joining fragments from small writers. They all place
 * things in one upright space, strings along x and frets down y, 100 by 240 units with the default
 * style; writeDiagram swaps the two sides and turns the group. Fragments are joined in painting
 * order, so dots cover grid lines and finger numbers cover dots. Names go through fitInside, which
 * adjusts both outline and position to the space left. Nothing but the style is kept between
 * calls.
 */
#include "products/fnc/SvgDiagramWriter.h"

#include "products/fnc/ChordTextPath.h"
#include "products/fnc/SvgNumber.h"

#include <algorithm>

namespace fnc
{
namespace
{
constexpr float diagramSizeRatio = 2.0f;

juce::String quotedAttribute (const char* name, const juce::String& value)
{
    return juce::String (" ") + name + "=\"" + value + "\"";
}

juce::String quotedNumber (const char* name, float value) { return quotedAttribute (name, svgNumber (value)); }

/** Places an outline with its origin at the given point so that all of it lies in the area: too
    large, it shrinks about its middle; sticking out, it moves the least way in. Returns where its
    origin goes; the outline is shrunk in place. */
juce::Point<float> fitInside (juce::Path& outline, juce::Point<float> origin, juce::Rectangle<float> area)
{
    auto box = outline.getBounds();
    // An outline without width or height would cause a division by zero below.
    if (box.isEmpty())
        return origin;
    // Capped at 1, so small names are not enlarged. An outline 196 wide and 10 high in an area of
    // 98 by 17 gets min (1, 0.5, 1.7) = 0.5.
    const float scale = std::min ({ 1.0f, area.getWidth() / box.getWidth(), area.getHeight() / box.getHeight() });
    if (scale < 1.0f)
    {
        // The scaling below works about the outline's own zero point, so the origin moves to make
        // up for it: with a centre at x 98 and a scale of 0.5 it goes 49 to the right, and the
        // middle stays put.
        origin += box.getCentre() * (1.0f - scale);
        outline.applyTransform (juce::AffineTransform::scale (scale));
        box = outline.getBounds();
    }
    const auto placed = box + origin;
    const auto inside = placed.constrainedWithin (area);
    return origin + (inside.getPosition() - placed.getPosition());
}
} // namespace

float SvgDiagramWriter::stringX (int stringNumber) const
{
    return (float) stringColumn (stringNumber) * style.kStringSep + style.kGridMarginLeft;
}

// Fret 0 is the top of the grid at y 30, fret 1 lies at 50 and fret 10 at 230.
float SvgDiagramWriter::fretY (int fretNumber) const { return (float) fretNumber * style.kFretSep + style.kGridMarginTop; }

float SvgDiagramWriter::canvasWidth() const
{
    return ((float) (style.kNumStrings - 1) * style.kStringSep + style.kGridMarginLeft) + style.kGridMarginRight;
}

float SvgDiagramWriter::canvasHeight() const
{
    return ((float) style.kNumFrets * style.kFretSep + style.kGridMarginTop) + style.kGridMarginBottom;
}

float SvgDiagramWriter::gridWidth() const { return (float) (style.kNumStrings - 1) * style.kStringSep; }

juce::String SvgDiagramWriter::writeDiagram (const FncFingering& fingering, int) const
{
    const float cw = canvasWidth(), ch = canvasHeight();
    juce::String svg;
    // Width and height change places because the picture lies on its side: 240 wide and 100 high
    // for an upright canvas of 100 by 240.
    svg << "<svg" << quotedAttribute ("xmlns", "http://www.w3.org/2000/svg") << quotedNumber ("width", ch)
        << quotedNumber ("height", cw) << quotedAttribute ("viewBox", "0 0 " + svgNumber (ch) + " " + svgNumber (cw)) << ">\n";
    svg << "<defs><style>.a{fill:none;stroke:#000;stroke-width:" << svgNumber (style.kBaseStrokeWidth * 0.5f)
        << ";}</style></defs>\n";
    // Both centre coordinates are half the height, which makes the turn send (x, y) to (240 - y,
    // x): the upright canvas lands exactly on the 240 by 100 view box. Half the width for either
    // one would shift part of it out.
    svg << "<g" << quotedAttribute ("transform", "rotate(90, " + svgNumber (ch * 0.5f) + ", " + svgNumber (ch * 0.5f) + ")") << ">\n";
    svg << "<rect" << quotedAttribute ("x", "0") << quotedAttribute ("y", "0") << quotedNumber ("width", cw) << quotedNumber ("height", ch)
        << quotedAttribute ("fill", "none") << quotedAttribute ("stroke", "none") << "/>\n";
    svg << writeChordName (fingering.getChordName());
    if (const auto& bass = fingering.getBassNote())
        svg << writeBassNote (*bass);
    svg << writeGrid (diagramSizeRatio) << writeStringModes (fingering) << writeSpots (fingering);
    svg << "</g></svg>";
    return svg;
}

juce::String SvgDiagramWriter::nameGroup (const juce::Path& outline, float tx, float ty)
{
    // fitInside has already put any shrinking into the path's points, so the group only needs to
    // translate.
    return "<g" + quotedAttribute ("transform", "translate(" + svgNumber (tx) + "," + svgNumber (ty) + ")") + "><path"
           + quotedAttribute ("d", pathToSvgData (outline, 2)) + quotedAttribute ("fill", "black") + quotedAttribute ("stroke", "none")
           + "/></g>";
}

juce::Rectangle<float> SvgDiagramWriter::inCanvas (juce::Rectangle<float> region) const
{
    // A unit from the canvas's edges, so that no edge pixel of an outline is cut off either.
    return juce::Rectangle<float> (canvasWidth(), canvasHeight()).reduced (1.0f).getIntersection (region);
}

juce::String SvgDiagramWriter::writeChordName (const juce::String& chordName) const
{
    auto outline = chordTextToPath (chordName, 20.0f);
    const float bw = outline.getBounds().getWidth();
    // Centres the name over the grid rather than the canvas: 40 units wide, it starts at (60 - 40)
    // / 2 + 30 = 40 and its middle is at 60.
    const float tx = (gridWidth() - bw) * 0.5f + style.kGridMarginLeft;
    // Above the band of the string marks: raised accidentals and long names are kept in there.
    const auto area = inCanvas ({ canvasWidth(), style.kGridMarginTop - style.kStringModeHeaderHeight });
    const auto at = fitInside (outline, { tx, style.kGridMarginTop - style.kFretSep * 0.8f }, area);
    return nameGroup (outline, at.x, at.y);
}

juce::String SvgDiagramWriter::writeBassNote (const FncFingering::BassNote& bassNote) const
{
    auto outline = chordTextToPath (bassNote.text, 15.0f);
    const auto box = outline.getBounds();
    const float right = style.kGridMarginLeft - style.kFretSep * 0.6f;
    const float tx = right - box.getWidth();
    // Comes down to the fret line plus half the text height, which centres the text on the line:
    // at fret 3 and 10 units high, 10 + (90 - 5) = 95.
    const float ty = box.getHeight() + (((float) bassNote.fretNumber * style.kFretSep + style.kGridMarginTop) - box.getHeight() * 0.5f);
    // In the canvas whatever its length or fret, and clear of the dots on the leftmost string.
    const float dotsLeft = style.kGridMarginLeft - style.kFretSep * 0.4f;
    // Dots reach left to 30 - 8 = 22; two units of gap and the canvas margin leave x 1 to 20 for
    // the name.
    const auto at = fitInside (outline, { tx, ty }, inCanvas ({ dotsLeft - 2.0f, canvasHeight() }));
    return nameGroup (outline, at.x, at.y);
}

juce::String SvgDiagramWriter::writeGrid (float sizeRatio) const
{
    juce::String grid;
    const float bottom = (float) style.kNumFrets * style.kFretSep + style.kGridMarginTop;
    for (int i = 0; i < style.kNumStrings; ++i)
    {
        const float x = (float) i * style.kStringSep + style.kGridMarginLeft;
        grid << "\n\t<line" << quotedAttribute ("class", "a") << quotedNumber ("x1", x) << quotedNumber ("y1", style.kGridMarginTop)
             << quotedNumber ("x2", x) << quotedNumber ("y2", bottom) << "/>";
    }
    grid << writeNut();
    for (int i = 0; i < style.kNumFrets; ++i)
    {
        float w = style.kBaseStrokeWidth / sizeRatio;
        if (i == 1 || i == 6)
            w *= 3.0f;
        // The nut stands in for the top line, so index i draws fret i + 1: from y 50 down to y
        // 230, where the strings end.
        const float y = fretY (i + 1);
        grid << "\n\t<line stroke='black' stroke-width='" << svgNumber (w) << "'" << quotedAttribute ("class", "a")
             << quotedNumber ("x1", style.kGridMarginLeft) << quotedNumber ("y1", y) << quotedNumber ("x2", style.kGridMarginLeft + gridWidth())
             << quotedNumber ("y2", y) << "/>";
    }
    return grid + "\n";
}

juce::String SvgDiagramWriter::writeNut() const
{
    const float bleed = style.kFretSep * 0.1f, nutWidth = style.kFretSep * 0.25f;
    // Raised by half its thickness so that its lower edge sits on the grid's top: 5 thick and
    // centred at 27.5, it covers 25 to 30. It sticks out 2 units on either side.
    const float y = style.kGridMarginTop - nutWidth * 0.5f;
    const float x1 = style.kGridMarginLeft - bleed;
    return "\n\t<line stroke='#9C9C9C' stroke-width='" + svgNumber (nutWidth) + "'" + quotedNumber ("x1", x1) + quotedNumber ("y1", y)
           + quotedNumber ("x2", x1 + ((bleed + bleed) + gridWidth())) + quotedNumber ("y2", y) + "/>";
}

juce::String SvgDiagramWriter::writeStringModes (const FncFingering& fingering) const
{
    const float size = style.kFontSizeFretSepRatio_stringMode * style.kFretSep;
    // Near the middle of the 12-unit band over the grid, at 24 - 0.72 = 23.28; writeChordName
    // keeps its outline above y 18, where this band begins.
    const float y = (style.kGridMarginTop - style.kStringModeHeaderHeight * 0.5f) - size * 0.1f;
    juce::String marks;
    for (int s = 1; s <= 4; ++s)
    {
        const auto mode = fingering.getStringMode (s);
        if (mode == FncFingering::StringMode::None)
            continue;
        marks << "<text x='" << svgNumber (stringX (s)) << "' y='" << svgNumber (y) << "' font-weight='bold' font-size='" << svgNumber (size)
              << "' fill='#000' text-anchor='middle' dominant-baseline='middle'>" << (mode == FncFingering::StringMode::Open ? "O" : "X")
              << "</text>";
    }
    return marks;
}

juce::String SvgDiagramWriter::writeSpots (const FncFingering& fingering) const
{
    juce::String dots;
    for (const auto& spot : fingering.getSpots())
    {
        const float x = stringX (spot.stringNumber), y = fretY (spot.fretNumber);
        dots << "\n\t<circle cx='" << svgNumber (x) << "' cy='" << svgNumber (y) << "' r='" << svgNumber (style.kFretSep * 0.4f) << "'/>";
        if (spot.fingerNumber)
            dots << writeFingerNumber (*spot.fingerNumber, x, y);
    }
    return dots;
}

juce::String SvgDiagramWriter::writeFingerNumber (int finger, float x, float y) const
{
    const float size = style.kFontSizeFretSepRatio_finger * style.kFretSep;
    return "<text x='" + svgNumber (x) + "' y='" + svgNumber (y + size * 0.35f) + "' font-weight='bold' font-size='" + svgNumber (size)
           + "' fill='white' text-anchor='middle' dominant-baseline='middle'>" + juce::String (finger) + "</text>";
}
} // namespace fnc
