/*
 * Drives an AudioPlaybackEngine in the place of a host, either on a thread of its own or on the
 * caller's thread into a WAV file. Both ways prepare the engine first and then repeat one cycle:
 * clear the buffer, render at the play head's position, move the play head on by one block. The
 * play head thus moves only after a block is rendered, so the first block sounds at the starting
 * position.
 */
#include "products/lmv/audio/engine/AudioRenderHarness.h"

#include "core/ThreadStop.h"
#include "platform/FileWriting.h"

namespace lmv
{
AudioRenderHarness::AudioRenderHarness (AudioPlaybackEngine& engineToDrive, ScriptedPlayHead& head, Settings s,
                                        VstPlayHeadTransportSync* syncToFeed)
    : juce::Thread ("Audio harness"), engine (engineToDrive), playHead (head), settings (s), sync (syncToFeed)
{
}

// run uses the members, so the thread has to end before they are destroyed.
AudioRenderHarness::~AudioRenderHarness() { stop(); }

void AudioRenderHarness::start()
{
    engine.prepare (settings.sampleRate, settings.blockSize);
    startThread (juce::Thread::Priority::highest);
}

void AudioRenderHarness::stop() { utils::stopThreadAndWait (*this); }

void AudioRenderHarness::run()
{
    juce::AudioBuffer<float> buffer (settings.numChannels, settings.blockSize);
    const auto blockMs = 1000.0 * settings.blockSize / settings.sampleRate;
    auto due = juce::Time::getMillisecondCounterHiRes();
    while (! threadShouldExit())
    {
        buffer.clear();
        if (sync != nullptr)
            sync->onPlayHead (&playHead);
        engine.render (buffer, &playHead);
        playHead.advance (settings.blockSize, settings.sampleRate);
        ++blocksRendered;
        if (settings.realTime)
        {
            // The deadline grows by whole block durations from the start, so late wake-ups do not
            // add up: 512 samples at 48000 Hz are 10.67 ms, and a block that finishes 2 ms late is
            // followed by a shorter wait.
            due += blockMs;
            const auto remaining = due - juce::Time::getMillisecondCounterHiRes();
            // JUCE takes a negative timeout as waiting without end, so a block that is behind goes
            // straight on to the next.
            if (remaining > 0)
                wait ((int) remaining);
        }
    }
}

bool AudioRenderHarness::renderToWav (AudioPlaybackEngine& engine, ScriptedPlayHead& playHead, Settings settings,
                                      int numBlocks, const juce::File& file)
{
    engine.prepare (settings.sampleRate, settings.blockSize);
    return platform::replaceFileContent (file, false, [&] (juce::OutputStream& out)
    {
        auto stream = platform::borrowStream (out);
        std::unique_ptr<juce::AudioFormatWriter> writer (juce::WavAudioFormat().createWriterFor (
            stream.get(), settings.sampleRate, (unsigned) settings.numChannels, 32, {}, 0));
        if (writer == nullptr)
            return false;
        // A writer that was created deletes its stream itself; had creation failed, the unique_ptr
        // would still own it.
        stream.release();
        juce::AudioBuffer<float> buffer (settings.numChannels, settings.blockSize);
        for (int i = 0; i < numBlocks; ++i)
        {
            buffer.clear();
            engine.render (buffer, &playHead);
            playHead.advance (settings.blockSize, settings.sampleRate);
            if (! writer->writeFromAudioSampleBuffer (buffer, 0, settings.blockSize))
                return false;
        }
        return true;
    });
}
} // namespace lmv
