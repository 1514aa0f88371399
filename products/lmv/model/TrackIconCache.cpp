/*
 * Scales each pair of id and height once and serves later requests from the map. Failed requests
 * are not stored, so they are tried again on the next call.
 */
#include "products/lmv/model/TrackIconCache.h"

#include "products/lmv/model/TrackIconData.h"

namespace lmv
{
juce::Image TrackIconCache::getIcon (int id, int pixelSize)
{
    const auto key = std::make_pair (id, pixelSize);
    if (const auto found = scaled.find (key); found != scaled.end())
        return found->second;

    if (pixelSize <= 0)
        return {};
    const auto full = getFullImage (id);
    if (! full.isValid() || full.getHeight() <= 0)
        return {};

    // Width follows the picture's proportions, at least 1 pixel: 300 x 200 at height 24 gives 36.
    const int width = juce::jmax (1, juce::roundToInt (full.getWidth() * (double) pixelSize / full.getHeight()));
    auto image = full.rescaled (width, pixelSize, juce::Graphics::highResamplingQuality);
    scaled.emplace (key, image);
    return image;
}

juce::Image TrackIconCache::getFullImage (int id)
{
    const auto data = getTrackIconData (id);
    if (! data.has_value())
        return {};
    return juce::ImageCache::getFromMemory (data->data, data->size);
}
} // namespace lmv
