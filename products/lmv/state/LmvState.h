#pragma once

#include "products/lmv/state/LmvTempoState.h"

namespace lmv
{
/** The main product's own view state (LMV_STATE), saved as "lmv-state.xml". Copies share the tree. */
class LmvState
{
public:
    explicit LmvState (juce::ValueTree lmvState);

    juce::ValueTree getTree() const { return tree; }

    /** True once the welcome wizard has been completed (absent reads false). */
    bool isWelcomeWizardFinished() const;

    /** TEMPO_STATE, created when missing, with its defaults filled. */
    LmvTempoState getTempoState();
    /** ARRANGEMENT_STATE, created when missing. */
    juce::ValueTree getArrangementState();

private:
    juce::ValueTree tree;
};
} // namespace lmv
