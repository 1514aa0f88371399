#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace gfx
{
/** Marks a window as a question that waits for the user's answer: it is kept above the panels,
    which are always on top too, until it closes. The kit's message boxes count as questions. */
void markAsQuestion (juce::Component& window);
bool isQuestion (const juce::Component& window);

/** Brings every open question back above the other windows; whatever brings a panel to the front
    calls it, so a panel opened later never hides a question. */
void raiseQuestions();
} // namespace gfx
