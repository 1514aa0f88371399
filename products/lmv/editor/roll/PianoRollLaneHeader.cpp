/*
 * Keeps at most one keyboard, bound to the current viewport and filling the whole header.
 */
#include "products/lmv/editor/roll/PianoRollLaneHeader.h"

#include "products/lmv/editor/roll/RollPort.h"

namespace lmv::roll
{
void PianoRollLaneHeader::setRollPort (IRollPort* port)
{
    keyboard.reset();
    if (port == nullptr)
        return;
    keyboard = std::make_unique<PianoRollKeyboard> (*port);
    addAndMakeVisible (*keyboard);
    // Called by hand, since a new child has no bounds until the header is next resized.
    resized();
}

void PianoRollLaneHeader::wireRollPortScrollRepaint (RollPort& port)
{
    // The callback may outlive the header, and the keyboard may be replaced, so both are looked up
    // at each call.
    port.setScrollCallback ([safe = juce::Component::SafePointer<PianoRollLaneHeader> (this)]
                            {
                                if (safe != nullptr && safe->keyboard != nullptr)
                                    safe->keyboard->repaint();
                            });
}

void PianoRollLaneHeader::resized()
{
    if (keyboard != nullptr)
        keyboard->setBounds (getLocalBounds());
}
} // namespace lmv::roll
