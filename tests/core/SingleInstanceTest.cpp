#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/SingleInstance.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

using Launch = platform::SingleInstance::Launch;

namespace
{
/** Waits for another thread's progress while the message thread runs nothing, for the cases
    where running a posted message would take away the state the test needs. */
bool waitWithoutRunningMessages (const std::function<bool()>& condition, int timeoutMs = 30000)
{
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    while (! condition() && juce::Time::getMillisecondCounter() < deadline)
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    return condition();
}

struct SingleInstanceFixture : ::testing::Test
{
    ov::test::ScopedTempHome home;
    // Deep enough that the socket's full path would not fit a socket address.
    juce::File folder = home.path().getChildFile (juce::String::repeatedString ("deep folder/", 12));
    juce::StringArray received;

    platform::SingleInstance::Receiver collect()
    {
        return [this] (const juce::String& commandLine) { received.add (commandLine); };
    }

    /** A later launch, made from another thread as another process would make it: the running
        instance answers only once its message thread has taken the command line. */
    Launch launchLater (const juce::String& commandLine)
    {
        std::atomic<bool> done { false };
        Launch result = Launch::noAnswer;
        std::thread launch ([&]
        {
            platform::SingleInstance later (folder);
            result = later.claimOrForward (commandLine, [] (const juce::String&) { ADD_FAILURE(); });
            done = true;
        });
        ov::test::runUntil ([&done] { return done.load(); }, 20000);
        launch.join();
        return result;
    }
};
} // namespace

TEST_F (SingleInstanceFixture, LaterLaunchesHandTheirCommandLinesToTheFirst)
{
    platform::SingleInstance first (folder);
    ASSERT_EQ (first.claimOrForward ("", collect()), Launch::first);

    const juce::String lines[] = { "--open-product \"KYR\"", "", juce::CharPointer_UTF8 ("--hub \xc3\xa9t\xc3\xa9\n\ttab") };
    for (const auto& line : lines)
        EXPECT_EQ (launchLater (line), Launch::forwarded);

    ASSERT_EQ (received.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (received[i], lines[i]);
}

TEST_F (SingleInstanceFixture, TheNextLaunchAfterTheFirstEndsBecomesFirst)
{
    {
        platform::SingleInstance first (folder);
        ASSERT_EQ (first.claimOrForward ("", collect()), Launch::first);
    }
    platform::SingleInstance next (folder);
    EXPECT_EQ (next.claimOrForward ("--hub", collect()), Launch::first);

    EXPECT_EQ (launchLater ("--hub"), Launch::forwarded);
    EXPECT_EQ (received, juce::StringArray { "--hub" });
}

TEST_F (SingleInstanceFixture, AnEndingInstanceTakesNoMoreCommandLines)
{
    auto ending = std::make_unique<platform::SingleInstance> (folder);
    ASSERT_EQ (ending->claimOrForward ("", collect()), Launch::first);
    ending->stopListening();

    platform::SingleInstance meanwhile (folder);
    EXPECT_EQ (meanwhile.claimOrForward ("--hub", collect(), 200), Launch::noAnswer);
    ending.reset();
    platform::SingleInstance next (folder);
    EXPECT_EQ (next.claimOrForward ("--hub", collect(), 200), Launch::first);
    ASSERT_TRUE (ov::test::runPostedMessages());
    EXPECT_TRUE (received.isEmpty());
}

TEST_F (SingleInstanceFixture, AnOversizedCommandLineIsRefused)
{
    platform::SingleInstance first (folder);
    ASSERT_EQ (first.claimOrForward ("", collect()), Launch::first);

    platform::SingleInstance later (folder);
    const auto huge = juce::String::repeatedString ("x", (int) platform::SingleInstance::maxMessageBytes + 1);
    EXPECT_EQ (later.claimOrForward (huge, collect(), 300), Launch::noAnswer);
    ASSERT_TRUE (ov::test::runPostedMessages());
    EXPECT_TRUE (received.isEmpty());
}

TEST_F (SingleInstanceFixture, AnUnwritableFolderRunsWithoutALock)
{
    const auto file = home.path().getChildFile ("not-a-folder");
    file.replaceWithText ("x");
    platform::SingleInstance alone (file);
    EXPECT_EQ (alone.claimOrForward ("", collect()), Launch::lockUnavailable);
}

TEST_F (SingleInstanceFixture, ALaunchReceivedByAQuittingInstanceRunsAsTheNextOne)
{
    auto quitting = std::make_unique<platform::SingleInstance> (folder);
    ASSERT_EQ (quitting->claimOrForward ("", collect()), Launch::first);

    // The launch arrives, but the message thread decides to quit before it runs the command line.
    std::atomic<Launch> result { Launch::noAnswer };
    platform::SingleInstance next (folder);
    std::thread launch ([&] { result = next.claimOrForward ("--open-product KYR", [] (const juce::String&) {}); });
    EXPECT_TRUE (waitWithoutRunningMessages ([&] { return quitting->hasCommandLineWaiting(); }))
        << "the command line never reached the running instance";
    quitting.reset();
    launch.join();

    EXPECT_EQ (result.load(), Launch::first);
    ASSERT_TRUE (ov::test::runPostedMessages());
    EXPECT_TRUE (received.isEmpty());
}
