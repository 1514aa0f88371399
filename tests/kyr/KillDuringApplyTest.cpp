#include "EngineFixture.h"

#include "products/kyr/EnginePaths.h"
#include "products/kyr/PloguePluginCatalogMgr.h"
#include "products/kyr/RestorableStore.h"

#include <gtest/gtest.h>

#include <csignal>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

using namespace kyr;

namespace
{
const juce::StringArray targets { "/plugins/Alpha.so", "Zed;Keys;aumu" };

/** Runs one blacklist pass in a child process and kills it the given time after the pass has
    begun (never when negative); returns how long the pass ran, in microseconds. */
int applyInChild (const juce::File& engineFolder, int killAfterMicroseconds)
{
    int ready[2];
    if (::pipe (ready) != 0)
        return -1;
    const pid_t pid = ::fork();
    if (pid < 0)
    {
        // No child: a kill of this id would reach every process the user may signal.
        ::close (ready[0]);
        ::close (ready[1]);
        return -1;
    }
    if (pid == 0)
    {
        ::close (ready[0]);
        PloguePluginCatalogMgr catalog { engineFolder };
        catalog.setHostCheck ([] { return platform::ProcessPresence::absent; });
        const char go = 1;
        (void) ::write (ready[1], &go, 1);
        ::_exit (catalog.applyBlacklist (targets) ? 0 : 1);
    }
    ::close (ready[1]);
    char go = 0;
    (void) ::read (ready[0], &go, 1);
    ::close (ready[0]);
    const auto begun = juce::Time::getHighResolutionTicks();
    if (killAfterMicroseconds >= 0)
    {
        ::usleep ((useconds_t) killAfterMicroseconds);
        ::kill (pid, SIGKILL);
    }
    int status = 0;
    ::waitpid (pid, &status, 0);
    return (int) (juce::Time::highResolutionTicksToSeconds (juce::Time::getHighResolutionTicks() - begun) * 1.0e6);
}

void resetFolder (const kyr::test::EngineFixture& engine)
{
    engine.engineFolder().deleteRecursively();
    engine.engineFolder().createDirectory();
    engine.writeStandardFiles();
}
} // namespace

TEST (KyrKillDuringApply, EveryFileIsOldOrNewAndNoLineIsLost)
{
    // In memory when it can be: the passes then take little time and the rounds stay short.
    const juce::File shm ("/dev/shm");
    kyr::test::EngineFixture engine (ov::test::makeUniqueTempFolder (shm.isDirectory() ? "/dev/shm/kyr-engine" : "kyr-engine"));
    const auto original = engine.writeStandardFiles();

    // One undisturbed pass gives the new contents and how long a pass takes.
    const auto passMicroseconds = applyInChild (engine.engineFolder(), -1);
    ASSERT_GT (passMicroseconds, 0);
    const auto finished = engine.snapshot();
    const juce::StringArray changed { "vst_filter_x64.cache", "vst_x64.cache", "au_filter_x64.cache", "au_x64.cache" };
    for (const auto& name : changed)
        ASSERT_NE (finished.at (name), original.at (name)) << name;

    std::mt19937 random (29);
    // The writes happen in the first half of a pass; the reload of the catalog follows them.
    std::uniform_int_distribution<int> delay (0, std::max (passMicroseconds * 3 / 5, 200));
    // Rounds go on until enough kills have landed between the first and the last file written,
    // so that "old or new" is checked where it can go wrong, not only before or after the writes.
    const int wantedInterrupted = 10;
    int completed = 0, untouched = 0, interrupted = 0, rounds = 0;
    for (; rounds < 1000 && (interrupted < wantedInterrupted || completed == 0 || untouched == 0); ++rounds)
    {
        SCOPED_TRACE (rounds);
        resetFolder (engine);
        ASSERT_GE (applyInChild (engine.engineFolder(), delay (random)), 0) << "no child could be started";

        const auto now = engine.snapshot();
        int newFiles = 0;
        for (const auto& name : changed)
        {
            const auto& bytes = now.at (name);
            ASSERT_TRUE (bytes == original.at (name) || bytes == finished.at (name)) << name;
            newFiles += bytes == finished.at (name) ? 1 : 0;
        }
        completed += newFiles == changed.size() ? 1 : 0;
        untouched += newFiles == 0 ? 1 : 0;
        interrupted += newFiles > 0 && newFiles < changed.size() ? 1 : 0;

        // Every backup holds the old content of its file.
        for (const auto& [name, bytes] : now)
            if (name.startsWith ("KyrrinBackups/") && name.endsWith (".cache"))
            {
                const auto base = name.fromFirstOccurrenceOf ("/", false, false).upToFirstOccurrenceOf (".", false, false);
                ASSERT_EQ (bytes, original.at (base + ".cache")) << name;
            }

        // A line that left its cache is in the store.
        const auto store = restorableStoreFile (engine.engineFolder());
        if (now.at ("vst_x64.cache") == finished.at ("vst_x64.cache"))
        {
            ASSERT_TRUE (lookupRestorableStore ("/plugins/alpha.so", store));
        }
        if (now.at ("au_x64.cache") == finished.at ("au_x64.cache"))
        {
            ASSERT_TRUE (lookupRestorableStore ("Zed;Keys;aumu", store));
        }
    }
    const auto counts = "pass " + std::to_string (passMicroseconds) + " us; in " + std::to_string (rounds) + " rounds: completed "
                        + std::to_string (completed) + ", untouched " + std::to_string (untouched) + ", interrupted "
                        + std::to_string (interrupted);
    EXPECT_GE (interrupted, wantedInterrupted) << counts;
    EXPECT_GT (completed, 0) << counts;
    EXPECT_GT (untouched, 0) << counts;
}
