/*
 * Stacks the staff view above the chip toolbar, in fixed rows that together need a height of 230.
 */
#include "products/hvr/SignatureBuilder.h"

namespace hvr
{
SignatureBuilder::SignatureBuilder (juce::ValueTree layout) : view (std::move (layout))
{
    addAndMakeVisible (view);
    addAndMakeVisible (toolbar);
}

void SignatureBuilder::resized()
{
    view.setBounds (0, 0, getWidth(), 140);
    toolbar.setBounds (0, 150, getWidth(), 80);
}
} // namespace hvr
