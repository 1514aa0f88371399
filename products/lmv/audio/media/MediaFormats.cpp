/*
 * Opens audio files through JUCE's format classes, as streaming or memory-mapped readers. Each
 * call builds its own format objects, so calls share no state, and the caller owns the reader it
 * gets.
 */
#include "products/lmv/audio/media/MediaFormats.h"

namespace lmv::mediaformats
{
namespace
{
void registerFormats (juce::AudioFormatManager& manager) { manager.registerBasicFormats(); }
} // namespace

std::unique_ptr<juce::AudioFormatReader> openReader (const juce::File& file)
{
    if (! file.existsAsFile())
        return {};
    juce::AudioFormatManager manager;
    registerFormats (manager);
    // JUCE hands over a raw pointer that the caller must delete, null when no format opens the
    // file. The reader stays usable after the local manager is gone.
    return std::unique_ptr<juce::AudioFormatReader> (manager.createReaderFor (file));
}

std::unique_ptr<juce::MemoryMappedAudioFormatReader> openMappedReader (const juce::File& file)
{
    juce::AudioFormatManager manager;
    registerFormats (manager);
    auto* format = manager.findFormatForFileExtension (file.getFileExtension());
    if (format == nullptr)
        return {};
    return std::unique_ptr<juce::MemoryMappedAudioFormatReader> (format->createMemoryMappedReader (file));
}

std::unique_ptr<juce::MemoryMappedAudioFormatReader> openMappedWav (const juce::File& file)
{
    return std::unique_ptr<juce::MemoryMappedAudioFormatReader> (juce::WavAudioFormat().createMemoryMappedReader (file));
}
} // namespace lmv::mediaformats
