#include "EngineFixture.h"

#include "products/kyr/EnginePaths.h"
#include "products/kyr/PloguePluginCatalogMgr.h"
#include "products/kyr/RestorableStore.h"

#include <gtest/gtest.h>

#include <csignal>
#include <poll.h>
#include <random>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kyr;

namespace
{
const juce::StringArray targets { "/plugins/Alpha.so", "Zed;Keys;aumu" };

const juce::StringArray changed { "vst_filter_x64.cache", "vst_x64.cache", "au_filter_x64.cache", "au_x64.cache" };

/** When a pass in a child process is killed: never, a time after it has begun, or as soon as the
    first changed file has been moved into place (the kill then lands while the others are written
    or after them). */
struct Kill
{
    enum class When { never, after, atFirstWrite } when = When::never;
    int microseconds = 0;
};

/** Waits until one of the changed files is moved into the watched folder; false when none is
    within the time or the watch fails. */
bool awaitFirstWrite (int watch)
{
    if (watch < 0)
        return false;
    alignas (inotify_event) char events[4096];
    for (pollfd p { watch, POLLIN, 0 }; ::poll (&p, 1, 10'000) == 1;)
    {
        const auto got = ::read (watch, events, sizeof (events));
        for (auto at = 0L; got > 0 && at < got;)
        {
            const auto* e = reinterpret_cast<const inotify_event*> (events + at);
            if (e->len > 0 && changed.contains (juce::String (e->name)))
                return true;
            at += (long) (sizeof (inotify_event) + e->len);
        }
    }
    return false;
}

/** Runs one blacklist pass in a child process and kills it as asked; returns how long the pass
    ran, in microseconds, or -1 when no child could be started. */
int applyInChild (const juce::File& engineFolder, Kill kill)
{
    int ready[2];
    if (::pipe (ready) != 0)
        return -1;
    // Watched before the child starts, so its first move is never missed.
    const int watch = ::inotify_init1 (IN_CLOEXEC);
    if (watch >= 0)
        ::inotify_add_watch (watch, engineFolder.getFullPathName().toRawUTF8(), IN_MOVED_TO);
    const pid_t pid = ::fork();
    if (pid < 0)
    {
        // No child: a kill of this id would reach every process the user may signal.
        ::close (ready[0]);
        ::close (ready[1]);
        ::close (watch);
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
    if (kill.when == Kill::When::after)
        ::usleep ((useconds_t) kill.microseconds);
    if (kill.when == Kill::When::after || (kill.when == Kill::When::atFirstWrite && awaitFirstWrite (watch)))
        ::kill (pid, SIGKILL);
    int status = 0;
    ::waitpid (pid, &status, 0);
    ::close (watch);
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
    const auto passMicroseconds = applyInChild (engine.engineFolder(), {});
    ASSERT_GT (passMicroseconds, 0);
    const auto finished = engine.snapshot();
    for (const auto& name : changed)
        ASSERT_NE (finished.at (name), original.at (name)) << name;

    std::mt19937 random (29);
    std::uniform_int_distribution<int> delay (0, std::max (passMicroseconds, 200));
    // Rounds go on until enough kills have landed between the first and the last file written,
    // so that "old or new" is checked where it can go wrong, not only before or after the writes;
    // a kill timed by the clock alone rarely lands there on a loaded machine, so every other round
    // kills at the first file written.
    const int wantedInterrupted = 10;
    int completed = 0, untouched = 0, interrupted = 0, rounds = 0;
    for (; rounds < 1000 && (interrupted < wantedInterrupted || completed == 0 || untouched == 0); ++rounds)
    {
        SCOPED_TRACE (rounds);
        resetFolder (engine);
        const auto kill = rounds % 2 == 0 ? Kill { Kill::When::after, delay (random) } : Kill { Kill::When::atFirstWrite };
        ASSERT_GE (applyInChild (engine.engineFolder(), kill), 0) << "no child could be started";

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
    RecordProperty ("rounds", counts);
    EXPECT_GE (interrupted, wantedInterrupted) << counts;
    EXPECT_GT (completed, 0) << counts;
    EXPECT_GT (untouched, 0) << counts;
}
