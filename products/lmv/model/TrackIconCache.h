#pragma once

#include <juce_graphics/juce_graphics.h>

#include <map>

namespace lmv
{
/** Track icons scaled to the heights the headers ask for, kept for the life of the cache. */
class TrackIconCache
{
public:
    /** The icon scaled to the pixel height; a null image when the id has no decodable picture. */
    juce::Image getIcon (int id, int pixelSize);

    /** The icon's full-size picture, decoded through the framework's image cache; null when none. */
    static juce::Image getFullImage (int id);

private:
    std::map<std::pair<int, int>, juce::Image> scaled;
};
} // namespace lmv
