/*
 * Posts the call to the message thread, then polls until no mouse source is dragging and runs it.
 */
#include "ui/MouseRelease.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace gfx
{
namespace
{
constexpr int releasePollMs = 15;

void runOnceReleased (std::function<void()> call)
{
    if (juce::Desktop::getInstance().getNumDraggingMouseSources() > 0)
        juce::Timer::callAfterDelay (releasePollMs, [call = std::move (call)] () mutable { runOnceReleased (std::move (call)); });
    else if (call)
        call();
}
} // namespace

void callAfterMouseRelease (std::function<void()> call)
{
    // Posted even with no button held, so the call never runs inside the event that asked for it.
    juce::MessageManager::callAsync ([call = std::move (call)] () mutable { runOnceReleased (std::move (call)); });
}
} // namespace gfx
