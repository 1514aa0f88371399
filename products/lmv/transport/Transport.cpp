/*
 * Holds the play state and play line in a ValueTree, with an atomic copy of the playing flag for
 * other threads. Positions that arrive while stopped go straight to the tree, while those that
 * arrive during play wait in a queue until they are old enough to show. Starting play clears that
 * queue and records where the play line stood.
 */
#include "products/lmv/transport/Transport.h"

#include "products/lmv/model/Meter.h"
#include "products/lmv/state/ScoreIds.h"

#include <cmath>

namespace lmv
{
namespace
{
using sid::currentPlayStartedFrom, sid::playFromPoser, sid::playLineMeter, sid::playLinePoser;
// The values stored in playStatus. A new transport has no such property until the first start or
// stop, yet isPlaying already answers false.
constexpr int playingStatus = 1, stoppedStatus = 2;
} // namespace

Transport::Transport() : tree (sid::TRANSPORT), playing (std::make_shared<std::atomic<bool>> (false)) {}

// The copy shares the tree's data and the playing flag, but takes its own snapshot of the queue.
// Listeners are not copied, so each transport removes only those added through itself.
Transport::Transport (const Transport& other) : samples (other.samples), tree (other.tree), playing (other.playing) {}

Transport::~Transport()
{
    for (auto* listener : listeners)
        tree.removeListener (listener);
}

void Transport::setStatus (int status)
{
    // The flag changes before the tree, so a listener told of the new playStatus gets the matching
    // answer from isPlaying.
    playing->store (status == playingStatus);
    tree.setProperty (sid::playStatus, status, nullptr);
}

void Transport::markPlaying()
{
    setStatus (playingStatus);
    // Samples left from an earlier run would already be past the delay and could move the play
    // line back to an old place.
    samples.clear();
    tree.setProperty (currentPlayStartedFrom, tree.getProperty (playLinePoser).toString(), nullptr);
}

void Transport::markStopped() { setStatus (stoppedStatus); }

bool Transport::isPlaying() const { return playing->load(); }

void Transport::updatePlayLine (int barId, int pos)
{
    if (! isPlaying())
    {
        setPlayLinePoser ({ barId, pos });
        return;
    }
    const auto now = juce::Time::getMillisecondCounter();
    const auto delay = (juce::uint32) juce::jmax (0, (int) tree.getProperty (sid::playLineDelayMillis, 0));
    // The newest sample is in front, so the first one old enough is the latest that is due. With a
    // delay of 250 and samples at 0, 100, 200 and 300 ms, the call at 300 shows the one from 0.
    // The call at 400 then shows the one from 100. If none is due, the play line stays.
    samples.push_front ({ false, barId, pos, now });
    for (auto it = samples.begin(); it != samples.end(); ++it)
    {
        // Differences of the wrapping counter stay right across a wrap.
        if (now - it->timeMillis >= delay)
        {
            setPlayLinePoser ({ it->barId, it->pos });
            // Drops the shown sample and all older ones; the newer ones still wait for their turn.
            samples.erase (it, samples.end());
            return;
        }
    }
}

Transport::BeatPos Transport::getPlayLineBeatPos() const
{
    const auto poser = getPlayLinePoser();
    const auto meter = Meter::fromString (tree.getProperty (playLineMeter).toString()).value_or (Meter { 0, 0 });
    const auto ticksPerBeat = meter.getTicksPerBeat();
    // Without a usable meter the result is beat 0, tick 0, which also avoids dividing by zero.
    // Otherwise beats count from 1: position 300 at 256 ticks per beat is beat 2, tick 44.
    if (ticksPerBeat <= 0)
        return { poser.barId, 0, 0 };
    return { poser.barId, (int) std::floor ((double) poser.pos / ticksPerBeat) + 1, poser.pos % ticksPerBeat };
}

void Transport::setPlayLinePoser (const Poser& poser) { tree.setProperty (playLinePoser, poser.toString(), nullptr); }
Poser Transport::getPlayLinePoser() const { return Poser::fromString (tree.getProperty (playLinePoser).toString()); }
void Transport::setPlayFromPoser (Poser poser) { tree.setProperty (playFromPoser, poser.toString(), nullptr); }
Poser Transport::getPlayFromPoser() const { return Poser::fromString (tree.getProperty (playFromPoser).toString()); }
Poser Transport::getCurrentPlayStartedFrom() const
{
    return Poser::fromString (tree.getProperty (currentPlayStartedFrom).toString());
}

void Transport::addListener (juce::ValueTree::Listener* listener)
{
    if (listener == nullptr)
        return;
    tree.addListener (listener);
    listeners.push_back (listener);
}
} // namespace lmv
