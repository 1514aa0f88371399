#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ov::test
{
/** A renderer into an image that also reads back the text painted through it, from the glyphs it
    is asked to draw, so a test sees what a paint routine itself drew. Whitespace draws no glyph and
    is left out; glyphs outside printable ASCII read as '?'. */
class DrawnText final : public juce::LowLevelGraphicsSoftwareRenderer
{
public:
    explicit DrawnText (const juce::Image& image) : juce::LowLevelGraphicsSoftwareRenderer (image) {}

    void drawGlyph (int glyphNumber, const juce::AffineTransform& transform) override
    {
        text += characterOf (getFont(), glyphNumber);
        juce::LowLevelGraphicsSoftwareRenderer::drawGlyph (glyphNumber, transform);
    }

    /** The text as it is drawn: without its whitespace. */
    static juce::String withoutWhitespace (const juce::String& s)
    {
        return s.removeCharacters (" \t\r\n");
    }

    juce::String text;

private:
    static juce::juce_wchar characterOf (const juce::Font& font, int glyphNumber)
    {
        auto typeface = font.getTypefacePtr();
        for (juce::juce_wchar c = '!'; c <= '~'; ++c)
        {
            juce::Array<int> glyphs;
            juce::Array<float> offsets;
            typeface->getGlyphPositions (juce::String::charToString (c), glyphs, offsets);
            if (glyphs.size() == 1 && glyphs[0] == glyphNumber)
                return c;
        }
        return '?';
    }
};
} // namespace ov::test
