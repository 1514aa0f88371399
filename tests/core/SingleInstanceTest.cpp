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

    /** Claims as the running kit does, receiving into `received` once it is the first. */
    Launch claim (platform::SingleInstance& instance, const juce::String& commandLine, int timeoutMs = 15000)
    {
        const auto launch = instance.claimOrForward (commandLine, timeoutMs);
        if (launch == Launch::first)
            instance.startReceiving ([this] (const juce::String& line) { received.add (line); });
        return launch;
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
            result = later.claimOrForward (commandLine);
            done = true;
        });
        ov::test::runUntil ([&done] { return done.load(); });
        launch.join();
        return result;
    }
};
} // namespace

TEST_F (SingleInstanceFixture, LaterLaunchesHandTheirCommandLinesToTheFirst)
{
    platform::SingleInstance first (folder);
    ASSERT_EQ (claim (first, ""), Launch::first);

    const juce::String lines[] = { "--open-product \"KYR\"", "", juce::CharPointer_UTF8 ("--hub \xc3\xa9t\xc3\xa9\n\ttab") };
    for (const auto& line : lines)
        EXPECT_EQ (launchLater (line), Launch::forwarded);

    ASSERT_EQ (received.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (received[i], lines[i]);
}

// The running kit claims before the framework starts and receives once its message thread exists:
// a launch made in between waits for it, and its command line is neither refused nor lost.
TEST_F (SingleInstanceFixture, ALaunchMadeBeforeTheFirstReceivesIsHandedOverOnceItDoes)
{
    platform::SingleInstance first (folder);
    ASSERT_EQ (first.claimOrForward (""), Launch::first);

    std::atomic<bool> done { false };
    std::atomic<Launch> result { Launch::noAnswer };
    std::thread launch ([&]
    {
        platform::SingleInstance later (folder);
        result = later.claimOrForward ("--open-product KYR");
        done = true;
    });
    std::this_thread::sleep_for (std::chrono::milliseconds (300));
    EXPECT_FALSE (done.load()) << "the launch ended before the first instance could take its command line";

    first.startReceiving ([this] (const juce::String& line) { received.add (line); });
    EXPECT_TRUE (ov::test::runUntil ([&done] { return done.load(); }));
    launch.join();
    EXPECT_EQ (result.load(), Launch::forwarded);
    EXPECT_EQ (received, juce::StringArray { "--open-product KYR" });
}

TEST_F (SingleInstanceFixture, TheNextLaunchAfterTheFirstEndsBecomesFirst)
{
    {
        platform::SingleInstance first (folder);
        ASSERT_EQ (claim (first, ""), Launch::first);
    }
    platform::SingleInstance next (folder);
    EXPECT_EQ (claim (next, "--hub"), Launch::first);

    EXPECT_EQ (launchLater ("--hub"), Launch::forwarded);
    EXPECT_EQ (received, juce::StringArray { "--hub" });
}

TEST_F (SingleInstanceFixture, AnEndingInstanceTakesNoMoreCommandLines)
{
    auto ending = std::make_unique<platform::SingleInstance> (folder);
    ASSERT_EQ (claim (*ending, ""), Launch::first);
    ending->stopListening();

    platform::SingleInstance meanwhile (folder);
    EXPECT_EQ (claim (meanwhile, "--hub", 200), Launch::noAnswer);
    ending.reset();
    platform::SingleInstance next (folder);
    EXPECT_EQ (claim (next, "--hub", 200), Launch::first);
    ASSERT_TRUE (ov::test::runPostedMessages());
    EXPECT_TRUE (received.isEmpty());
}

TEST_F (SingleInstanceFixture, AnOversizedCommandLineIsRefused)
{
    platform::SingleInstance first (folder);
    ASSERT_EQ (claim (first, ""), Launch::first);

    platform::SingleInstance later (folder);
    const auto huge = juce::String::repeatedString ("x", (int) platform::SingleInstance::maxMessageBytes + 1);
    EXPECT_EQ (claim (later, huge, 300), Launch::noAnswer);
    ASSERT_TRUE (ov::test::runPostedMessages());
    EXPECT_TRUE (received.isEmpty());
}

TEST_F (SingleInstanceFixture, AnUnwritableFolderRunsWithoutALock)
{
    const auto file = home.path().getChildFile ("not-a-folder");
    file.replaceWithText ("x");
    platform::SingleInstance alone (file);
    EXPECT_EQ (claim (alone, ""), Launch::lockUnavailable);
}

TEST_F (SingleInstanceFixture, ALaunchReceivedByAQuittingInstanceRunsAsTheNextOne)
{
    auto quitting = std::make_unique<platform::SingleInstance> (folder);
    ASSERT_EQ (claim (*quitting, ""), Launch::first);

    // The launch arrives, but the message thread decides to quit before it runs the command line.
    std::atomic<Launch> result { Launch::noAnswer };
    platform::SingleInstance next (folder);
    std::thread launch ([&] { result = next.claimOrForward ("--open-product KYR"); });
    EXPECT_TRUE (waitWithoutRunningMessages ([&] { return quitting->hasCommandLineWaiting(); }))
        << "the command line never reached the running instance";
    quitting.reset();
    launch.join();

    EXPECT_EQ (result.load(), Launch::first);
    ASSERT_TRUE (ov::test::runPostedMessages());
    EXPECT_TRUE (received.isEmpty());
}
