#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** The small pictures of the key editor's frame and transport bar, drawn for the kit. */
namespace lmv::icons
{
/** A clock face in 0xff63daea, 14.1 x 13.4 units. */
std::unique_ptr<juce::Drawable> createClock();
/** One note in 0xfff9b233, 20 x 20 units. */
std::unique_ptr<juce::Drawable> createNote();
/** A dark arrow turning left (undo) or right (redo), 20 x 20 units. */
std::unique_ptr<juce::Drawable> createUndo();
std::unique_ptr<juce::Drawable> createRedo();

/** The maximise box, 12 x 12; its hover variant, 14 x 14; the restore pair of boxes, 21 x 21. */
juce::Image getMaximize();
juce::Image getMaximizeHover();
juce::Image getRestore();
} // namespace lmv::icons
