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

    /** "Wav" and "Aiff" convert a file with the other extension; other formats change nothing.
        The new file keeps the sample rate, channel count and bit depth; it is written beside
        the target and then replaces it, so an older, longer file there leaves no bytes behind. */
    static Outcome convertExportedFile (const juce::File& file, const juce::String& format);
};
} // namespace otr
