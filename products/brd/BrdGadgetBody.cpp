#include "products/brd/BrdGadgetBody.h"

#include <OvResources.h>

namespace brd
{
BrdGadgetBody::BrdGadgetBody (IGadget& frame, IBrindle& product)
    : GadgetBody (frame), title (juce::ImageCache::getFromMemory (OvResources::brindletitle_png, OvResources::brindletitle_pngSize))
{
    mainButton.setGradient (frame.getGradient());
    mainButton.onPress = [&product] { product.fetchAndWrite(); };
    addAndMakeVisible (mainButton);
}

void BrdGadgetBody::resized()
{
    // The button's picture sits at its top left; the body clips the rest.
    mainButton.setBounds (40, 58, 200, 206);
}

void BrdGadgetBody::paintOverlay (juce::Graphics& g)
{
    g.setColour (juce::Colours::black);
    g.drawImageAt (title, 13, 19);
}
} // namespace brd
