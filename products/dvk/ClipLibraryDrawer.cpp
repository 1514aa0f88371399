/*
 * Wraps the library widget in a painted drawer, insetting it by 5 pixels on each side so that the
 * background stays visible around the slots.
 */
#include "products/dvk/ClipLibraryDrawer.h"

#include "products/dvk/DvkColours.h"

namespace dvk
{
ClipLibraryDrawer::ClipLibraryDrawer (State state, const ClipLoadCallback& onLoad) : library (std::move (state), onLoad)
{
    addAndMakeVisible (library);
}

void ClipLibraryDrawer::paint (juce::Graphics& g)
{
    paintDrawerBackground (g, *this);
}

void ClipLibraryDrawer::resized()
{
    library.setBounds (getLocalBounds().reduced (5));
}
} // namespace dvk
