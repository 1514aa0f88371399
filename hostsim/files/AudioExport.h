#pragma once

#include "hostsim/score/SimScore.h"

#include <optional>

namespace hostsim
{
/** The stand-in's audio export (assumed): a stereo PCM file as long as the selection's span
    through the tempo map (the whole score when nothing is selected) holding one quiet sine tone
    per sounding staff, staff n at toneHz (n), so a test can tell which staves were rendered.
    A WAV, or an AIFF for a host running as a Mac. Test tones, not a rendering of the music. */
class AudioExport
{
public:
    enum class Container { wav, aiff };

    struct Format
    {
        int sampleRate = 44100;
        int bitsPerSample = 16;
        Container container = Container::wav;
    };

    static constexpr double maxSeconds = 600.0;
    static constexpr int channels = 2;

    static double toneHz (int staffNumber) { return 100.0 * (staffNumber + 1); }

    /** The format the host's option ids ask for ("16bit", "24bit", "32bit"; "44.1khz", "48khz";
        "Default" is 16 bit, 44.1 kHz); nullopt for an id it does not know. */
    static std::optional<Format> formatFor (const juce::String& bitDepthId, const juce::String& sampleRateId, Container container);

    /** The span that sounds, in seconds. */
    static double spanSeconds (SimScore& score);

    /** Writes the file's bytes; false when the stream failed. */
    static bool write (juce::OutputStream& out, const std::vector<int>& staffNumbers, double seconds, const Format& format);

private:
    static void writeWavHeader (juce::OutputStream& out, const Format& format, juce::int64 frames);
    static void writeAiffHeader (juce::OutputStream& out, const Format& format, juce::int64 frames);
    static bool writeSample (juce::OutputStream& out, double value, const Format& format);
};
} // namespace hostsim
