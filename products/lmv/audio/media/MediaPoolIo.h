#pragma once

#include "products/lmv/model/MediaRegistry.h"

namespace lmv::sidecar
{
/** "media-pool.json": the media registry, one object per item under "sources". */
class MediaPoolIo
{
public:
    static juce::String encode (const MediaRegistry& registry);
    /** Replaces the registry's items by the file's sources. False (registry unchanged) when the file
        is missing, not a JSON object or has no "sources" array. Sources that are not objects, or
        whose "id" is not a kit media id, are skipped. */
    static bool decode (const juce::File& file, MediaRegistry& registry);

    static juce::var toJson (const MediaRegistry& registry);
};

bool writeMediaPool (const juce::File& file, const MediaRegistry& registry);
} // namespace lmv::sidecar
