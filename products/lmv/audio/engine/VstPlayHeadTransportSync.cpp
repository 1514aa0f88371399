/*
 * Carries a host's play head from the audio thread to the product's transport. onPlayHead stores
 * the values and raises a flag; the timer takes the flag down and lets applyLatest turn the
 * quarter-note position into a bar and ticks. Start and stop are passed on only when the playing
 * state changes, the play line on each update while playing.
 */
#include "core/HostTicks.h"
#include "products/lmv/audio/engine/VstPlayHeadTransportSync.h"

#include <cmath>

namespace lmv
{
namespace
{
constexpr int pollIntervalMs = 15;
}

VstPlayHeadTransportSync::VstPlayHeadTransportSync (Score* scoreToFollow, PlayLineTransport* transportToDrive)
    : score (scoreToFollow), transport (transportToDrive)
{
    startTimer (pollIntervalMs);
}

VstPlayHeadTransportSync::~VstPlayHeadTransportSync() { stopTimer(); }

void VstPlayHeadTransportSync::timerCallback()
{
    // The flag is cleared before the values are read, so a block arriving meanwhile raises it
    // again for the next timer call.
    if (fresh.exchange (false))
        applyLatest();
}

void VstPlayHeadTransportSync::onPlayHead (juce::AudioPlayHead* playHead) noexcept
{
    if (playHead == nullptr)
        return;
    const auto position = playHead->getPosition();
    if (! position.hasValue())
        return;
    const auto ppq = position->getPpqPosition();
    if (! ppq.hasValue())
    {
        // This also makes applyLatest ignore an earlier position that is still waiting.
        hasPosition = false;
        return;
    }
    ppqPosition = *ppq;
    playing = position->getIsPlaying();
    hasPosition = true;
    // Raised last, so that the timer finds the values already stored.
    fresh = true;
}

void VstPlayHeadTransportSync::applyLatest()
{
    if (! hasPosition || score == nullptr || transport == nullptr)
        return;
    const auto tickValue = ppqPosition.load() * utils::ticksPerQuarter;
    // Written as a negated comparison so that NaN is rejected too; what passes fits an int after
    // rounding.
    if (! (std::abs (tickValue) < (double) std::numeric_limits<int>::max()))
        return;
    const auto ticks = (int) std::lround (tickValue);
    const auto found = score->toPoser (ticks);
    const bool nowPlaying = playing;
    if (! haveLastPlaying || nowPlaying != lastPlaying)
    {
        if (nowPlaying)
        {
            // The play line is placed before playing is marked; a position outside the score still
            // starts the transport.
            if (found)
                transport->setPlayLinePoser (*found);
            transport->markPlaying();
        }
        else if (haveLastPlaying)
        {
            transport->markStopped();
        }
        lastPlaying = nowPlaying;
        haveLastPlaying = true;
    }
    // If the transport is no longer playing while the host runs on, its play line is left alone.
    if (nowPlaying && transport->isPlaying() && found)
        transport->updatePlayLine (found->barId, found->pos);
}
} // namespace lmv
