#pragma once

#include "platform/MusicSigns.h"
#include "products/hvr/AccidentalModel.h"

#include <juce_graphics/juce_graphics.h>

/** How each accidental is drawn in the panel and which host symbol it becomes. The signs come
    from the host's music fonts, or from what stands in for them (platform/MusicSigns.h). */
namespace hvr
{
struct AccidentalGlyph
{
    AccidentalType type;
    platform::MusicSign sign;
    float anchorX, anchorY; // fractions of the drawn image
    int hostSymbol;         // the host's built-in accidental symbol
};

/** The row of a type; any value outside the table gets the Sharp row. */
const AccidentalGlyph& glyphFor (int type);

/** Thirty-seconds of a staff space: two and a half spaces. */
constexpr int glyphNominalHeight = 80;
/** Pixels high for a view whose staff space is the given number of pixels. */
constexpr int glyphHeightForSpace (int staffSpace) { return glyphNominalHeight * staffSpace / 32; }

/** The glyph's outline at the given font height. */
juce::Path accidentalOutline (int type, float fontHeight);
/** The treble clef's outline at the given font height. */
juce::Path trebleClefOutline (float fontHeight);

/** The glyph filled black on transparency, height pixels high; null when it has no outline. */
juce::Image renderAccidentalGlyph (int type, int height);
/** An outline moved to the origin and scaled to the height; null when it is empty. */
juce::Image renderOutline (const juce::Path& outline, int height);
/** The image's top-left corner that puts its anchor point on the anchor position. */
juce::Point<int> placeAccidentalGlyph (int type, juce::Point<int> anchor, const juce::Image& image);
} // namespace hvr
