/*
 * Translates between the tree's texts and the enums and intervals used by the panel and the
 * request. Unknown values fall back to key mode and major, and a missing interval property means
 * that none is selected. Selected intervals are adjusted to what the host performs on both writing
 * and reading.
 */
#include "products/vrnt/VrnState.h"

namespace vrnt
{
namespace
{
// Both tables are indexed by their enum's values, so the orders must agree.
const char* const varnetModeTexts[] { "Key", "Interval" };
const char* const varnetKeyTypeTexts[] { "Major", "Minor" };
} // namespace

int VrnState::getTransposingMode() const
{
    return tree[transposingMode].toString() == varnetModeTexts[intervalMode] ? intervalMode : keyMode;
}

void VrnState::setTransposingMode (int mode)
{
    // Any mode but intervalMode is stored as "Key", so the tree receives one of the two known
    // texts.
    tree.setProperty (transposingMode, varnetModeTexts[mode == intervalMode ? intervalMode : keyMode], nullptr);
}

int VrnState::getKnobKeyType() const
{
    return tree[knobKeyType].toString() == varnetKeyTypeTexts[minorKeyType] ? minorKeyType : majorKeyType;
}

void VrnState::setKnobKeyType (int type)
{
    tree.setProperty (knobKeyType, varnetKeyTypeTexts[type == minorKeyType ? minorKeyType : majorKeyType], nullptr);
}

std::optional<Interval> VrnState::readInterval (const juce::Identifier& property) const
{
    if (! tree.hasProperty (property))
        return std::nullopt;
    return Interval::fromString (tree[property].toString());
}

std::optional<Interval> VrnState::getSelectedInterval() const
{
    const auto stored = readInterval (selectedInterval);
    // Adjusted on reading too, because the property may hold a text that was not written through
    // setSelectedInterval.
    return stored ? std::optional (asHostPerforms (*stored)) : std::nullopt;
}

std::optional<Interval> VrnState::getLastPressedInterval() const
{
    return readInterval (lastPressedInterval);
}

void VrnState::setSelectedInterval (const Interval& interval)
{
    tree.setProperty (selectedInterval, asHostPerforms (interval).toString(), nullptr);
}

Interval VrnState::asHostPerforms (Interval interval)
{
    // The signed number is kept, so a downward diminished third (-3) becomes a downward minor
    // third. A diminished fourth or fifth passes unchanged.
    if (interval.getQuality() == Interval::Dim && ! Interval::isPerfectClass (interval.getNumber()))
        return Interval (interval.getNumber(), Interval::Min);
    return interval;
}
} // namespace vrnt
