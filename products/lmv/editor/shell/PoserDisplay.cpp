/*
 * Shows the play line's bar, beat and tick from values cached out of the transport. The
 * constructor fills the cache, later changes refresh it and ask for a repaint, and painting reads
 * only the cache. The text areas are fixed pixels that fit the preferred width and do not follow
 * the actual size.
 */
#include "products/lmv/editor/shell/PoserDisplay.h"

#include "products/lmv/state/ScoreIds.h"
#include "products/lmv/transport/Transport.h"
#include "ui/Fonts.h"

namespace lmv
{
namespace
{
constexpr juce::uint32 valueColour = 0xfff9b233, captionColour = 0xfff39200, shadowColour = 0xff33607f;

void drawText (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area, int font, juce::Colour colour,
               juce::Justification justification)
{
    gfx::setFont (g, font);
    g.setColour (colour);
    // The true ends text that is too wide for its area in an ellipsis.
    g.drawText (text, area, justification, true);
}
} // namespace

PoserDisplay::PoserDisplay (Transport& transportToShow) : TransportWidget (transportToShow) { update(); }

void PoserDisplay::update()
{
    const auto position = transport.getPlayLineBeatPos();
    bar = position.barId;
    beat = position.beat;
    ticks = position.tick;
}

void PoserDisplay::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    // The meter counts too, as the same play position can fall on another bar or beat under a new
    // one.
    if (property != sid::playLinePoser && property != sid::playLineMeter)
        return;
    update();
    repaint();
}

void PoserDisplay::paint (juce::Graphics& g)
{
    fillBackground (g);
    const auto caption = juce::Colour (captionColour).withAlpha (0.7f);
    drawText (g, "BEAT", { 44, 16, 26, 9 }, 18, caption, juce::Justification::centred);
    drawText (g, "TICKS", { 73, 16, 31, 9 }, 18, caption, juce::Justification::centred);

    const juce::Rectangle<int> barArea { 5, 0, 34, 23 };
    // Drawn faintly first, then covered by the plain number in the same area, font and alignment,
    // so only the padding zeros stay faint. Bar 7 draws 007 with 7 over its last digit; bar 123
    // has no zeros to show.
    drawText (g, juce::String (bar).paddedLeft ('0', 3), barArea, 16, juce::Colour (shadowColour).withAlpha (0.4f),
              juce::Justification::right);
    drawText (g, juce::String (bar), barArea, 16, juce::Colour (valueColour), juce::Justification::right);
    drawText (g, juce::String (beat), { 44, 1, 26, 16 }, 0, juce::Colour (valueColour), juce::Justification::centred);
    drawText (g, juce::String (ticks), { 73, 1, 31, 16 }, 0, juce::Colour (valueColour).withAlpha (0.6f),
              juce::Justification::centred);
}
} // namespace lmv
