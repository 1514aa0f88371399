#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace gui
{
/** Weak references to listeners in the order they were added; the list behind every message
    sender. A listener may be destroyed at any time without unregistering: it is skipped. */
template <typename Listener>
class WeakListenerList
{
public:
    /** Appends the listener (duplicates included). Entries of destroyed listeners are dropped
        first, so the list does not grow for ever; the live ones keep their order. */
    void add (Listener* listener)
    {
        // Never purge under a walk: it would shift the entries still to be called.
        if (walks == 0)
            std::erase_if (entries, [] (const juce::WeakReference<Listener>& e) { return e.get() == nullptr; });
        entries.emplace_back (listener);
    }

    /** Calls the function for every live listener, in order. Listeners added during the walk
        are not called for this walk. */
    template <typename Function>
    void forEach (Function&& call) const
    {
        const auto count = entries.size();
        ++walks;
        for (size_t i = 0; i < count; ++i)
        {
            const auto ref = entries[i]; // holds the record while the handler runs
            if (auto* listener = ref.get())
                call (*listener);
        }
        --walks;
    }

private:
    std::vector<juce::WeakReference<Listener>> entries;
    mutable int walks = 0;
};
} // namespace gui
