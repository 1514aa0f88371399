/*
 * Draws a track header in two layers, the tinted band and then the name, both at fixed offsets.
 */
#include "products/lmv/editor/tracks/TrackHeaderPaint.h"

#include "ui/Fonts.h"

namespace lmv
{
void paintTrackBand (juce::Graphics& g, juce::Rectangle<int> area, juce::Colour trackColour)
{
    g.setColour (juce::Colour (0xff333333));
    g.fillRect (area);
    g.setColour (trackColour.withAlpha (0.2f));
    g.fillRect (area);
    g.setColour (trackColour);
    g.fillRect (area.withWidth (5));
}

void paintTrackName (juce::Graphics& g, juce::Rectangle<int> area, const juce::String& name)
{
    constexpr int nameFont = 14;
    g.setColour (juce::Colours::white);
    gfx::setFont (g, nameFont);
    // A 100 by 120 area gives an 86 by 112 text box; the clamps keep a tiny area from giving a
    // negative size.
    g.drawText (name, juce::Rectangle<int> (10, 4, std::max (0, area.getWidth() - 14), std::max (0, area.getHeight() - 8)),
                juce::Justification::topLeft, false);
}
} // namespace lmv
