/*
 * Turns a medium's registry entry into a clip: the sample count and rate give seconds, and the
 * tempo at the start tick turns those into ticks. A medium that is unknown or has no usable length
 * or rate is still passed to the track, with a length of 0 ticks.
 */
#include "products/lmv/audio/lanes/AudioFileClips.h"

#include "core/HostTicks.h"
#include "products/lmv/editor/lanes/RoundEven.h"
#include "products/lmv/model/Track.h"
#include "products/lmv/state/ScoreIds.h"

#include <juce_audio_formats/juce_audio_formats.h>

namespace lmv
{
namespace
{
constexpr double defaultBpm = 120.0;

const juce::String& supportedExtensions()
{
    // Built once, on first use, as a semicolon-separated list, the form hasFileExtension accepts.
    static const juce::String list = [] {
        juce::AudioFormatManager formats;
        formats.registerBasicFormats();
        juce::StringArray extensions;
        for (auto* format : formats)
            extensions.addArray (format->getFileExtensions());
        return extensions.joinIntoString (";");
    }();
    return list;
}

double tempoAt (Score& score, int tick)
{
    // A tick the score can't place uses the tempo at Poser { 1, 0 }.
    const auto poser = score.toPoser (tick).value_or (Poser { 1, 0 });
    const auto bpm = (double) score.getTempoAt (poser);
    return bpm > 0 ? bpm : defaultBpm;
}
} // namespace

bool isSupportedAudioFile (const juce::File& file)
{
    return file.existsAsFile() && file.hasFileExtension (supportedExtensions());
}

std::optional<juce::ValueTree> addClipForMedia (juce::ValueTree trackTree, const MediaRegistry& registry, Score score,
                                                const juce::String& mediaId, int tick)
{
    Track track (trackTree);
    if (mediaId.isEmpty() || ! track.isAudio())
        return std::nullopt;
    juce::int64 samples = 0;
    int lengthTicks = 0;
    if (const auto item = registry.findItem (mediaId))
    {
        samples = item->getTree().getProperty (sid::lengthInSamples, 0);
        const auto rate = (double) item->getTree().getProperty (sid::sampleRate, 0.0);
        // One tempo, the one where the clip starts: later tempo changes leave the length alone.
        const auto bpm = tempoAt (score, tick);
        // 96000 samples at 48000 Hz last 2 seconds, which at 120 BPM is 4 quarters.
        if (samples > 0 && rate > 0)
            lengthTicks = roundEven (bpm / 60.0 * ((double) samples / rate) * utils::ticksPerQuarter);
    }
    return track.addClip (mediaId, tick, lengthTicks, 0, samples, 1.0f);
}
} // namespace lmv
