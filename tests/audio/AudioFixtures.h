#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <functional>

namespace ov::test
{
/** Sample value of a channel at a frame. */
using SampleFn = std::function<float (int channel, juce::int64 frame)>;

/** Writes an audio file with JUCE's own writer for the extension (.wav, .aif, .flac, .ogg). */
bool writeAudioFile (const juce::File& file, int numChannels, juce::int64 numFrames, double sampleRate,
                     const SampleFn& sample, int bitsPerSample = 16);

/** A ramp: frame / numFrames on every channel, plus 0.001 per channel index. */
SampleFn ramp (juce::int64 numFrames);

/** Every file under the parent that lies outside the folder. */
juce::Array<juce::File> filesOutside (const juce::File& parent, const juce::File& folder);

/** Sets a file's modification time a given number of seconds later than it is now. */
void touchLater (const juce::File& file, int seconds);

/** A media id in the form the product gives its media. */
inline const juce::String testMediaId = "11111111-2222-4333-8444-555555555555";

/** A cancel check for jobs that run to their end. */
inline bool never() { return false; }
} // namespace ov::test
