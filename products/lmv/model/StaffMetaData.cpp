#include "products/lmv/model/StaffMetaData.h"

namespace lmv
{
namespace
{
const juce::Identifier trackStyleOverrides { "TRACK_STYLE_OVERRIDES" };
}

StaffMetaData::StaffMetaData (juce::ValueTree metaData) : tree (std::move (metaData)) {}

juce::ValueTree StaffMetaData::getTrackStyleOverrides()
{
    return tree.getOrCreateChildWithName (trackStyleOverrides, nullptr);
}

std::optional<juce::ValueTree> StaffMetaData::findTrackStyleOverrides() const
{
    auto child = tree.getChildWithName (trackStyleOverrides);
    return child.isValid() ? std::optional<juce::ValueTree> (child) : std::nullopt;
}

void StaffMetaData::removeTrackStyleOverrides()
{
    if (auto child = findTrackStyleOverrides())
        tree.removeChild (*child, nullptr);
}
} // namespace lmv
