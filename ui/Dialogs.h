#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The kit's message boxes. Message thread only. */
namespace gfx
{
/** Shows an information box and returns when the user has closed it. */
void showMessage (const juce::String& message, juce::Component* parent = nullptr);

/** Shows a "Cancel"/"Yes" question and returns at once; the action runs later, once, on "Yes". */
void confirm (const juce::String& question, std::function<void()> action, juce::Component* parent = nullptr);
} // namespace gfx
