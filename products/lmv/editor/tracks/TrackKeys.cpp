/*
 * Gathers the value tree of each of the score's tracks into a vector, keeping their order.
 */
#include "products/lmv/editor/tracks/TrackKeys.h"

#include "products/lmv/state/ScoreIds.h"

namespace lmv
{
std::vector<juce::ValueTree> collectTracks (const Score& score)
{
    std::vector<juce::ValueTree> tracks;
    for (const auto& track : score.getTracks())
        tracks.push_back (track.getTree());
    return tracks;
}
} // namespace lmv
