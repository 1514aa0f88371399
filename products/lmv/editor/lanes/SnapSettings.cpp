/*
 * Rounds ticks and lengths to the quantize step stored in the settings node. Both snap methods
 * take the step from stepTicks and return their input unchanged when it is not positive or Ctrl is
 * held. The Ctrl source is one static function shared by all instances.
 */
#include "products/lmv/editor/lanes/SnapSettings.h"

#include "products/lmv/state/QuantizeValue.h"
#include "products/lmv/state/ScoreIds.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace lmv
{
namespace
{
std::function<bool()>& ctrlHeldSource()
{
    static std::function<bool()> source;
    return source;
}
} // namespace

int SnapSettings::stepTicks() const
{
    if (tree.hasProperty (sid::enabled) && ! (bool) tree[sid::enabled])
        return 0;
    return QuantizeValue::fromString (tree[sid::quantizeValue].toString()).toTicks();
}

int SnapSettings::snapDown (int tick) const
{
    const int step = stepTicks();
    if (step <= 0 || isCtrlHeld())
        return tick;
    return tick - tick % step;
}

int SnapSettings::snapLength (int ticks) const
{
    const int step = stepTicks();
    if (step <= 0 || isCtrlHeld())
        return ticks;
    // With a step of 120, 250 becomes 240, while 50 would become 0 and is raised to 120; negative
    // lengths also end up as one step.
    const int snapped = ticks - ticks % step;
    return snapped > 0 ? snapped : step;
}

void SnapSettings::setEnabled (bool enabled) { tree.setProperty (sid::enabled, enabled, nullptr); }

void SnapSettings::setCtrlHeldSource (std::function<bool()> source) { ctrlHeldSource() = std::move (source); }

bool SnapSettings::isCtrlHeld()
{
    if (const auto& source = ctrlHeldSource())
        return source();
    return juce::ModifierKeys::getCurrentModifiersRealtime().isCtrlDown();
}
} // namespace lmv
