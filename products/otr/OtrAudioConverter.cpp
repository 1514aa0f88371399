#include "products/otr/OtrAudioConverter.h"

#include <juce_audio_formats/juce_audio_formats.h>

namespace otr
{
namespace
{
juce::String targetExtension (const juce::String& format)
{
    if (format == "Wav")
        return ".wav";
    if (format == "Aiff")
        return ".aiff";
    return {};
}

bool copyInto (juce::AudioFormat& format, juce::AudioFormatReader& reader, const juce::File& destination)
{
    auto stream = std::make_unique<juce::FileOutputStream> (destination, 32768);
    if (stream->failedToOpen())
        return false;
    std::unique_ptr<juce::AudioFormatWriter> writer (format.createWriterFor (stream.get(), reader.sampleRate, reader.numChannels,
                                                                              (int) reader.bitsPerSample, {}, 0));
    if (writer == nullptr)
        return false;
    // The writer owns the stream from here.
    stream.release();
    return writer->writeFromAudioReader (reader, 0, reader.lengthInSamples);
}
} // namespace

OtrAudioConverter::Outcome OtrAudioConverter::convertExportedFile (const juce::File& file, const juce::String& format)
{
    const auto extension = targetExtension (format);
    if (extension.isEmpty() || file.hasFileExtension (extension))
        return Outcome::unchanged;
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));
    const auto destination = file.withFileExtension (extension);
    auto* destinationFormat = formats.findFormatForFileExtension (extension);
    if (reader == nullptr || destinationFormat == nullptr)
        return Outcome::failed;
    juce::TemporaryFile temporary (destination, juce::TemporaryFile::useHiddenFile);
    if (! copyInto (*destinationFormat, *reader, temporary.getFile()))
        return Outcome::failed;
    reader.reset();
    if (! temporary.overwriteTargetFileWithTemporary())
        return Outcome::failed;
    file.deleteFile();
    return Outcome::converted;
}
} // namespace otr
