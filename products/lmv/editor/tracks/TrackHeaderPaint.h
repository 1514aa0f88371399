#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace lmv
{
/** The header background tinted with the track colour and a 5-pixel strip of it on the left. */
void paintTrackBand (juce::Graphics& g, juce::Rectangle<int> area, juce::Colour trackColour);
/** The track's name in white, top-left from (10, 4) inside the area. */
void paintTrackName (juce::Graphics& g, juce::Rectangle<int> area, const juce::String& name);
} // namespace lmv
