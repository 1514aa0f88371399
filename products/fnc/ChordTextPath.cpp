/*
 * Draws a chord name as one outline and writes outlines as SVG path data. The name is first split
 * into its root, its quality and the part from a slash on, which decides the size and height of
 * each character. Characters are then placed one by one from left to right on a baseline at y = 0,
 * letters from a typeface and accidentals from music sign outlines. The SVG step is independent of
 * this and takes any path.
 */
#include "products/fnc/ChordTextPath.h"

#include "platform/MusicSigns.h"
#include "platform/TypefaceStore.h"
#include "products/fnc/SvgNumber.h"

#include <OvResources.h>

#include <optional>
#include <string>

namespace fnc
{
namespace
{
bool isChordAccidental (juce::juce_wchar c) { return c == '#' || c == 'b'; }

/** The characters, once: indexing a UTF-8 text walks it from its start each time. */
std::u32string utf32Of (const juce::String& text)
{
    std::u32string characters;
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
        characters.push_back ((char32_t) p.getAndAdvance());
    return characters;
}

/** Letter, accidentals and a minor "m" (not the start of "min" or "maj"). */
int chordRootLength (const std::u32string& text)
{
    if (text.empty())
        return 0;
    // The first character counts as the root whatever it is. "C#m7" gives 3 and "Bbmin" gives 2,
    // while "Cmaj7" gives 1 because its "m" starts "maj". The first character that is not an
    // accidental ends the scan.
    int r = 1;
    for (size_t j = 1; j < text.size(); ++j)
    {
        if (isChordAccidental ((juce::juce_wchar) text[j]))
        {
            ++r;
            continue;
        }
        const auto three = text.substr (j, 3);
        if (text[j] == U'm' && three != U"min" && three != U"maj")
            ++r;
        break;
    }
    return r;
}
} // namespace

juce::Typeface::Ptr chordLetterTypeface()
{
    return platform::TypefaceStore::get ("fnc|letters", []
    {
        return juce::Typeface::createSystemTypefaceFor (OvResources::OpenSansBold_ttf, (size_t) OvResources::OpenSansBold_ttfSize);
    });
}

juce::Path chordTextToPath (const juce::String& name, float height)
{
    const auto text = utf32Of (name);
    const juce::Font letters = juce::Font (chordLetterTypeface()).withHeight (height);
    const juce::Font qualityLetters = letters.withHeight (height * 0.75f);
    // The sharp and the flat at full size and at the quality's size, each made once a name.
    std::optional<platform::MusicSignOutline> signs[2][2];
    // Outlines are made on first use and kept in the four slots above for the rest of this name,
    // so "C7b5b9" builds its small flat once. The returned reference points into that array and
    // holds only during this call.
    const auto accidentalSign = [&signs, size = 1.75f * height] (juce::juce_wchar accidental, bool quality) -> const platform::MusicSignOutline&
    {
        auto& sign = signs[accidental == '#' ? 1 : 0][quality ? 1 : 0];
        if (! sign)
            sign = platform::musicSignOutline (accidental == '#' ? platform::MusicSign::sharp : platform::MusicSign::flat,
                                               quality ? size * 0.75f : size, true);
        return *sign;
    };
    const int rootLength = chordRootLength (text);
    const auto slash = text.find (U'/');
    juce::Path path;
    juce::GlyphArrangement glyph;
    float x = 0.0f;
    for (size_t j = 0; j < text.size(); ++j)
    {
        const auto c = (juce::juce_wchar) text[j];
        const bool accidental = isChordAccidental (c);
        // Negative y is up. These shifts, like the gap of 2 before an accidental and the quality's
        // raise of 5, are fixed distances that do not scale with the height.
        float dy = c == '#' ? -7.0f : c == 'b' ? -5.0f : 0.0f;
        if (accidental)
            x += 2.0f;
        // In "Am7/G" the root length is 2 and the slash is at index 3, so only the "7" at index 2
        // is quality; "/G" returns to full size on the baseline.
        const bool quality = (int) j + 1 > rootLength && ! (slash != std::u32string::npos && j >= slash);
        if (quality)
            dy -= 5.0f;
        if (accidental)
        {
            const auto& sign = accidentalSign (c, quality);
            path.addPath (sign.outline, juce::AffineTransform::translation (x, dy));
            x += sign.advance;
            continue;
        }
        const auto& font = quality ? qualityLetters : letters;
        const auto shown = juce::String::charToString (c);
        // The arrangement is reused and createPath appends all its glyphs to the path, so without
        // clearing, earlier letters would be added again.
        glyph.clear();
        glyph.addLineOfText (font, shown, x, dy);
        glyph.createPath (path);
        x += font.getStringWidthFloat (shown);
    }
    return path;
}

juce::String pathToSvgData (const juce::Path& path, int decimals)
{
    // Built in a buffer that grows geometrically: appending to a juce::String copies it each time.
    std::string data;
    // Writes one number and the separator after it. Each command below ends in a space, which
    // divides it from the next one.
    auto number = [&data, decimals] (float value, const char* after)
    {
        appendSvgNumber (data, value, decimals);
        data += after;
    };
    for (juce::Path::Iterator it (path); it.next();)
    {
        switch (it.elementType)
        {
            case juce::Path::Iterator::startNewSubPath:
                data += "M ";
                number (it.x1, " "), number (it.y1, " ");
                break;
            case juce::Path::Iterator::lineTo:
                data += "L ";
                number (it.x1, " "), number (it.y1, " ");
                break;
            case juce::Path::Iterator::quadraticTo:
                data += "Q ";
                number (it.x1, " "), number (it.y1, ", "), number (it.x2, " "), number (it.y2, " ");
                break;
            case juce::Path::Iterator::cubicTo:
                data += "C ";
                number (it.x1, " "), number (it.y1, ", "), number (it.x2, " "), number (it.y2, ", ");
                number (it.x3, " "), number (it.y3, " ");
                break;
            case juce::Path::Iterator::closePath: data += "Z "; break;
        }
    }
    // Drops the space after the last command: "M 1 2 L 3 4 Z " loses its final character. An empty
    // path has none to drop and gives empty text.
    if (! data.empty())
        data.pop_back();
    return juce::String::fromUTF8 (data.data(), (int) data.size());
}
} // namespace fnc
