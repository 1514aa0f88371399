// Note names drawn from glyphs laid out once must come out pixel for pixel as the framework's own
// text drawing of the same name in the same area: the same cut where the area is narrow, the same
// fractional positions, the same clipping.
#include "products/lmv/editor/roll/NoteNameGlyphs.h"
#include "tests/ui/Render.h"
#include "ui/Fonts.h"
#include "ui/MidiNames.h"

#include <gtest/gtest.h>

namespace
{
constexpr int imageWidth = 48, imageHeight = 24;

juce::Image drawnWith (const std::function<void (juce::Graphics&)>& draw)
{
    return ov::test::render (imageWidth, imageHeight, [&draw] (juce::Graphics& g)
    {
        g.setColour (juce::Colour (0xddffffff));
        draw (g);
    }, juce::Colour (0xff3a5a7a));
}

/** The first pixel where the two images differ, or an empty text. */
std::string firstDifference (const juce::Image& a, const juce::Image& b)
{
    for (int y = 0; y < imageHeight; ++y)
        for (int x = 0; x < imageWidth; ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return "at " + std::to_string (x) + "," + std::to_string (y) + ": " + std::to_string (ov::test::argbAt (a, x, y))
                     + " against " + std::to_string (ov::test::argbAt (b, x, y));
    return {};
}

struct NameCase
{
    int pitch;
    juce::Rectangle<float> area;
    std::optional<int> spelling = std::nullopt;
};

TEST (NoteNameGlyphs, DrawLikeTheFrameworksTextInEveryWidthPlaceAndPitch)
{
    const auto font = gfx::getFont (11);
    lmv::roll::NoteNameGlyphs names (font);
    std::vector<NameCase> cases;
    // Every width from none to ample, so each cut of each name is met; sharps, octave -1, the top.
    for (const int pitch : { 0, 1, 60, 61, 69, 127 })
        for (float width = 0.0f; width <= 40.0f; width += 0.5f)
            cases.push_back ({ pitch, { 4.0f, 3.0f, width, 12.0f } });
    // Fractional places and sizes, an area partly outside the image, pitches outside 0..127.
    for (const auto& area : { juce::Rectangle<float> (10.5f, 3.25f, 20.0f, 9.5f), juce::Rectangle<float> (-6.0f, 2.0f, 30.0f, 14.0f),
                              juce::Rectangle<float> (30.0f, 16.0f, 30.0f, 14.0f), juce::Rectangle<float> (2.0f, 2.0f, 30.0f, 1.0f) })
        for (const int pitch : { 62, -5, 200 })
            cases.push_back ({ pitch, area });
    // The same pitches spelled as a score spells them: each spelling its own name.
    for (const auto& [pitch, spelling] : { std::pair { 70, -1 }, { 70, 1 }, { 70, 0 }, { 71, -1 }, { 60, 2 } })
        cases.push_back ({ pitch, { 4.0f, 3.0f, 40.0f, 12.0f }, spelling });

    for (const auto& c : cases)
    {
        const auto expected = drawnWith ([&] (juce::Graphics& g)
        {
            g.setFont (font);
            g.drawText (c.spelling ? ui::spelledNoteName (c.pitch, *c.spelling) : ui::midiNoteName ((std::int8_t) juce::jlimit (0, 127, c.pitch)),
                        c.area, juce::Justification::centredLeft, false);
        });
        const auto drawn = drawnWith ([&] (juce::Graphics& g) { names.draw (g, c.pitch, c.spelling, c.area); });
        ASSERT_EQ (firstDifference (drawn, expected), "") << "pitch " << c.pitch << " in " << c.area.toString();
    }
}

TEST (SpelledNoteNames, ANoteIsNamedByTheLetterItsSpellingAlters)
{
    const struct { const char* spelled; int pitch; const char* name; } cases[] = {
        { "Bb", 70, "Bb4" }, { "A#", 70, "A#4" }, { "Ab", 68, "Ab4" }, { "Eb", 63, "Eb4" },
        { "Cb", 71, "Cb5" }, { "B#", 60, "B#3" }, { "Ebb", 62, "Ebb4" }, { "Fx", 67, "Fx4" }, { "C", 0, "C-1" },
        // A spelling that leads to no letter, or none at all, names it with sharps.
        { "Bb", 71, "B4" }, { "H", 70, "A#4" }, { "B#b?", 70, "A#4" }, { "Bbbb", 67, "G4" }, { "", 61, "C#4" },
        // A letter outside ASCII is no note letter, whatever its low byte.
        { "\xc5\x83" "b", 59, "B3" },
    };
    for (const auto& c : cases)
    {
        const auto spelling = ui::spelledAlteration (juce::String::fromUTF8 (c.spelled), c.pitch);
        EXPECT_EQ (spelling ? ui::spelledNoteName (c.pitch, *spelling) : ui::midiNoteName ((std::int8_t) c.pitch), c.name) << c.spelled << " " << c.pitch;
    }
}
} // namespace
