#include "products/lmv/editor/tracks/TrackKeys.h"

#include "products/lmv/state/ScoreIds.h"

namespace lmv
{
std::vector<juce::ValueTree> collectTracks (const Score& score)
{
    std::vector<juce::ValueTree> tracks;
    if (const auto list = score.findTrackList())
        for (const auto& child : *list)
            if (child.hasType (sid::TRACK))
                tracks.push_back (child);
    return tracks;
}
} // namespace lmv
