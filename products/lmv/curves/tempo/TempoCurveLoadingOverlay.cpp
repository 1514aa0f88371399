/*
 * Paints a bluish veil with a centred text over its whole area; an alpha of 120 out of 255 lets
 * what lies beneath show through.
 */
#include "products/lmv/curves/tempo/TempoCurveLoadingOverlay.h"

#include "ui/Fonts.h"

namespace lmv
{
TempoCurveLoadingOverlay::TempoCurveLoadingOverlay() { setInterceptsMouseClicks (true, true); }

void TempoCurveLoadingOverlay::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour ((juce::uint8) 40, (juce::uint8) 100, (juce::uint8) 180, (juce::uint8) 120));
    g.setColour (juce::Colours::white.withAlpha (0.95f));
    gfx::setFont (g, 22);
    g.drawText ("Loading tempo...", getLocalBounds(), juce::Justification::centred, true);
}
} // namespace lmv
