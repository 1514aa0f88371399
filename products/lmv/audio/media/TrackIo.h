#pragma once

#include "products/lmv/model/Track.h"

namespace lmv::sidecar
{
/** "tracks/<trackId>.json": an audio track's flags and clips. */
class TrackIo
{
public:
    static juce::String encode (const Track& track);
    /** Sets the flags present in the file and replaces the track's clips by the file's. False (track
        unchanged) for a missing file, a staff track, or text that is not a JSON object. Clips that
        are not objects, or whose "mediaId" is not a kit media id, are skipped. */
    static bool decode (const juce::File& file, Track& track);

    static juce::var toJson (const Track& track);
};

bool writeTrackFile (const juce::File& file, const Track& track);
} // namespace lmv::sidecar
