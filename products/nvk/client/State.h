#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace nvk
{
/** The assistant's chat state, the "NVK_STATE" tree: busy and confirmation flags, the window's
    place, the conversation as shown and the last account snapshot. A value wrapper: every copy
    shares the one tree. Message thread only. */
class State
{
public:
    State();
    /** Wraps a tree; anything but an "NVK_STATE" tree is replaced by a new empty one. */
    explicit State (juce::ValueTree tree);

    /** The state as loaded from a file: a tree of another type (or none) gives an empty state,
        and the busy and confirmation flags always start false. */
    static State fromLoaded (juce::ValueTree loaded);

    bool isBusy() const;
    bool isAwaitingConfirmation() const;

    /** The "MESSAGES" child, created when missing. */
    juce::ValueTree getMessages();

    juce::ValueTree getTree() const { return tree; }

private:
    juce::ValueTree tree;
};

void setBusy (State& state, bool busy);
void setAwaitingConfirmation (State& state, bool awaiting);
} // namespace nvk
