/*
 * Turns a music sign into an outline and an advance, trying a font first and drawn strokes second.
 * musicSignOutline finds the sign's table row, asks for a typeface, and picks the character that
 * suits the family actually found. A font outline with empty bounds counts as a missing sign, and
 * vectorSign then draws one for the same height. No state is kept between calls.
 */
#include "platform/MusicSigns.h"

#include "platform/SystemFonts.h"

namespace platform
{
namespace
{
struct SignRow
{
    MusicSign sign;
    const char* hostFamily;
    juce::juce_wchar hostChar;    // in the host's font
    juce::juce_wchar unicodeChar; // the same sign in a font that follows Unicode (the stand-in)
};

// The sharp must stay second: rowFor returns the entry at index 1 for a sign it does not find.
const SignRow signRows[] = {
    { MusicSign::flat, "Opus Std", 'b', 0x266d },
    { MusicSign::sharp, "Opus Std", '#', 0x266f },
    { MusicSign::quarterFlat, "Opus Special Std", 'B', 0x1d133 },
    { MusicSign::quarterSharp, "Opus Special Std", 0xb5, 0x1d132 },
    { MusicSign::natural, "Opus Std", 'n', 0x266e },
    { MusicSign::trebleClef, "Opus Std", '&', 0x1d11e },
};

const SignRow& rowFor (MusicSign sign)
{
    for (const auto& row : signRows)
        if (row.sign == sign)
            return row;
    return signRows[1];
}

MusicSignOutline textOutline (const juce::Typeface::Ptr& face, juce::juce_wchar c, float height)
{
    const auto font = juce::Font (face).withHeight (height);
    const auto text = juce::String::charToString (c);
    juce::GlyphArrangement glyphs;
    // The text starts at x = 0 with its baseline at y = 0, so what rises above the baseline has
    // negative y. The vector signs keep to the same convention.
    glyphs.addLineOfText (font, text, 0.0f, 0.0f);
    MusicSignOutline sign;
    glyphs.createPath (sign.outline);
    sign.advance = font.getStringWidthFloat (text);
    return sign;
}

/** Strokes in a box one unit wide and 2.5 high, baseline at 0, drawn at the size a music font
    gives its accidentals. */
juce::Path vectorAccidental (MusicSign sign)
{
    juce::Path strokes;
    // Each segment is already a shape 0.12 wide, and the final stroke adds 0.06 on either side of
    // its edges, so straight lines come out about 0.24 units thick.
    auto line = [&strokes] (float x1, float y1, float x2, float y2) { strokes.addLineSegment ({ x1, y1, x2, y2 }, 0.12f); };
    switch (sign)
    {
        case MusicSign::flat:
        case MusicSign::quarterFlat:
        {
            // A quarter flat is the flat turned left to right: the stem moves from x = 0.1 to 0.9,
            // and the bowl spans 0.0 to 0.8 instead of 0.1 to 0.9.
            const bool mirrored = sign == MusicSign::quarterFlat;
            const float stem = mirrored ? 0.9f : 0.1f, bowlX = mirrored ? 0.0f : 0.1f;
            line (stem, -2.2f, stem, 0.0f);
            juce::Path bowl;
            bowl.addEllipse (bowlX, -0.9f, 0.8f, 0.9f);
            strokes.addPath (bowl);
            break;
        }
        case MusicSign::natural:
            line (0.2f, -2.0f, 0.2f, -0.4f);
            line (0.8f, -1.6f, 0.8f, 0.0f);
            line (0.2f, -1.0f, 0.8f, -1.2f);
            line (0.2f, -0.4f, 0.8f, -0.6f);
            break;
        case MusicSign::quarterSharp:
            line (0.5f, -2.2f, 0.5f, 0.0f);
            line (0.1f, -1.2f, 0.9f, -1.4f);
            line (0.1f, -0.6f, 0.9f, -0.8f);
            break;
        default: // the sharp
            line (0.35f, -2.2f, 0.35f, 0.0f);
            line (0.65f, -2.2f, 0.65f, 0.0f);
            line (0.0f, -1.2f, 1.0f, -1.4f);
            line (0.0f, -0.6f, 1.0f, -0.8f);
            break;
    }
    juce::Path outline;
    juce::PathStrokeType (0.12f).createStrokedPath (outline, strokes);
    return outline;
}

juce::Path vectorClef()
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
    return outline;
}

MusicSignOutline vectorSign (MusicSign sign, float height)
{
    MusicSignOutline drawn;
    if (sign == MusicSign::trebleClef)
    {
        drawn.outline = vectorClef();
        drawn.outline.applyTransform (juce::AffineTransform::scale (height * 0.5f));
    }
    else
    {
        drawn.outline = vectorAccidental (sign);
        // This is 0.16 times the height: at height 50 a unit becomes 8, so a stem of 2.2 units is
        // 17.6 high.
        drawn.outline.applyTransform (juce::AffineTransform::scale (height / 2.5f * 0.4f));
    }
    // Measured from the origin, not from the outline's left edge, with a gap of 5% of the height
    // added.
    drawn.advance = drawn.outline.getBounds().getRight() + height * 0.05f;
    return drawn;
}
} // namespace

MusicSignOutline musicSignOutline (MusicSign sign, float fontHeight, bool bold)
{
    const auto& row = rowFor (sign);
    if (auto face = findInstalledTypeface (row.hostFamily, bold ? "Bold" : "Regular"))
    {
        const bool hostFont = getInstalledFontFamily (row.hostFamily) == row.hostFamily;
        auto fromFont = textOutline (face, hostFont ? row.hostChar : row.unicodeChar, fontHeight);
        if (! fromFont.outline.getBounds().isEmpty())
            return fromFont;
    }
    return vectorSign (sign, fontHeight);
}
} // namespace platform
