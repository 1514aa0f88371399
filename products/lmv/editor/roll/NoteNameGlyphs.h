#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace lmv::roll
{
/** The names of the 128 pitches in one font, each laid out once and then drawn at any place the
    way Graphics::drawText draws a name left-aligned and vertically centred in an area without an
    ellipsis: the glyphs that fit the width, at the very same positions. drawText lays the text
    out again for every note, and its own cache is keyed by the area, so a roll full of named
    notes missed it at every note. */
class NoteNameGlyphs
{
public:
    explicit NoteNameGlyphs (juce::Font font);

    /** Draws the name of the pitch (clamped to 0..127) in the area, in the graphics' colour: as the
        score spells it when the spelling (an alteration, -2 to 2) is known, else with sharps. */
    void draw (juce::Graphics& g, int pitch, std::optional<int> spelling, juce::Rectangle<float> area);
    /** Whether every pixel a name drawn in the area can touch lies within bounds: a line of the
        font centred on the area, from its left to a pixel past its right, and a pixel around that
        for smoothing. */
    bool staysWithin (juce::Rectangle<float> area, juce::Rectangle<float> bounds) const;

private:
    struct Name
    {
        juce::GlyphArrangement glyphs;
        /** The font's glyph of each character, which the arrangement does not hand out. */
        juce::Array<int> glyphNumbers;
        /** Where each glyph's advance ends: a glyph is kept while this is within the width. */
        juce::Array<float> ends;
        /** The bounding box of the first k + 1 glyphs, at index k. */
        std::vector<juce::Rectangle<float>> boxes;
    };

    Name& nameOf (int pitch, std::optional<int> spelling);

    /** Unknown, then the alterations -2 to 2. */
    static constexpr std::size_t spellings = 6;

    juce::Font font;
    // Made when a pitch is first drawn: an arrangement reserves room for 128 glyphs, and a roll
    // per staff holding all 128 made a large score's editor tens of megabytes larger and slower to open.
    std::array<std::unique_ptr<Name>, 128 * spellings> names;
};
} // namespace lmv::roll
