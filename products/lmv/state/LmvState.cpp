#include "products/lmv/state/LmvState.h"

#include "products/lmv/state/StateIds.h"

namespace lmv
{
LmvState::LmvState (juce::ValueTree lmvState) : tree (std::move (lmvState)) {}

bool LmvState::isWelcomeWizardFinished() const
{
    return tree[stateids::welcomeWizardFinished];
}

LmvTempoState LmvState::getTempoState()
{
    return LmvTempoState (tree.getOrCreateChildWithName (stateids::tempoState, nullptr));
}

juce::ValueTree LmvState::getArrangementState()
{
    return tree.getOrCreateChildWithName (stateids::arrangementState, nullptr);
}
} // namespace lmv
