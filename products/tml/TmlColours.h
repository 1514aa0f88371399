#pragma once

#include <juce_graphics/juce_graphics.h>

/** The flute tool's colours, shared by all its widgets. */
namespace tml::colours
{
inline const juce::Colour panel { 0xffd85521 }, shade { 0xffbc4211 }, frame { 0xffefd09a };
inline const juce::Colour light { 0xfff2d3a5 }, dark { 0xff432614 }, optionOn { 0xffe2852c };
} // namespace tml::colours
