/*
 * Lays a note name out on first use and afterwards only moves the finished glyphs to where they
 * are wanted. A name's glyphs, glyph numbers, advance ends and boxes are parallel lists: draw
 * counts how many ends fit the width, takes the box of that many glyphs to align them, and draws
 * them one by one.
 */
#include "products/lmv/editor/roll/NoteNameGlyphs.h"

#include "ui/MidiNames.h"

#include <algorithm>

namespace lmv::roll
{
NoteNameGlyphs::NoteNameGlyphs (juce::Font nameFont) : font (std::move (nameFont)) {}

NoteNameGlyphs::Name& NoteNameGlyphs::nameOf (int pitch, std::optional<int> spelling)
{
    pitch = juce::jlimit (0, 127, pitch);
    if (spelling)
        spelling = juce::jlimit (-2, 2, *spelling);
    // Slot 0 of a pitch is the unknown spelling: pitch 60 with -1 gives 60 * 6 + 2 = 362, and
    // without a spelling 360. The clamps above keep the index within the 768 slots.
    auto& slot = names[(std::size_t) pitch * spellings + (spelling ? (std::size_t) (*spelling + 3) : 0u)];
    if (slot != nullptr)
        return *slot;
    slot = std::make_unique<Name>();
    auto& name = *slot;
    const auto text = spelling ? ui::spelledNoteName (pitch, *spelling) : ui::midiNoteName ((std::int8_t) pitch);
    juce::Array<float> offsets;
    font.getGlyphPositions (text, name.glyphNumbers, offsets);
    // The first offset is where the text starts, so offset i is the end of glyph i - 1.
    for (int i = 1; i < offsets.size(); ++i)
        name.ends.add (offsets[i]);
    name.glyphs.addLineOfText (font, text, 0.0f, 0.0f);
    for (int kept = 1; kept <= name.glyphs.getNumGlyphs(); ++kept)
        name.boxes.push_back (name.glyphs.getBoundingBox (0, kept, true));
    return name;
}

bool NoteNameGlyphs::staysWithin (juce::Rectangle<float> area, juce::Rectangle<float> bounds) const
{
    const float lineHeight = font.getHeight();
    const juce::Rectangle<float> line (area.getX(), area.getCentreY() - lineHeight / 2.0f, area.getWidth() + 1.0f, lineHeight);
    return bounds.contains (line.expanded (1.0f));
}

void NoteNameGlyphs::draw (juce::Graphics& g, int pitch, std::optional<int> spelling, juce::Rectangle<float> area)
{
    auto& context = g.getInternalContext();
    // Tested before nameOf, so a name outside the clip is not even laid out.
    if (! context.clipRegionIntersects (area.getSmallestIntegerContainer()))
        return;
    auto& name = nameOf (pitch, spelling);
    // The same cut and the same arithmetic as a curtailed, justified line of text, so the glyphs
    // land on the same fractional positions and the pixels stay the same.
    int kept = 0;
    // The shortest list bounds the loop, so no index runs past the others.
    const int count = std::min ({ name.glyphs.getNumGlyphs(), name.ends.size(), name.glyphNumbers.size() });
    // With ends at 7, 14 and 20, a width of 13 keeps two glyphs, as one pixel of excess is
    // allowed.
    while (kept < count && ! (name.ends.getUnchecked (kept) > area.getWidth() + 1.0f))
        ++kept;
    if (kept == 0)
        return;
    const auto& box = name.boxes[(std::size_t) kept - 1];
    float deltaX = area.getX(), deltaY = area.getY();
    deltaX -= box.getX();
    deltaY += (area.getHeight() - box.getHeight()) * 0.5f - box.getY();
    // drawGlyph uses the context's current font, to which the glyph numbers belong.
    g.setFont (font);
    for (int i = 0; i < kept; ++i)
    {
        const auto& glyph = name.glyphs.getGlyph (i);
        if (! glyph.isWhitespace())
            context.drawGlyph (name.glyphNumbers.getUnchecked (i),
                               juce::AffineTransform::translation (glyph.getLeft() + deltaX, glyph.getBaselineY() + deltaY));
    }
}
} // namespace lmv::roll
