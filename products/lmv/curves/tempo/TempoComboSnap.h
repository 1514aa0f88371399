#pragma once

#include "products/lmv/state/LmvTempoState.h"
#include "ui/Combo.h"

namespace lmv
{
/** The tempo header's snap selector: the tempo tool's grid ("off", a whole note down to 1/32). */
class TempoComboSnap : public ui::Combo, private juce::ValueTree::Listener
{
public:
    explicit TempoComboSnap (LmvTempoState& tempoState);
    ~TempoComboSnap() override;

private:
    void valueTreePropertyChanged (juce::ValueTree& node, const juce::Identifier& property) override;

    LmvTempoState tempoState;
    TempoSnap snap;
    // Listeners belong to one ValueTree object, so the combo keeps the one it listens to.
    juce::ValueTree snappingTree;
};
} // namespace lmv
