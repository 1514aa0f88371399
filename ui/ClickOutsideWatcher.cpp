/*
 * Listens to mouse presses across the desktop while a component is watched, and calls
 * onClickOutside for those that miss its screen bounds. A deleted or hidden component makes
 * presses count for nothing.
 */
#include "ClickOutsideWatcher.h"

ClickOutsideWatcher::ClickOutsideWatcher() = default;

ClickOutsideWatcher::~ClickOutsideWatcher()
{
    stopListening();
}

void ClickOutsideWatcher::watch (juce::Component* component)
{
    // Leaving the desktop first means the watcher is never registered twice when it changes from
    // one component to another.
    stopListening();
    watched = component;
    if (component != nullptr)
    {
        juce::Desktop::getInstance().addGlobalMouseListener (this);
        listening = true;
    }
}

void ClickOutsideWatcher::stopListening()
{
    if (listening)
        juce::Desktop::getInstance().removeGlobalMouseListener (this);
    listening = false;
}

void ClickOutsideWatcher::mouseDown (const juce::MouseEvent& e)
{
    auto* component = watched.getComponent();
    if (component == nullptr || ! component->isShowing())
        return;

    if (isPressInside (e, *component))
        return;

    if (onClickOutside)
        onClickOutside();
}

bool ClickOutsideWatcher::isPressInside (const juce::MouseEvent& e, const juce::Component& component)
{
    // The event's position is relative to whichever component was pressed, so both sides are
    // compared in screen coordinates.
    const auto screenPoint = e.eventComponent->localPointToGlobal (e.position).roundToInt();
    return component.getScreenBounds().contains (screenPoint);
}
