/*
 * Gives access to the track-style overrides kept as a child of a staff's settings tree. The getter
 * creates the child when it is missing, the finder leaves the tree alone, and removal does nothing
 * when there is no child.
 */
#include "products/lmv/model/StaffMetaData.h"

#include "products/lmv/state/ScoreIds.h"

namespace lmv
{
StaffMetaData::StaffMetaData (juce::ValueTree metaData) : tree (std::move (metaData)) {}

juce::ValueTree StaffMetaData::getTrackStyleOverrides()
{
    return tree.getOrCreateChildWithName (sid::TRACK_STYLE_OVERRIDES, nullptr);
}

std::optional<juce::ValueTree> StaffMetaData::findTrackStyleOverrides() const
{
    auto child = tree.getChildWithName (sid::TRACK_STYLE_OVERRIDES);
    return child.isValid() ? std::optional<juce::ValueTree> (child) : std::nullopt;
}

void StaffMetaData::removeTrackStyleOverrides()
{
    if (auto child = findTrackStyleOverrides())
        tree.removeChild (*child, nullptr);
}
} // namespace lmv
