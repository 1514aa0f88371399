/*
 * Draws a triangle on a coloured plate and sends a play or stop request on mouse down. A click
 * does not touch the playing field; that follows when playStatus changes in the transport tree,
 * which the base class listens to.
 */
#include "products/lmv/editor/shell/PlayButton.h"

#include "products/lmv/actions/LmvActions.h"
#include "products/lmv/model/ILumivar.h"
#include "products/lmv/state/ScoreIds.h"
#include "products/lmv/transport/Transport.h"
#include "ui/Painters.h"

namespace lmv
{
PlayButton::PlayButton (Transport& transportToShow, ILumivar& product) : TransportWidget (transportToShow), lumivar (product) {}

void PlayButton::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    if (property != sid::playStatus)
        return;
    playing = transport.isPlaying() ? 1 : 0;
    repaint();
}

void PlayButton::mouseDown (const juce::MouseEvent&)
{
    // Asks the transport, not the cached field, which knows nothing before the first playStatus
    // change.
    lumivar.sendTransportAction (transport.isPlaying() ? actions::Transport::stop : actions::Transport::play);
}

void PlayButton::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    g.setColour (juce::Colour (playing != 0 ? 0xff009640 : 0xff7ec4e0));
    gfx::fillRoundedRect (g, { 0.0f, 0.0f, w, h }, 6.0f, true, false, true, false);
    g.setColour (juce::Colour (0x80ffffff));
    g.fillRect (6.0f, 2.0f, w - 8.0f, 1.0f);

    const auto shift = playing != 0 ? 1.0f : 0.0f;
    // In a stopped 40 x 26 button c is 17 and d is 5.5, so the triangle spans x 17 to 30 and y 5.5
    // to 20.5; playing moves it 1 px right and down.
    const auto c = w - 23.0f + shift, d = (h - 15.0f) * 0.5f + shift;
    juce::Path triangle;
    triangle.addTriangle (c, d, c + 13.0f, d + 7.5f, c, d + 15.0f);
    g.setColour (juce::Colour (0xff000000));
    g.fillPath (triangle);
}
} // namespace lmv
