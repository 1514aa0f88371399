#include "hostsim/files/AudioExport.h"

#include "hostsim/score/SelectionQuery.h"
#include "hostsim/score/TempoMap.h"

#include <complex>
#include <map>

namespace hostsim
{
std::optional<AudioExport::Format> AudioExport::formatFor (const juce::String& bitDepthId, const juce::String& sampleRateId,
                                                          Container container)
{
    static const std::map<juce::String, int> depths { { "16bit", 16 }, { "24bit", 24 }, { "32bit", 32 }, { "Default", 16 } };
    static const std::map<juce::String, int> rates { { "44.1khz", 44100 }, { "48khz", 48000 }, { "Default", 44100 } };
    const auto depth = depths.find (bitDepthId);
    const auto rate = rates.find (sampleRateId);
    if (depth == depths.end() || rate == rates.end())
        return std::nullopt;
    return Format { rate->second, depth->second, container };
}

double AudioExport::spanSeconds (SimScore& score)
{
    const TempoMap tempo (score);
    const auto& sel = score.selection;
    if (! sel.passage)
        return tempo.timeMsAt (tempo.endTicks()) / 1000.0;
    const auto start = score.barStartTicks (sel.firstBar) + sel.startPos;
    const auto end = sel.endPos < 0 ? score.barStartTicks (sel.lastBar + 1) : score.barStartTicks (sel.lastBar) + sel.endPos;
    return std::max (0.0, tempo.timeMsAt (end) - tempo.timeMsAt (start)) / 1000.0;
}

void AudioExport::writeWavHeader (juce::OutputStream& out, const Format& format, juce::int64 frames)
{
    const int frameBytes = channels * format.bitsPerSample / 8;
    const auto dataBytes = static_cast<juce::uint32> (frames * frameBytes);
    out.write ("RIFF", 4);
    out.writeInt (static_cast<int> (36 + dataBytes));
    out.write ("WAVEfmt ", 8);
    out.writeInt (16);
    out.writeShort (1); // integer PCM
    out.writeShort (channels);
    out.writeInt (format.sampleRate);
    out.writeInt (format.sampleRate * frameBytes);
    out.writeShort (static_cast<short> (frameBytes));
    out.writeShort (static_cast<short> (format.bitsPerSample));
    out.write ("data", 4);
    out.writeInt (static_cast<int> (dataBytes));
}

void AudioExport::writeAiffHeader (juce::OutputStream& out, const Format& format, juce::int64 frames)
{
    const auto dataBytes = static_cast<juce::uint32> (frames * channels * format.bitsPerSample / 8);
    out.write ("FORM", 4);
    out.writeIntBigEndian (static_cast<int> (4 + 26 + 16 + dataBytes));
    out.write ("AIFFCOMM", 8);
    out.writeIntBigEndian (18);
    out.writeShortBigEndian (channels);
    out.writeIntBigEndian (static_cast<int> (frames));
    out.writeShortBigEndian (static_cast<short> (format.bitsPerSample));
    // The rate as an 80-bit extended number: exponent, then the mantissa with its leading one.
    int exponent = 0;
    while ((format.sampleRate >> (exponent + 1)) != 0)
        ++exponent;
    out.writeShortBigEndian (static_cast<short> (16383 + exponent));
    out.writeInt64BigEndian (static_cast<juce::int64> (static_cast<juce::uint64> (format.sampleRate) << (63 - exponent)));
    out.write ("SSND", 4);
    out.writeIntBigEndian (static_cast<int> (8 + dataBytes));
    out.writeIntBigEndian (0);
    out.writeIntBigEndian (0);
}

bool AudioExport::writeSample (juce::OutputStream& out, double value, const Format& format)
{
    const double full = std::ldexp (1.0, format.bitsPerSample - 1) - 1.0;
    const auto sample = static_cast<juce::int64> (std::lround (std::clamp (value, -1.0, 1.0) * full));
    const int bytes = format.bitsPerSample / 8;
    char buffer[4];
    for (int i = 0; i < bytes; ++i)
    {
        const int shift = format.container == Container::wav ? 8 * i : 8 * (bytes - 1 - i);
        buffer[i] = static_cast<char> ((sample >> shift) & 0xff);
    }
    return out.write (buffer, static_cast<size_t> (bytes));
}

bool AudioExport::write (juce::OutputStream& out, const std::vector<int>& staffNumbers, double seconds, const Format& format)
{
    const auto frames = static_cast<juce::int64> (std::llround (std::clamp (seconds, 0.0, maxSeconds) * format.sampleRate));
    if (format.container == Container::wav)
        writeWavHeader (out, format, frames);
    else
        writeAiffHeader (out, format, frames);
    // Each tone turns by a fixed step a frame; a rotation keeps the loop free of sin calls.
    std::vector<std::complex<double>> phase, step;
    for (auto n : staffNumbers)
    {
        phase.emplace_back (0.0, 1.0);
        step.push_back (std::polar (1.0, juce::MathConstants<double>::twoPi * toneHz (n) / format.sampleRate));
    }
    const double level = std::min (0.1, 0.8 / std::max<size_t> (1, staffNumbers.size()));
    bool written = true;
    for (juce::int64 f = 0; f < frames && written; ++f)
    {
        double value = 0.0;
        for (size_t i = 0; i < phase.size(); ++i)
        {
            value += level * phase[i].real();
            phase[i] *= step[i];
            if ((f & 4095) == 0)
                phase[i] /= std::abs (phase[i]); // keeps rounding from changing the level
        }
        written = writeSample (out, value, format) && writeSample (out, value, format);
    }
    return written;
}
} // namespace hostsim
