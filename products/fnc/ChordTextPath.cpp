#include "products/fnc/ChordTextPath.h"

#include "platform/SystemFonts.h"
#include "platform/TypefaceStore.h"
#include "products/fnc/SvgNumber.h"

#include <OvResources.h>

namespace fnc
{
namespace
{
const char* const musicFontFamily = "Opus Std";

bool isChordAccidental (juce::juce_wchar c) { return c == '#' || c == 'b'; }

/** Letter, accidentals and a minor "m" (not the start of "min" or "maj"). */
int chordRootLength (const juce::String& text)
{
    if (text.isEmpty())
        return 0;
    int r = 1;
    for (int j = 1; j < text.length(); ++j)
    {
        if (isChordAccidental (text[j]))
        {
            ++r;
            continue;
        }
        const auto three = text.substring (j, j + 3);
        if (text[j] == 'm' && three != "min" && three != "maj")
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

juce::Typeface::Ptr chordAccidentalTypeface()
{
    return platform::findInstalledTypeface (musicFontFamily, "Bold");
}

juce::juce_wchar chordAccidentalGlyph (juce::juce_wchar accidental)
{
    if (platform::getInstalledFontFamily (musicFontFamily) == musicFontFamily)
        return accidental;
    return accidental == '#' ? (juce::juce_wchar) 0x266f : (juce::juce_wchar) 0x266d;
}

juce::Path chordTextToPath (const juce::String& text, float height)
{
    const juce::Font letters = juce::Font (chordLetterTypeface()).withHeight (height);
    const juce::Font accidentals = juce::Font (chordAccidentalTypeface()).withHeight (1.75f * height);
    const int rootLength = chordRootLength (text);
    const int slash = text.indexOfChar ('/');
    juce::GlyphArrangement glyphs;
    float x = 0.0f;
    for (int j = 0; j < text.length(); ++j)
    {
        const auto c = text[j];
        const bool accidental = isChordAccidental (c);
        auto font = accidental ? accidentals : letters;
        const float dx = accidental ? 2.0f : 0.0f;
        float dy = c == '#' ? -7.0f : c == 'b' ? -5.0f : 0.0f;
        x += dx;
        if (j + 1 > rootLength && ! (slash >= 0 && j >= slash))
        {
            dy -= 5.0f;
            font = font.withHeight (font.getHeight() * 0.75f);
        }
        const auto shown = juce::String::charToString (accidental ? chordAccidentalGlyph (c) : c);
        glyphs.addLineOfText (font, shown, x, dy);
        x += font.getStringWidthFloat (shown);
    }
    juce::Path path;
    glyphs.createPath (path);
    return path;
}

juce::String pathToSvgData (const juce::Path& path, int decimals)
{
    juce::String data;
    auto n = [decimals] (float v) { return svgNumber (v, decimals); };
    for (juce::Path::Iterator it (path); it.next();)
    {
        switch (it.elementType)
        {
            case juce::Path::Iterator::startNewSubPath: data << "M " << n (it.x1) << " " << n (it.y1) << " "; break;
            case juce::Path::Iterator::lineTo: data << "L " << n (it.x1) << " " << n (it.y1) << " "; break;
            case juce::Path::Iterator::quadraticTo:
                data << "Q " << n (it.x1) << " " << n (it.y1) << ", " << n (it.x2) << " " << n (it.y2) << " ";
                break;
            case juce::Path::Iterator::cubicTo:
                data << "C " << n (it.x1) << " " << n (it.y1) << ", " << n (it.x2) << " " << n (it.y2) << ", " << n (it.x3) << " "
                     << n (it.y3) << " ";
                break;
            case juce::Path::Iterator::closePath: data << "Z "; break;
        }
    }
    return data.trim();
}
} // namespace fnc
