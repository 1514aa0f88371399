/*
 * Ties the listener's registration to the widget's lifetime and paints the two-tone backdrop for
 * the displays that ask for it.
 */
#include "products/lmv/editor/shell/TransportWidget.h"

#include "products/lmv/transport/Transport.h"

namespace lmv
{
TransportWidget::TransportWidget (Transport& transportToShow) : transport (transportToShow), transportTree (transportToShow.getTree())
{
    transportTree.addListener (this);
}

TransportWidget::~TransportWidget() { transportTree.removeListener (this); }

void TransportWidget::fillBackground (juce::Graphics& g) const
{
    g.fillAll (juce::Colour (backgroundColour));
    g.setColour (juce::Colour (upperHalfColour));
    // An odd height leaves the extra pixel to the darker half: of 23 px, 11 are light.
    g.fillRect (0, 0, getWidth(), juce::jmax (0, getHeight() / 2));
}
} // namespace lmv
