#pragma once

#include <juce_graphics/juce_graphics.h>

namespace lmv
{
/** One line of text drawn the way juce::Graphics::drawText draws it (cut to the area's width, with
    an ellipsis or without, then justified in the area) in the context's current font, its glyphs
    laid out once per font, text, width and cut and moved to wherever it is drawn. The glyphs land where drawText puts
    them, so the pixels are the same; drawText's own cache keeps a few arrangements keyed by
    position, which a lane with hundreds of labels outgrows on every paint. Justified text (spread
    over the width) is not supported. */
class LaidOutLine
{
public:
    void draw (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area, juce::Justification justification,
               bool useEllipsesIfTooBig);

private:
    void layOut (const juce::Font& font, const juce::String& text, float width, bool useEllipses);

    juce::Font font;
    juce::String laidOutText;
    float laidOutWidth = 0.0f;
    bool laidOutWithEllipses = false, laidOut = false;
    juce::GlyphArrangement glyphs;
    /** The glyphs' bounds with and without trailing and leading spaces, as justification measures them. */
    juce::Rectangle<float> boundsWithSpace, boundsWithoutSpace;
};
} // namespace lmv
