#pragma once

#include "products/lmv/model/Score.h"

#include <memory>
#include <vector>

namespace lmv
{
/** The TRACK children of the score's track list, in order; none without a track list. */
std::vector<juce::ValueTree> collectTracks (const Score& score);

/** Takes the row made for the track with that key out of rows, or gives null; rows keep their order. */
template <typename Row, typename KeyOf>
std::unique_ptr<Row> takeRowWithKey (std::vector<std::unique_ptr<Row>>& rows, const juce::String& key, KeyOf keyOf)
{
    for (auto it = rows.begin(); it != rows.end(); ++it)
        if (keyOf (**it) == key)
        {
            auto row = std::move (*it);
            rows.erase (it);
            return row;
        }
    return nullptr;
}
} // namespace lmv
