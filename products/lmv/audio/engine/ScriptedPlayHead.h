#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>

namespace lmv
{
/** A play head that moves by a script instead of a host's transport: a tempo, a quarter-note
    position that advances with every rendered block, and a playing flag. Read on the audio thread;
    the script may be changed from any thread. */
class ScriptedPlayHead : public juce::AudioPlayHead
{
public:
    ScriptedPlayHead (double bpm, double startPpq, bool playing);

    juce::Optional<PositionInfo> getPosition() const override;

    /** Moves the position on by a block at the given sample rate (while playing). */
    void advance (int numSamples, double sampleRate) noexcept;
    void setPlaying (bool shouldPlay) noexcept { playing = shouldPlay; }
    void setPpq (double ppq) noexcept { ppqPosition = ppq; }
    void setBpm (double newBpm) noexcept { bpm = newBpm; }
    double getPpq() const noexcept { return ppqPosition; }

private:
    std::atomic<double> bpm, ppqPosition;
    std::atomic<bool> playing;
};
} // namespace lmv
