#pragma once

#include <juce_graphics/juce_graphics.h>

/** The small pictures of the gadget panels, drawn once and shared through juce::ImageCache. */
namespace gfx
{
/** A white diagonal cross on transparency, 12 x 13 pixels. */
juce::Image getCloseIcon();
/** The main button's plate: a white disc about 117 px across with a soft shadow, 146 x 148. */
juce::Image getMainButtonBack();
/** The main button's face: a white disc about 72 px across with its own shadow, 139 x 142, placed so
    that, centred over the plate as the button draws it, it sits in the middle of the plate. */
juce::Image getMainButtonFront();
} // namespace gfx
