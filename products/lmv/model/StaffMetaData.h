#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <optional>

namespace lmv
{
/** A staff's editor settings (STAFF_META_DATA), here the user's track-style overrides. */
class StaffMetaData
{
public:
    explicit StaffMetaData (juce::ValueTree metaData);

    juce::ValueTree getTree() const { return tree; }

    /** TRACK_STYLE_OVERRIDES, created when missing. */
    juce::ValueTree getTrackStyleOverrides();
    std::optional<juce::ValueTree> findTrackStyleOverrides() const;
    void removeTrackStyleOverrides();

private:
    juce::ValueTree tree;
};
} // namespace lmv
