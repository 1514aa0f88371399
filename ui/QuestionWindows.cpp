#include "ui/QuestionWindows.h"

#include "platform/WindowStacking.h"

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
    // The framework's bring-to-front asks a window manager to activate the window, which raises
    // it there; without a manager it moves nothing, so the window system is asked to raise it too.
    std::vector<void*> handles;
    for (auto& question : questions)
        if (question != nullptr)
        {
            question->setAlwaysOnTop (true);
            question->toFront (true);
            if (auto* peer = question->getPeer())
                handles.push_back (peer->getNativeHandle());
        }
    platform::raiseWindows (handles);
}
} // namespace gfx
