#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** The vector images of the tempo header's controls. */
namespace lmv::tempoicons
{
/** The rounding lever (45 x 75) thrown to the top (1), middle (2) or bottom (3). */
std::unique_ptr<juce::Drawable> lever (int position);
/** Chomp: a bite out of a bar (20 x 20). */
std::unique_ptr<juce::Drawable> chomp();
/** A filled square with a line up its left side and along its top (20 x 20). */
std::unique_ptr<juce::Drawable> step();
/** A filled right triangle under a diagonal line (20 x 20). */
std::unique_ptr<juce::Drawable> ramp();
} // namespace lmv::tempoicons
