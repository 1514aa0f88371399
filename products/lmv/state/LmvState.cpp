/*
 * Gives access to the main view state tree; the tempo and arrangement getters create a missing
 * child, so calling them can change the tree.
 */
#include "products/lmv/state/LmvState.h"

#include "products/lmv/state/ScoreIds.h"

namespace lmv
{
LmvState::LmvState (juce::ValueTree lmvState) : tree (std::move (lmvState)) {}

bool LmvState::isWelcomeWizardFinished() const
{
    return tree[sid::welcomeWizardFinished];
}

LmvTempoState LmvState::getTempoState()
{
    return LmvTempoState (tree.getOrCreateChildWithName (sid::TEMPO_STATE, nullptr));
}

juce::ValueTree LmvState::getArrangementState()
{
    return tree.getOrCreateChildWithName (sid::ARRANGEMENT_STATE, nullptr);
}
} // namespace lmv
