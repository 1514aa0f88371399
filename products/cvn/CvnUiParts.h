#pragma once

#include "ui/GadgetButton.h"

/** Pictures and control bindings shared by the harp tool's panel and drawer. */
namespace cvn
{
juce::Image bannerImage();
juce::Image sharpGlyphImage();
juce::Image flatGlyphImage();
juce::Image knobImage();
juce::Image lineStyleImage (int lineType);

/** Makes the button show a boolean property (the default when absent) and write its inverse on a press. */
void bindFlag (GadgetButton& button, juce::ValueTree tree, const juce::Identifier& property, bool fallback);
} // namespace cvn
