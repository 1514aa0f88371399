/*
 * Turns the score's audio clips into a playback graph and mixes that graph into the host's buffer.
 * Changes in the score tree and finished PCM loads request an asynchronous update, which builds a
 * whole new graph and publishes it. Rendering works from the published graph alone and never
 * touches the score tree, while a timer collects the graphs that were replaced. Clips are placed
 * in ticks and their source frames are spread over their tick length, so the playback speed
 * follows the host's tempo.
 */
#include "products/lmv/audio/engine/AudioPlaybackEngine.h"

#include "core/HostTicks.h"
#include "products/lmv/audio/media/Sidecar.h"
#include "products/lmv/state/ScoreIds.h"
#include "products/lmv/model/Track.h"

#include <map>
#include <set>

namespace lmv
{
namespace
{
constexpr int retireIntervalMs = 20;

bool isGraphNode (const juce::ValueTree& tree)
{
    return tree.hasType (sid::AUDIO_CLIP) || tree.hasType (sid::MEDIA_ITEM) || tree.hasType (sid::MEDIA_REGISTRY)
        || tree.hasType (sid::TRACK);
}

/** Mute and solo: while any audio track is soloed only soloed tracks play; a muted track never. */
bool isAudible (const juce::ValueTree& track, bool anySolo)
{
    return ! (bool) track[sid::mute] && (! anySolo || (bool) track[sid::solo]);
}
} // namespace

/** One rebuild: walks the audio tracks and collects the playable clips and their sources. */
class AudioPlaybackEngine::GraphBuilder
{
public:
    GraphBuilder (MediaPcmCache& cache, MediaRegistry reg, juce::File cacheFolderToUse)
        : pcmCache (cache), registry (std::move (reg)), cacheFolder (std::move (cacheFolderToUse)) {}

    void addClip (const juce::ValueTree& clip)
    {
        const auto id = clip[sid::mediaId].toString().trim();
        if (id.isEmpty())
            return;
        // Comes before the checks that can drop the clip, so a clip without a usable length still
        // has its PCM requested and kept.
        if (resolved.find (id) == resolved.end())
            used.add (id); // first use: sourceFor remembers it from now on
        const auto source = sourceFor (id);
        if (source == nullptr || ! clip.hasProperty (sid::lengthTicks))
            return;
        const int lengthTicks = clip[sid::lengthTicks];
        if (lengthTicks <= 0)
            return;
        // A negative offset counts as 0; one at or past the source's end leaves nothing to play,
        // so the clip is dropped.
        const auto offset = juce::jmax ((juce::int64) 0, (juce::int64) clip.getProperty (sid::sourceOffsetSamples, 0));
        if (offset >= source->numFrames)
            return;
        const auto remaining = source->numFrames - offset;
        const auto stored = (juce::int64) clip.getProperty (sid::sourceLengthSamples, 0);
        // A missing or overlong stored length means "to the end": with 1000 frames and offset 200,
        // a stored 300 stays 300, while 0 or 900 becomes 800.
        const auto length = stored > 0 && stored <= remaining ? stored : remaining;

        PlaybackGraph::Clip entry;
        entry.startTicks = clip.getProperty (sid::startTicks, 0);
        entry.lengthTicks = lengthTicks;
        entry.sourceOffsetSamples = offset;
        entry.sourceLengthSamples = length;
        entry.gain = (float) (double) clip.getProperty (sid::gain, 1.0);
        entry.sourceIndex = sourceIndexOf (id, source);
        graph->clips.push_back (entry);
    }

    /** Ids the PCM cache keeps: the used ones and every registry item's. */
    juce::StringArray idsToKeep() const
    {
        // Registry items without an audible clip count too, so muting a track does not drop its
        // media from the cache. Ids are trimmed as in addClip, or the same item could be listed
        // twice.
        auto ids = used;
        std::set<juce::String> known (used.begin(), used.end());
        registry.forEachItem ([&] (MediaItem item)
        {
            if (const auto id = item.getMediaId().trim(); known.insert (id).second)
                ids.add (id);
        });
        return ids;
    }

    std::unique_ptr<PlaybackGraph> graph = std::make_unique<PlaybackGraph>();

private:
    /** The loaded source of an Ok item, asking the cache to load it; looked up once per id and
        rebuild, so many clips of one file cost one registry search and one file check. */
    std::shared_ptr<const PcmSource> sourceFor (const juce::String& id)
    {
        if (const auto found = resolved.find (id); found != resolved.end())
            return found->second;
        std::shared_ptr<const PcmSource> source;
        if (const auto item = registry.findItem (id); item && item->getStatus() == MediaStatus::ok)
        {
            pcmCache.request (id, registry.resolveFile (id), cacheFolder);
            // Can be null while the file is not loaded; onLoaded then causes another rebuild,
            // which asks again.
            source = pcmCache.get (id);
            if (source != nullptr && source->numFrames <= 0)
                source.reset();
        }
        // Null results are remembered as well, so an id that cannot be played is also looked up
        // once per rebuild.
        resolved.emplace (id, source);
        return source;
    }

    juce::int32 sourceIndexOf (const juce::String& id, std::shared_ptr<const PcmSource> source)
    {
        // The number of sources before the push is the new one's index: clips with ids a, b, a get
        // 0, 1, 0.
        const auto [found, added] = indices.try_emplace (id, (juce::int32) graph->sources.size());
        if (added)
            graph->sources.push_back (std::move (source));
        return found->second;
    }

    MediaPcmCache& pcmCache;
    MediaRegistry registry;
    juce::File cacheFolder;
    juce::StringArray used;
    std::map<juce::String, juce::int32> indices;
    std::map<juce::String, std::shared_ptr<const PcmSource>> resolved;
};

AudioPlaybackEngine::AudioPlaybackEngine (const Score& productScore)
    : score (productScore), scoreTree (productScore.getTree())
{
    // Goes through the async update, so several loads finishing close together are merged into one
    // rebuild.
    pcmCache.onLoaded = [this] { triggerAsyncUpdate(); };
    scoreTree.addListener (this);
    rebuildGraph();
}

AudioPlaybackEngine::~AudioPlaybackEngine()
{
    // Stops both message-thread callbacks before the members they use are destroyed.
    cancelPendingUpdate();
    stopTimer();
    scoreTree.removeListener (this);
}

void AudioPlaybackEngine::prepare (double newSampleRate, int newMaximumBlockSize)
{
    // Values of zero or less leave the earlier setting in place.
    if (newSampleRate > 0.0)
        sampleRate = newSampleRate;
    if (newMaximumBlockSize > 0)
        maximumBlockSize = newMaximumBlockSize;
}

void AudioPlaybackEngine::rebuildGraph()
{
    // A call made from within a rebuild returns at once instead of starting a second one inside
    // it.
    if (rebuilding)
        return;
    rebuilding = true;
    // This rebuild reads the tree as it is now and so covers a pending request; one triggered from
    // here on still brings another.
    cancelPendingUpdate();

    const auto paths = sidecar::pathsOf (score);
    const auto meta = score.findMetaData();
    const auto registryTree = meta ? meta->getChildWithName (sid::MEDIA_REGISTRY) : juce::ValueTree();
    GraphBuilder builder (pcmCache, MediaRegistry (registryTree, paths.root.getFullPathName()), paths.cache);
    // Without a registry the builder stays empty, and publishing its empty graph silences the
    // clips of the previous one.
    if (registryTree.isValid())
    {
        const auto tracks = Score (scoreTree).getTracks();
        // A muted track's solo counts here as well: if the only soloed track is muted, no track is
        // audible.
        bool anySolo = false;
        for (const auto& track : tracks)
            anySolo = anySolo || (track.isAudio() && (bool) track.getTree()[sid::solo]);
        for (const auto& track : tracks)
            if (track.isAudio() && isAudible (track.getTree(), anySolo))
                for (const auto& clip : track.getTree())
                    if (clip.hasType (sid::AUDIO_CLIP))
                        builder.addClip (clip);
    }
    // Dropping a source from the cache does not pull it from under the graph still playing,
    // because graphs share ownership of their sources.
    pcmCache.retainOnly (builder.idsToKeep());
    publisher.publish (std::move (builder.graph));
    if (publisher.getNumRetired() > 0)
        startTimer (retireIntervalMs);
    ++rebuildCount;
    rebuilding = false;
}

void AudioPlaybackEngine::timerCallback()
{
    // Old graphs are released here, not in render; the timer keeps running until none is left.
    publisher.collectRetired();
    if (publisher.getNumRetired() == 0)
        stopTimer();
}

void AudioPlaybackEngine::handleAsyncUpdate() { rebuildGraph(); }

void AudioPlaybackEngine::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // Selecting a clip changes its tree too, and without this check each selection would cause a
    // rebuild.
    if (property == sid::selected)
        return;
    const bool trackChange = tree.hasType (sid::TRACK)
                          && (property == sid::trackType || property == sid::mute || property == sid::solo);
    const bool mediaOrClip = tree.hasType (sid::AUDIO_CLIP) || tree.hasType (sid::MEDIA_ITEM)
                          || tree.hasType (sid::MEDIA_REGISTRY);
    if (trackChange || mediaOrClip)
        triggerAsyncUpdate();
}

void AudioPlaybackEngine::valueTreeChildAdded (juce::ValueTree&, juce::ValueTree& child)
{
    if (isGraphNode (child))
        triggerAsyncUpdate();
}

void AudioPlaybackEngine::valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree& child, int)
{
    if (isGraphNode (child))
        triggerAsyncUpdate();
}

void AudioPlaybackEngine::valueTreeChildOrderChanged (juce::ValueTree& parent, int, int)
{
    if (parent.hasType (sid::TRACK) || parent.hasType (sid::MEDIA_REGISTRY) || parent.hasType (sid::TRACKLIST))
        triggerAsyncUpdate();
}

void AudioPlaybackEngine::render (juce::AudioBuffer<float>& buffer, juce::AudioPlayHead* playHead) noexcept
{
    // Must live until the end of the method, since the graph reference and the source pointers
    // below depend on it.
    const GraphPublisher::Reader reader (publisher);
    const auto& graph = reader.graph();
    const auto rate = sampleRate.load();
    if (graph.clips.empty() || playHead == nullptr || rate <= 0.0)
        return;
    const auto position = playHead->getPosition();
    if (! position.hasValue() || ! position->getIsPlaying())
        return;
    const auto ppq = position->getPpqPosition();
    const auto bpm = position->getBpm();
    const auto numChannels = buffer.getNumChannels();
    const auto numSamples = buffer.getNumSamples();
    if (! ppq.hasValue() || ! bpm.hasValue() || *bpm <= 0.0 || numChannels < 1 || numSamples < 1)
        return;

    // Position and tempo are taken once per block and the ticks run on linearly from there. At 120
    // bpm and 48000 Hz a sample advances 2/48000 of a quarter.
    const BlockTiming timing { *ppq * utils::ticksPerQuarter, *bpm / 60.0 * utils::ticksPerQuarter / rate, numSamples };
    const auto numSources = (juce::int32) graph.sources.size();
    for (const auto& clip : graph.clips)
    {
        if (clip.sourceIndex < 0 || clip.sourceIndex >= numSources || clip.lengthTicks <= 0 || clip.sourceLengthSamples <= 0)
            continue;
        const auto* source = graph.sources[(size_t) clip.sourceIndex].get();
        // Interpolation needs a pair of neighbouring frames, so a source with a single frame is
        // skipped.
        if (source != nullptr && source->numFrames >= 2)
            renderClip (clip, *source, timing, buffer);
    }
}

// Adds one clip to the buffer by mapping each output sample's tick to a fractional source frame
// and interpolating linearly. The decoded frames go into the shared sourceFrames, so clips must be
// rendered one after another.
void AudioPlaybackEngine::renderClip (const PlaybackGraph::Clip& clip, const PcmSource& source, const BlockTiming& timing,
                                      juce::AudioBuffer<float>& buffer) noexcept
{
    const auto clipStart = (double) clip.startTicks;
    const auto clipEnd = clipStart + (double) clip.lengthTicks;
    // Positions must stay below this so that the right neighbour exists: with 1000 frames the
    // limit is 999, the last left frame 998 and its neighbour 999.
    const auto lastLeftFrame = (double) (source.numFrames - 1);
    const auto offset = (double) clip.sourceOffsetSamples;
    const auto sourceLength = (double) clip.sourceLengthSamples;
    const auto lengthTicks = (double) clip.lengthTicks;
    const auto gain = clip.gain; // a local: the output's stores could otherwise alias it
    // Source frames passed per output sample: 48000 frames over 1000 ticks at 0.02 ticks per
    // sample make 0.96.
    const auto framesPerSample = sourceLength * timing.ticksPerSample / lengthTicks;
    const auto numChannels = buffer.getNumChannels();
    const auto channelsToRead = juce::jmin (numChannels, source.numChannels);
    const auto* const* frames = sourceFrames.getArrayOfReadPointers();
    // The frames the block reads are decoded in runs into sourceFrames; a run starts at the first
    // frame not yet decoded and covers what the rest of the block should need.
    juce::int64 runStart = 0;
    int runLength = 0;
    float* const* out = nullptr; // taken at the first sample added, which marks the buffer not clear
    for (int i = 0; i < timing.numSamples; ++i)
    {
        const auto tick = timing.startTick + (double) i * timing.ticksPerSample;
        // The end tick is excluded, so of two clips that touch only the later one sounds on the
        // shared tick.
        if (tick < clipStart || tick >= clipEnd)
            continue;
        // With offset 200 and 800 frames over 400 ticks, a point 100 ticks into the clip reads
        // frame 200 + 800 * 100 / 400 = 400.
        const auto at = offset + sourceLength * (tick - clipStart) / lengthTicks;
        if (at < 0.0 || at >= lastLeftFrame)
            continue;
        const auto p = (juce::int64) at;
        const auto f = (float) (at - (double) p);
        // Both p and p + 1 must lie in the run. The initial length of 0 fails this test, so the
        // first audible sample always decodes.
        if (p < runStart || p + 1 >= runStart + runLength)
        {
            // The extra 3 leaves room for the fraction and the right neighbour: 512 samples left
            // at 1.0 frame each ask for 515. If the estimate is cut to framesPerRun, the test
            // above starts another run later in the block.
            const auto wanted = (double) (timing.numSamples - i) * framesPerSample + 3.0;
            runStart = p;
            // The upper limit keeps the run inside the source; it leaves at least two frames there
            // because p is at most numFrames - 2. The estimate is capped as a double, before the
            // cast to an integer.
            runLength = (int) juce::jlimit ((juce::int64) 2, juce::jmin ((juce::int64) framesPerRun, source.numFrames - p),
                                            (juce::int64) juce::jmin (wanted, (double) framesPerRun));
            source.readFrames (runStart, runLength, channelsToRead, sourceFrames.getArrayOfWritePointers());
        }
        const auto k = (int) (p - runStart);
        if (out == nullptr)
            out = buffer.getArrayOfWritePointers();
        // Keeps the last channel's result for the loop below, so a mono source is heard on both
        // sides of a stereo output.
        float value = 0.0f;
        for (int c = 0; c < channelsToRead; ++c)
        {
            const auto a = frames[c][k], b = frames[c][k + 1];
            value = ((b - a) * f + a) * gain;
            out[c][i] += value;
        }
        for (int c = channelsToRead; c < numChannels; ++c) // outputs beyond the source's hear its last channel
            out[c][i] += value;
    }
}
} // namespace lmv
