#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** Reports a mouse press anywhere on the desktop outside one showing component.
    It listens to the desktop exactly while it watches a component. */
class ClickOutsideWatcher : public juce::MouseListener
{
public:
    std::function<void()> onClickOutside;

    ClickOutsideWatcher();
    ~ClickOutsideWatcher() override;

    /** Starts watching the component (null stops watching). */
    void watch (juce::Component* component);

    void mouseDown (const juce::MouseEvent&) override;

    /** True when the press lies inside the component's screen bounds (to the nearest pixel). */
    static bool isPressInside (const juce::MouseEvent& e, const juce::Component& component);

private:
    // A safe pointer: the watched component may be deleted before the watcher.
    juce::Component::SafePointer<juce::Component> watched;
    bool listening = false;

    void stopListening();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ClickOutsideWatcher)
};
