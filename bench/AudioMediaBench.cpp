// Media back end speed, each against a bare baseline measured in the same run:
//  - peak building of a 60-minute stereo file against a bare read + min/max loop over the same
//    samples (goal: at least 0.5 of the loop's rate);
//  - reading the ".peaks" file of one hour at 48 kHz against loading its bytes;
//  - time to the first playable source of a 10-minute WAV (mapped in place) and FLAC (converted
//    into the cache), as multiples of real time, against a bare decode of the file.
// The media are generated once into bench/media next to the binary and reused.
// Run: build/bench/bench_AudioMediaBench
#include "bench/JuceBenchmarkMain.h"

#include "products/lmv/audio/media/MediaFormats.h"
#include "products/lmv/audio/media/PcmLoading.h"
#include "products/lmv/audio/media/PeakFile.h"
#include "products/lmv/audio/media/WaveformBuilder.h"

#include <chrono>

namespace
{
constexpr double rate = 48000.0;
const auto never = [] { return false; };

juce::File mediaFolder()
{
    return juce::File::getSpecialLocation (juce::File::currentExecutableFile).getParentDirectory().getChildFile ("media");
}

/** A stereo file of the given minutes (a chord of sines with a slow fade), written once. */
juce::File generated (const juce::String& name, double minutes)
{
    auto file = mediaFolder().getChildFile (name);
    if (file.existsAsFile() && file.getSize() > 1000)
        return file;
    mediaFolder().createDirectory();
    std::unique_ptr<juce::AudioFormat> format;
    if (file.hasFileExtension ("flac"))
        format = std::make_unique<juce::FlacAudioFormat>();
    else
        format = std::make_unique<juce::WavAudioFormat>();
    const auto part = file.withFileExtension ("part");
    std::unique_ptr<juce::AudioFormatWriter> writer (format->createWriterFor (part.createOutputStream().release(), rate, 2, 16, {}, 0));
    const auto frames = (juce::int64) (minutes * 60.0 * rate);
    juce::AudioBuffer<float> block (2, 65536);
    for (juce::int64 offset = 0; offset < frames; offset += 65536)
    {
        const auto n = (int) juce::jmin ((juce::int64) 65536, frames - offset);
        for (int i = 0; i < n; ++i)
        {
            const auto t = (double) (offset + i) / rate;
            const auto v = (float) (0.3 * std::sin (t * 2.0 * juce::MathConstants<double>::pi * 220.0)
                                    + 0.2 * std::sin (t * 2.0 * juce::MathConstants<double>::pi * 331.0));
            block.setSample (0, i, v);
            block.setSample (1, i, v * 0.5f);
        }
        writer->writeFromAudioSampleBuffer (block, 0, n);
    }
    writer.reset();
    part.moveFileTo (file);
    return file;
}

template <typename Fn>
double secondsOf (Fn&& fn)
{
    const auto start = std::chrono::steady_clock::now();
    fn();
    return std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
}

/** The floor for peak building: the same reads, one min/max per channel and block. */
float bareReadMinMax (const juce::File& file)
{
    const auto reader = lmv::mediaformats::openReader (file);
    juce::AudioBuffer<float> block ((int) reader->numChannels, 65536);
    float extreme = 0.0f;
    for (juce::int64 offset = 0; offset < reader->lengthInSamples; offset += 65536)
    {
        const auto n = (int) juce::jmin ((juce::int64) 65536, reader->lengthInSamples - offset);
        reader->read (&block, 0, n, offset, true, true);
        for (int c = 0; c < block.getNumChannels(); ++c)
        {
            const auto range = juce::FloatVectorOperations::findMinAndMax (block.getReadPointer (c), n);
            extreme = juce::jmax (extreme, range.getEnd() - range.getStart());
        }
    }
    return extreme;
}

void BM_PeakBuildAgainstBareLoop (benchmark::State& state)
{
    const auto file = generated ("sixty-minutes.wav", 60.0);
    double buildSeconds = 0, loopSeconds = 0;
    for (auto _ : state)
    {
        loopSeconds += secondsOf ([&] { benchmark::DoNotOptimize (bareReadMinMax (file)); });
        const auto seconds = secondsOf ([&] { benchmark::DoNotOptimize (lmv::buildWaveformFromFile (file, never)); });
        buildSeconds += seconds;
        state.SetIterationTime (seconds);
    }
    state.counters["build_s"] = buildSeconds / (double) state.iterations();
    state.counters["loop_s"] = loopSeconds / (double) state.iterations();
    state.counters["rate_vs_loop"] = loopSeconds / buildSeconds; // goal >= 0.5
}

void BM_PeakFileReadOneHour (benchmark::State& state)
{
    const auto length = (juce::int64) (3600.0 * rate);
    const auto entries = (size_t) lmv::AudioWaveformBuffer::entriesFor (length, 256);
    std::vector<juce::int8> mins (entries), maxs (entries);
    for (size_t i = 0; i < entries; ++i)
    {
        mins[i] = (juce::int8) -(juce::int8) (i % 127);
        maxs[i] = (juce::int8) (i % 127);
    }
    lmv::AudioWaveformBuffer buffer;
    buffer.setLevels (lmv::AudioWaveformBuffer::buildLevels (std::move (mins), std::move (maxs)), length, 2, rate, { 1, 2 });
    const auto file = mediaFolder().getChildFile ("one-hour.peaks");
    mediaFolder().createDirectory();
    lmv::writePeakFile (file, buffer);

    double readSeconds = 0, loadSeconds = 0;
    for (auto _ : state)
    {
        juce::MemoryBlock bytes;
        loadSeconds += secondsOf ([&] { file.loadFileAsData (bytes); });
        const auto seconds = secondsOf ([&]
        {
            lmv::AudioWaveformBuffer back;
            benchmark::DoNotOptimize (lmv::readPeakFile (file, back));
        });
        readSeconds += seconds;
        state.SetIterationTime (seconds);
    }
    state.counters["file_MB"] = (double) file.getSize() / (1024.0 * 1024.0);
    state.counters["read_ms"] = 1000.0 * readSeconds / (double) state.iterations();
    state.counters["read_vs_load"] = readSeconds / loadSeconds;
}

/** The floor for first-source time: decoding every frame into a reused block. */
void bareDecode (const juce::File& file)
{
    const auto reader = lmv::mediaformats::openReader (file);
    juce::AudioBuffer<float> block ((int) reader->numChannels, 65536);
    for (juce::int64 offset = 0; offset < reader->lengthInSamples; offset += 65536)
        reader->read (&block, 0, (int) juce::jmin ((juce::int64) 65536, reader->lengthInSamples - offset), offset, true, true);
}

void BM_FirstSourceTenMinutes (benchmark::State& state)
{
    const bool flac = state.range (0) == 1;
    const auto file = generated (flac ? "ten-minutes.flac" : "ten-minutes.wav", 10.0);
    const auto cacheFile = mediaFolder().getChildFile ("cache/ten-minutes-cache.wav");
    double loadSeconds = 0, decodeSeconds = 0;
    for (auto _ : state)
    {
        cacheFile.deleteFile();
        decodeSeconds += secondsOf ([&] { bareDecode (file); });
        const auto seconds = secondsOf ([&] { benchmark::DoNotOptimize (lmv::loadPcmSource (file, cacheFile, never)); });
        loadSeconds += seconds;
        state.SetIterationTime (seconds);
    }
    const auto n = (double) state.iterations();
    state.SetLabel (flac ? "FLAC, converted into the cache" : "WAV, mapped in place");
    state.counters["first_source_ms"] = 1000.0 * loadSeconds / n;
    state.counters["x_realtime"] = 600.0 / (loadSeconds / n);
    state.counters["vs_bare_decode"] = loadSeconds / decodeSeconds;
    cacheFile.deleteFile();
}
} // namespace

BENCHMARK (BM_PeakBuildAgainstBareLoop)->UseManualTime()->Unit (benchmark::kMillisecond)->Iterations (2);
BENCHMARK (BM_PeakFileReadOneHour)->UseManualTime()->Unit (benchmark::kMillisecond)->Iterations (5);
BENCHMARK (BM_FirstSourceTenMinutes)->Arg (0)->Arg (1)->UseManualTime()->Unit (benchmark::kMillisecond)->Iterations (2);

int main (int argc, char** argv) { return ov::bench::runWithJuce (argc, argv); }
