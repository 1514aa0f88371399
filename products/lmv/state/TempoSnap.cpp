#include "products/lmv/state/TempoSnap.h"

#include "products/lmv/state/StateIds.h"

namespace lmv
{
namespace
{
const juce::String offId { "off" };
}

TempoSnap::TempoSnap (juce::ValueTree snapping) : tree (std::move (snapping)) {}

bool TempoSnap::isEnabled() const
{
    return tree[stateids::enabled];
}

int TempoSnap::getTicks() const
{
    return tree[stateids::ticks];
}

void TempoSnap::setFromComboId (const juce::String& comboId)
{
    const bool off = comboId == offId;
    tree.setProperty (stateids::enabled, ! off, nullptr);
    tree.setProperty (stateids::ticks, off ? 0 : comboId.getIntValue(), nullptr);
}

juce::String TempoSnap::getComboId() const
{
    const int t = getTicks();
    return t == 0 ? offId : juce::String (t);
}
} // namespace lmv
