/*
 * Translates between a combo box id and the two snap properties of a ValueTree, which holds all
 * the state.
 */
#include "products/lmv/state/TempoSnap.h"

#include "products/lmv/state/ScoreIds.h"

namespace lmv
{
namespace
{
const juce::String offId { "off" };
}

TempoSnap::TempoSnap (juce::ValueTree snapping) : tree (std::move (snapping)) {}

bool TempoSnap::isEnabled() const
{
    return tree[sid::enabled];
}

int TempoSnap::getTicks() const
{
    return tree[sid::ticks];
}

void TempoSnap::setFromComboId (const juce::String& comboId)
{
    const bool off = comboId == offId;
    // "64" gives enabled true and ticks 64, "off" gives false and 0. A listener called for enabled
    // still sees the previous ticks.
    tree.setProperty (sid::enabled, ! off, nullptr);
    tree.setProperty (sid::ticks, off ? 0 : comboId.getIntValue(), nullptr);
}

juce::String TempoSnap::getComboId() const
{
    const int t = getTicks();
    return t == 0 ? offId : juce::String (t);
}
} // namespace lmv
