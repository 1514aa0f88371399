#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace gfx
{
/** The one way the kit opens a question, a window that waits for the user's answer: the kit's
    message boxes and every dialog of the products. The window, placed but not yet on the desktop,
    goes there always on top and marked for the window system as a dialog of the whole kit (above
    every window of the kit, whenever a window manager started; no minimise or maximise). It opens
    at once when no other question is shown, else once those before it have closed, so no question
    ever opens over another; only one that follows up a shown question (its asker lies inside it)
    opens over it at once. Opening runs present, which by default shows the window and makes it
    modal: while a question is shown no other window of the kit takes a click, and a click there
    brings the questions forward. A present of the caller's own must show it modal too. */
void openQuestion (juce::Component& window, juce::Component* asker = nullptr, std::function<void()> present = {});

/** Paints the title bar a question draws itself (openQuestion drops the native one), for a
    question whose own paint covers the whole window; nothing while the window system draws it. */
void paintQuestionTitleBar (juce::DocumentWindow& window, juce::Graphics& g);

/** Marks a window as a question without opening it: it is kept above the panels, which are always
    on top too, until it closes. openQuestion marks the windows it opens. */
void markAsQuestion (juce::Component& window);
bool isQuestion (const juce::Component& window);
/** A question is shown now. */
bool isQuestionShown();

/** Brings every open question back above the other windows; whatever brings a panel to the front
    calls it, so a panel opened later never hides a question. */
void raiseQuestions();
} // namespace gfx
