// libFuzzer entry: any bytes as the sidecar's media pool file and as a track file, read by the
// kit's own decoders from a file in a private temporary folder.
#include "products/lmv/audio/media/MediaPoolIo.h"
#include "products/lmv/audio/media/TrackIo.h"
#include "products/lmv/model/Score.h"
#include "products/lmv/model/ScoreMetaData.h"
#include "products/lmv/model/Track.h"
#include "products/lmv/state/ScoreIds.h"

#include <cstddef>
#include <cstdint>

namespace
{
juce::File sidecarFuzzFolder()
{
    // Never destroyed: one folder for the whole run, removed when the process exits normally.
    static auto* const folder = new juce::TemporaryFile ("sidecar-fuzz");
    folder->getFile().createDirectory();
    return folder->getFile();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    const auto file = sidecarFuzzFolder().getChildFile ("input.json");
    if (! file.replaceWithData (data, size))
        return 0;
    lmv::Score score { juce::ValueTree (lmv::sid::SCORE) };
    auto registry = lmv::ScoreMetaData (score.getMetaData()).getMediaRegistry();
    lmv::sidecar::MediaPoolIo::decode (file, registry);
    lmv::Track track (score.addAudioTrack ("Voice"));
    lmv::sidecar::TrackIo::decode (file, track);
    lmv::sidecar::TrackIo::encode (track);
    lmv::sidecar::MediaPoolIo::encode (registry);
    return 0;
}
