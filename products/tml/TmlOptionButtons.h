#pragma once

#include "ui/GadgetButton.h"

namespace tml
{
/** Makes two latching buttons a pair: the left one with its left corners rounded, the right one
    with its right corners rounded, each with its text and on-colour. */
void makeOptionPair (GadgetButton& left, GadgetButton& right, const juce::String& leftText, const juce::String& rightText,
                     juce::Colour leftOn, juce::Colour rightOn);
} // namespace tml
