// A persistent request's reply either arrives or the request ends as failed, once.
#include "products/lmv/actions/PendingReply.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace
{
// Checks which handler runs when a reply comes in time, late, twice or not at all. start() takes a
// reply handler, a timeout handler and optionally one for late replies, and returns the callback
// that a sender would invoke. The tests invoke it themselves around the deadline and count the
// outcomes, using runUntil with a condition that stays false where a set time has to pass.
struct Outcome
{
    int replies = 0, timeouts = 0;
};

TEST (PendingReply, AReplyThatNeverComesEndsAsAFailureOnce)
{
    lmv::PendingReply pending (100);
    Outcome outcome;
    auto callback = pending.start ([&] (juce::var) { ++outcome.replies; }, [&] { ++outcome.timeouts; });
    EXPECT_TRUE (pending.isAwaiting());
    ov::test::runUntil ([&] { return outcome.timeouts > 0; });
    callback (true); // too late
    // Waits longer than the 100 ms deadline, so a second timeout would be counted.
    ov::test::runUntil ([] { return false; }, 150);
    EXPECT_EQ (outcome.timeouts, 1);
    EXPECT_EQ (outcome.replies, 0);
    EXPECT_FALSE (pending.isAwaiting());
}

TEST (PendingReply, ALateReplyIsToldOnceUnlessALaterRequestStarted)
{
    struct Case { const char* what; bool laterRequest; int lateCalls; };
    for (const auto& c : { Case { "alone", false, 1 }, Case { "superseded", true, 0 } })
    {
        lmv::PendingReply pending (50);
        Outcome outcome;
        int late = 0;
        auto callback = pending.start ([&] (juce::var) { ++outcome.replies; }, [&] { ++outcome.timeouts; }, [&] { ++late; });
        ASSERT_TRUE (ov::test::runUntil ([&] { return outcome.timeouts > 0; }));
        if (c.laterRequest)
            pending.start ([] (juce::var) {}, [] {});
        // Called twice so that a repeated late reply would show: alone, late must stop at 1;
        // superseded, it must stay 0.
        callback (true);
        callback (true);
        EXPECT_EQ (late, c.lateCalls) << c.what;
        EXPECT_EQ (outcome.replies, 0) << c.what;
    }
}

TEST (PendingReply, AReplyInTimeCancelsTheDeadlineAndANewRequestSupersedesTheOld)
{
    lmv::PendingReply pending (100);
    Outcome first, second;
    auto firstCallback = pending.start ([&] (juce::var) { ++first.replies; }, [&] { ++first.timeouts; });
    auto secondCallback = pending.start ([&] (juce::var) { ++second.replies; }, [&] { ++second.timeouts; });
    firstCallback (1);
    secondCallback (2);
    secondCallback (3); // a reply is taken once
    // Outlasts both 100 ms deadlines, so one that was not cancelled would show up in the timeout
    // counts.
    ov::test::runUntil ([] { return false; }, 250);
    EXPECT_EQ (first.replies + first.timeouts, 0);
    EXPECT_EQ (second.replies, 1);
    EXPECT_EQ (second.timeouts, 0);
}

TEST (PendingReply, NothingRunsAfterTheOwnerIsGone)
{
    Outcome outcome;
    // Lives outside the block so that it can still be called after the request object is
    // destroyed.
    std::function<void (juce::var)> callback;
    {
        lmv::PendingReply pending (50);
        callback = pending.start ([&] (juce::var) { ++outcome.replies; }, [&] { ++outcome.timeouts; });
    }
    callback (1);
    ov::test::runUntil ([] { return false; }, 150);
    EXPECT_EQ (outcome.replies + outcome.timeouts, 0);
}
} // namespace
