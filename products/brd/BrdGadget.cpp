#include "products/brd/BrdGadget.h"

#include "ui/GadgetState.h"

namespace brd
{
BrdGadget::BrdGadget (IBrindle& product, juce::ValueTree stateTree)
    : state (std::move (stateTree)), head (*this, state), body (*this, product)
{
    setHead (&head);
    // The frame makes the body a drag handle too, so the panel moves by its body.
    setBody (&body);
    setSize (getTotalWidth(), getTotalHeight());
}

void BrdGadget::moved()
{
    Gadget::moved();
    state.setProperty (GadgetState::x, getX(), nullptr);
    state.setProperty (GadgetState::y, getY(), nullptr);
}
} // namespace brd
