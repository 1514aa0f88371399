/*
 * Wraps the chat state tree and reads its flags, while free functions write them. getTree()
 * returns a handle to the same shared tree, so setting a property on that temporary changes the
 * state itself.
 */
#include "products/nvk/client/State.h"

#include "core/NamedIdentifier.h"

namespace nvk
{
constexpr utils::NamedIdentifier<"NVK_STATE"> stateType {};
constexpr utils::NamedIdentifier<"busy"> stateBusyKey {};
constexpr utils::NamedIdentifier<"awaitingConfirmation"> stateAwaitingKey {};

State::State() : tree (stateType) {}

State::State (juce::ValueTree wrapped) : tree (wrapped.hasType (stateType) ? wrapped : juce::ValueTree (stateType)) {}

State State::fromLoaded (juce::ValueTree loaded)
{
    // A tree of the right type is wrapped, not copied, so the two resets below also change the
    // tree the caller passed in.
    State state (loaded);
    setBusy (state, false);
    setAwaitingConfirmation (state, false);
    return state;
}

bool State::isBusy() const
{
    return tree.getProperty (stateBusyKey, false);
}

bool State::isAwaitingConfirmation() const
{
    return tree.getProperty (stateAwaitingKey, false);
}

juce::ValueTree State::getMessages()
{
    return tree.getOrCreateChildWithName ("MESSAGES", nullptr);
}

void setBusy (State& state, bool busy)
{
    state.getTree().setProperty (stateBusyKey, busy, nullptr);
}

void setAwaitingConfirmation (State& state, bool awaiting)
{
    state.getTree().setProperty (stateAwaitingKey, awaiting, nullptr);
}
} // namespace nvk

#include "core/NamedIdentifier.h"
