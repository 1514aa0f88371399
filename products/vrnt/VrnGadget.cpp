/*
 * Hosts the body in the fixed frame and records the panel's screen position in the state tree
 * whenever it moves.
 */
#include "products/vrnt/VrnGadget.h"

#include "ui/GadgetState.h"

namespace vrnt
{
VrnGadget::VrnGadget (IVarnet& product, juce::ValueTree stateTree)
    : state (stateTree), body (*this, product, stateTree)
{
    setBody (&body);
    setSize (getTotalWidth(), getTotalHeight());
}

VrnGadget::~VrnGadget()
{
    // The body is a member and is destroyed before the base class, so the frame must let go of it
    // first.
    setBody (nullptr);
}

void VrnGadget::moved()
{
    Gadget::moved();
    const auto at = getScreenPosition();
    state.setProperty (GadgetState::x, at.x, nullptr);
    state.setProperty (GadgetState::y, at.y, nullptr);
}
} // namespace vrnt
