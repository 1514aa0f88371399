#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

/** The kit's message boxes. Message thread only. */
namespace gfx
{
/** Shows an information box with one "OK" button and returns when the user has closed it.
    Titled with the application's name and version ("Message" without an application object). */
void showMessage (const juce::String& message, juce::Component* parent = nullptr);

/** As showMessage, titled by the product that speaks (its name as the user sees it), so the box
    says which of the kit's tools it comes from. */
void showMessageFrom (const juce::String& speaker, const juce::String& message, juce::Component* parent = nullptr);

/** As showMessageFrom, but returns at once with the box, for a message that stops being true (a
    wait that ends): destroying the box closes it before the user does; "OK" hides it. Null when an
    answerer answers in the user's stead. */
std::unique_ptr<juce::Component> openMessageFrom (const juce::String& speaker, const juce::String& message,
                                                  juce::Component* parent = nullptr);

/** Shows a "Cancel"/"Yes" question titled "Confirm" and returns at once; the action runs later,
    once, on "Yes". Closing the box counts as "Cancel". */
void confirm (const juce::String& question, std::function<void()> action, juce::Component* parent = nullptr);

/** Shows a warning box with one "OK" button and returns when the user has closed it. */
void showWarning (const juce::String& title, const juce::String& message);

enum class Answer { cancel = 0, yes = 1, no = 2 };

/** Asks a "Yes"/"No"/"Cancel" question and returns the answer once given; closing the box is "Cancel". */
Answer askYesNoCancel (const juce::String& title, const juce::String& question, juce::Component* parent = nullptr);

/** Answers the boxes instead of a person (tests, demos): receives the title and text and returns the
    code of the chosen button: 0 = "OK" or "Cancel", 1 = "Yes", 2 = "No".
    An empty answerer restores the real boxes. */
using DialogAnswerer = std::function<int (const juce::String& title, const juce::String& message)>;
void setDialogAnswerer (DialogAnswerer answerer);
/** The answerer in force; empty while a person answers. */
const DialogAnswerer& getDialogAnswerer();
} // namespace gfx
