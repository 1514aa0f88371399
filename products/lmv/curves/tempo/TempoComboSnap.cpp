/*
 * Ties the combo to the snap state in both directions: a pick goes out through onChange, and a
 * change of ticks in the snapping tree comes back as the selected entry.
 */
#include "products/lmv/curves/tempo/TempoComboSnap.h"

#include "products/lmv/state/ScoreIds.h"

namespace lmv
{
TempoComboSnap::TempoComboSnap (LmvTempoState& state) : tempoState (state), snap (tempoState.getSnapping()), snappingTree (snap.getTree())
{
    // The ids halve from 1024 for a whole note to 32 for 1/32. The selection is set from
    // getComboId, so these have to be the ids it answers with.
    for (const auto& [id, label] : { std::pair { "off", "Off" }, { "1024", "1" }, { "512", "1/2" }, { "256", "1/4" },
                                     { "128", "1/8" }, { "64", "1/16" }, { "32", "1/32" } })
        addItem (id, label);
    setSelectedId (snap.getComboId());
    setReferenceId ("off");
    setBackgroundColour (juce::Colour (0xfff49f16));
    setReferenceBackgroundColour (juce::Colour (0xfff9b233));
    setOutlineColour (juce::Colour (0xff432918));
    setTextColour (juce::Colour (0xff432918));
    onChange = [this] (const juce::String& id) { snap.setFromComboId (id); };
    snappingTree.addListener (this);
}

TempoComboSnap::~TempoComboSnap() { snappingTree.removeListener (this); }

void TempoComboSnap::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    if (property != sid::ticks)
        return;
    setSelectedId (snap.getComboId());
    repaint();
}
} // namespace lmv
