#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>

namespace lmv
{
/** The audio formats the kit reads media with: WAV, AIFF, FLAC, Ogg Vorbis and MP3. Formats only
    the Windows media decoder reads (WMA and the like) open nothing here and probe as Unsupported.
    Safe to call from any thread: each call uses its own format list. */
namespace mediaformats
{
/** A reader of any of the formats, chosen by content; none when nothing opens the file. */
std::unique_ptr<juce::AudioFormatReader> openReader (const juce::File& file);

/** A memory-mapped reader from the format registered for the file's extension; none when there is
    no such format or it cannot map files (only WAV and AIFF can). Nothing is mapped yet. */
std::unique_ptr<juce::MemoryMappedAudioFormatReader> openMappedReader (const juce::File& file);

/** A memory-mapped WAV reader, whatever the file's extension. */
std::unique_ptr<juce::MemoryMappedAudioFormatReader> openMappedWav (const juce::File& file);
} // namespace mediaformats
} // namespace lmv
