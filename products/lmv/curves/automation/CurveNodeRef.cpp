/*
 * Copies a curve node's position and value into a plain record, and writes such records and the
 * common request head as text.
 */
#include "products/lmv/curves/automation/CurveNodeRef.h"

#include "products/lmv/state/ScoreIds.h"
#include "ui/MidiNames.h"

namespace lmv::actions
{
CurveNodeRef CurveNodeRef::of (const Node& node)
{
    const auto p = node.getPoser();
    return { false, p.barId, p.pos, (int) node.getTree().getProperty (sid::val, 0) };
}

juce::String CurveNodeRef::toString() const
{
    if (null)
        return {};
    return juce::String (barId) + "," + juce::String (pos) + "," + juce::String (val);
}

juce::String curveRequestHead (int controller, int staffId)
{
    // The narrowing to a signed byte turns controller 254 into -2 before the name lookup.
    return ui::controllerCodeToString ((std::int8_t) controller) + ";" + juce::String (staffId) + ";";
}
} // namespace lmv::actions
