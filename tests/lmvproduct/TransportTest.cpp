// The transport's play line and beat position, without a host.
#include "products/lmv/transport/Transport.h"

#include "products/lmv/state/ScoreIds.h"

#include <gtest/gtest.h>

namespace
{
TEST (Transport, BeatPositionFollowsThePlayLineMeter)
{
    struct Case
    {
        const char* meter;
        int pos, beat, tick;
    };
    // A beat is 1024 divided by the meter's lower number, and beats count from 1. In 6/8 a beat is
    // 128 long, so position 300 is two whole beats plus 44: beat 3, tick 44. A lower number of
    // zero or an empty meter gives beat 0 and tick 0, while the bar id still comes through.
    const Case cases[] = { { "6/8", 300, 3, 44 }, { "4/4", 0, 1, 0 }, { "4/4", 1023, 4, 255 }, { "3/2", 512, 2, 0 },
                           { "4/0", 300, 0, 0 }, { "", 300, 0, 0 } };
    for (const auto& c : cases)
    {
        lmv::Transport transport;
        transport.getTree().setProperty ("playLineMeter", c.meter, nullptr);
        transport.setPlayLinePoser ({ 7, c.pos });
        const auto beat = transport.getPlayLineBeatPos();
        EXPECT_EQ (beat.barId, 7) << c.meter;
        EXPECT_EQ (beat.beat, c.beat) << c.meter << " " << c.pos;
        EXPECT_EQ (beat.tick, c.tick) << c.meter << " " << c.pos;
    }
}

TEST (Transport, WithoutDelayEachPositionShowsAtOnce)
{
    lmv::Transport transport;
    transport.updatePlayLine (2, 128); // stopped: shown at once
    EXPECT_EQ (transport.getPlayLinePoser(), lmv::Poser (2, 128));
    // markPlaying takes the line's current place as the start, so the update made while stopped
    // decides it.
    transport.markPlaying();
    EXPECT_EQ (transport.getCurrentPlayStartedFrom(), lmv::Poser (2, 128));
    for (int bar = 3; bar < 6; ++bar)
    {
        transport.updatePlayLine (bar, 0);
        EXPECT_EQ (transport.getPlayLinePoser(), lmv::Poser (bar, 0));
        EXPECT_EQ (transport.getQueuedSampleCount(), 0u);
    }
}

TEST (Transport, WithADelayThePlayLineLagsAndTheQueueHoldsTheYoungerSamples)
{
    lmv::Transport transport;
    transport.getTree().setProperty (lmv::sid::playLineDelayMillis, 300, nullptr);
    transport.setPlayLinePoser ({ 1, 0 });
    transport.markPlaying();
    for (int i = 1; i <= 8; ++i)
    {
        transport.updatePlayLine (1, i * 10);
        juce::Thread::sleep (50);
    }
    // The newest samples are younger than 300 ms: the line shows one about six updates old.
    const auto shown = transport.getPlayLinePoser();
    // With exact sleeps, sample 2 is 300 ms old when sample 8 arrives, and sample 3 is by the time
    // of the read, so 20 or 30 is expected. The bounds leave room for timer slack.
    EXPECT_GE (shown.pos, 10);
    EXPECT_LE (shown.pos, 40);
    EXPECT_GE (transport.getQueuedSampleCount(), 4u);
    EXPECT_LE (transport.getQueuedSampleCount(), 7u);

    // Starting again empties the queue, so samples of the earlier run can't turn up in the new
    // one.
    transport.markPlaying();
    EXPECT_EQ (transport.getQueuedSampleCount(), 0u);
}

TEST (Transport, CopiesShareTheTreeAndThePlayingStateButNotTheListeners)
{
    struct Counter : juce::ValueTree::Listener
    {
        void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override { ++changes; }
        int changes = 0;
    } counter;
    lmv::Transport original;
    {
        lmv::Transport copy (original);
        original.addListener (&counter);
        // A null listener has to be tolerated, because property changes are still sent out after
        // this call.
        original.addListener (nullptr);
        copy.markPlaying();
        EXPECT_TRUE (original.isPlaying());
    }
    // Counted after the copy is gone, so a rise can come from markStopped alone.
    const auto before = counter.changes;
    original.markStopped();
    EXPECT_GT (counter.changes, before); // the copy's end did not remove the original's listener
    EXPECT_FALSE (original.isPlaying());
}
} // namespace
