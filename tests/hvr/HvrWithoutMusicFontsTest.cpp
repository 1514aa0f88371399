// The maqam panel's signs on a machine with neither the host's music fonts nor a face that stands
// in for them: a child of this test program that sees only Open Sans draws every one.
#include "OnlyOpenSans.h"

#include "products/hvr/AccidentalGlyphs.h"

#include <gtest/gtest.h>

namespace
{
/** In the child: what went wrong, or nothing when every accidental and the clef drew. */
juce::String drawSignsWithoutMusicFonts()
{
    if (juce::Font::findAllTypefaceNames().contains ("Noto Music"))
        return "Noto Music is still visible";
    for (int type = hvr::Flat; type <= hvr::Natural; ++type)
        if (! hvr::renderAccidentalGlyph (type, 30).isValid())
            return hvr::accidentalTypeToString (type) + " drew nothing";
    if (hvr::trebleClefOutline (96.0f).isEmpty())
        return "the clef drew nothing";
    return {};
}
} // namespace

TEST (HvrWithoutMusicFonts, EveryAccidentalAndTheClefDraw)
{
    ov::test::expectInChildWithOnlyOpenSans (drawSignsWithoutMusicFonts);
}
