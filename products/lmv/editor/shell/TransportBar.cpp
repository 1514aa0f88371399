/*
 * Builds four widgets on one transport and lays them out from left to right at their fixed widths.
 */
#include "products/lmv/editor/shell/TransportBar.h"

#include "products/lmv/model/ILumivar.h"

namespace lmv
{
TransportBar::TransportBar (Transport& transport, ILumivar& product)
    : timeDisplay (transport), poserDisplay (transport), playButton (transport, product),
      tempoDisplay (std::make_unique<TempoDisplay> (transport, *product.getScore()))
{
    addAndMakeVisible (timeDisplay);
    addAndMakeVisible (poserDisplay);
    addAndMakeVisible (playButton);
    addAndMakeVisible (*tempoDisplay);
}

void TransportBar::resized()
{
    const auto a = getHeight() - 4;
    playButton.setBounds (0, 2, PlayButton::preferredWidth, a);
    // Each part starts 2 px after the one before: 0, 42, 154 and 266, ending at 326, the preferred
    // width.
    poserDisplay.setBounds (playButton.getRight() + 2, 2, PoserDisplay::preferredWidth, a);
    timeDisplay.setBounds (poserDisplay.getRight() + 2, 2, TimeDisplay::preferredWidth, a);
    tempoDisplay->setBounds (timeDisplay.getRight() + 2, 2, TempoDisplay::preferredWidth, a);
}
} // namespace lmv
