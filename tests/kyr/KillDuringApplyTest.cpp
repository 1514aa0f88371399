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
    int completed = 0, untouched = 0;
    for (int round = 0; round < 200; ++round)
    {
        SCOPED_TRACE (round);
        resetFolder (engine);
        applyInChild (engine.engineFolder(), delay (random));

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
    std::cout << "pass " << passMicroseconds << " us; completed " << completed << ", untouched " << untouched
              << ", interrupted " << 200 - completed - untouched << " of 200\n";
}
