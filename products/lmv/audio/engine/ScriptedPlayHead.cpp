/*
 * Keeps a tempo, a position and a playing flag in atomics and reports them the way a host's play
 * head would.
 */
#include "products/lmv/audio/engine/ScriptedPlayHead.h"

namespace lmv
{
ScriptedPlayHead::ScriptedPlayHead (double tempo, double startPpq, bool isPlaying)
    : bpm (tempo), ppqPosition (startPpq), playing (isPlaying)
{
}

juce::Optional<juce::AudioPlayHead::PositionInfo> ScriptedPlayHead::getPosition() const
{
    PositionInfo info;
    info.setBpm (bpm.load());
    info.setPpqPosition (ppqPosition.load());
    info.setIsPlaying (playing.load());
    return info;
}

void ScriptedPlayHead::advance (int numSamples, double sampleRate) noexcept
{
    // At 120 bpm, 24000 samples at 48000 Hz last 0.5 s and move the position by 1 quarter note.
    if (playing && sampleRate > 0.0)
        ppqPosition = ppqPosition + numSamples / sampleRate * bpm / 60.0;
}
} // namespace lmv
