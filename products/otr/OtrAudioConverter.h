#pragma once

#include <juce_core/juce_core.h>

namespace otr
{
/** Turns a stem file the host wrote as WAV into AIFF or the other way, when the user's format
    asks for the other container. Message thread: it blocks while it copies. */
class OtrAudioConverter
{
public:
    enum class Outcome
    {
        unchanged, // no conversion was wanted
        converted, // the other container now holds the audio; the host's file is gone
        failed     // the host's file stays as it was
    };

    struct Result
    {
        Outcome outcome = Outcome::failed;
        int bitsRead = 0;    // of the host's file, when it was read
        int bitsWritten = 0; // of the new file, when converted
        juce::String depthsWritable; // the bit depths the new container is written at, as "8, 16 or 24"
    };

    /** "Wav" and "Aiff" convert a file with the other extension; other formats change nothing.
        The new file keeps the sample rate and channel count, and the bit depth when the new
        container can be written at it; otherwise the nearest depth it can (32-bit samples go
        into 24-bit AIFF). It is written beside the target and then replaces it, so an older,
        longer file there leaves no bytes behind. */
    static Result convertExportedFile (const juce::File& file, const juce::String& format);
};
} // namespace otr
