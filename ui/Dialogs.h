#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The kit's message boxes. Message thread only. */
namespace gfx
{
/** Shows an information box with one "OK" button and returns when the user has closed it.
    Titled with the application's name and version ("Message" without an application object). */
void showMessage (const juce::String& message, juce::Component* parent = nullptr);

/** Shows a "Cancel"/"Yes" question titled "Confirm" and returns at once; the action runs later,
    once, on "Yes". Closing the box counts as "Cancel". */
void confirm (const juce::String& question, std::function<void()> action, juce::Component* parent = nullptr);

/** Answers the boxes instead of a person (tests, demos): receives the title and text and returns the
    index of the chosen button (showMessage: 0 = "OK"; confirm: 0 = "Cancel", 1 = "Yes").
    An empty answerer restores the real boxes. */
using DialogAnswerer = std::function<int (const juce::String& title, const juce::String& message)>;
void setDialogAnswerer (DialogAnswerer answerer);
/** The answerer in force; empty while a person answers. */
const DialogAnswerer& getDialogAnswerer();
} // namespace gfx
