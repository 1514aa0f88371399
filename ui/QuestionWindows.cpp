#include "ui/QuestionWindows.h"

namespace gfx
{
namespace
{
const juce::Identifier questionFlag { "ovQuestion" };
} // namespace

void markAsQuestion (juce::Component& window)
{
    window.getProperties().set (questionFlag, true);
}

bool isQuestion (const juce::Component& window)
{
    return window.getProperties()[questionFlag] || dynamic_cast<const juce::AlertWindow*> (&window) != nullptr;
}

void raiseQuestions()
{
    JUCE_ASSERT_MESSAGE_THREAD
    // Bringing one to the front reorders the desktop's list: collect them first.
    juce::Array<juce::Component::SafePointer<juce::Component>> questions;
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* window = desktop.getComponent (i); window != nullptr && window->isVisible() && isQuestion (*window))
            questions.add (window);
    for (auto& question : questions)
        if (question != nullptr)
        {
            question->setAlwaysOnTop (true);
            question->toFront (true);
        }
}
} // namespace gfx
