/*
 * Rewrites an audio file into the container the format name asks for, then removes the source. An
 * unknown name, or a file that has the wanted extension already, ends the work before anything is
 * opened. Otherwise a JUCE reader and writer are joined inside a replacing file write, at a bit
 * depth the destination format lists.
 */
#include "products/otr/OtrAudioConverter.h"

#include "platform/FileWriting.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <algorithm>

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

/** The depth itself when the format writes it, else the deepest it writes below it, else the
    shallowest above it; 0 when the format names none. */
int nearestWritableDepth (juce::AudioFormat& format, int bits)
{
    // Zero stands for "none found yet". With depths 8, 16 and 24, a 32-bit source ends with below
    // at 24; with only 16 and 24, an 8-bit source ends with above at 16.
    int below = 0, above = 0;
    for (auto depth : format.getPossibleBitDepths())
    {
        if (depth <= bits)
            below = std::max (below, depth);
        else
            above = above == 0 ? depth : std::min (above, depth);
    }
    return below != 0 ? below : above;
}

juce::String depthList (juce::AudioFormat& format)
{
    juce::StringArray depths;
    for (auto depth : format.getPossibleBitDepths())
        depths.add (juce::String (depth));
    // The last depth is cut off before the join: 8, 16 and 24 become "8, 16" plus " or 24", and a
    // single depth stands alone.
    const auto last = depths.size() > 1 ? " or " + depths[depths.size() - 1] : juce::String();
    if (depths.size() > 1)
        depths.remove (depths.size() - 1);
    return depths.joinIntoString (", ") + last;
}

bool copyInto (juce::AudioFormat& format, juce::AudioFormatReader& reader, int bits, juce::OutputStream& out)
{
    auto stream = platform::borrowStream (out);
    std::unique_ptr<juce::AudioFormatWriter> writer (format.createWriterFor (stream.get(), reader.sampleRate, reader.numChannels,
                                                                              bits, {}, 0));
    // JUCE takes the stream over only when it makes a writer, so on null the smart pointer must
    // still hold it.
    if (writer == nullptr)
        return false;
    // The writer owns the stream from here.
    stream.release();
    return writer->writeFromAudioReader (reader, 0, reader.lengthInSamples);
}
} // namespace

OtrAudioConverter::Result OtrAudioConverter::convertExportedFile (const juce::File& file, const juce::String& format)
{
    const auto extension = targetExtension (format);
    if (extension.isEmpty() || file.hasFileExtension (extension))
        return { Outcome::unchanged };
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));
    const auto destination = file.withFileExtension (extension);
    auto* destinationFormat = formats.findFormatForFileExtension (extension);
    if (reader == nullptr || destinationFormat == nullptr)
        return { Outcome::failed };
    // The outcome stays failed until the source has been dealt with, so the early return below
    // needs no change to it.
    Result result { Outcome::failed, (int) reader->bitsPerSample, nearestWritableDepth (*destinationFormat, (int) reader->bitsPerSample),
                    depthList (*destinationFormat) };
    if (result.bitsWritten == 0
        || ! platform::replaceFileContent (destination, false, [&] (juce::OutputStream& out)
                                           { return copyInto (*destinationFormat, *reader, result.bitsWritten, out); }))
        return result;
    // The reader keeps the source open, and Windows does not delete an open file, so it goes
    // first.
    reader.reset();
    file.deleteFile();
    result.outcome = Outcome::converted;
    return result;
}
} // namespace otr
