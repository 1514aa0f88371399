#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace dvk
{
constexpr juce::uint32 drawerColour = 0xff413659, drawerTextColour = 0xffdcd0f5, panelButtonColour = 0xff7c60bd;

/** A drawer's background: its colour over the whole drawer less a pixel. */
inline void paintDrawerBackground (juce::Graphics& g, const juce::Component& drawer)
{
    g.setColour (juce::Colour (drawerColour));
    g.fillRect (drawer.getLocalBounds().reduced (1));
}
} // namespace dvk
