/*
 * Exercises the platform layer through its public calls while replacing what surrounds it. Paths
 * go to a recording xdg-open that reports its arguments through a file, process lookups read a
 * temporary folder laid out like Linux's /proc, and the host name is also read from a separately
 * built program. The tests share no state, and those that need a temporary folder make their own.
 */
#include "EngineFixture.h"
#include "RecordingOpener.h"

#include "platform/Platform.h"
#include "platform/UrlLauncher.h"

#include <gtest/gtest.h>

#include <cstdlib>


TEST (KyrPlatform, TheOpenerGetsTheExistingAbsolutePathAsItsOneArgument)
{
    kyr::test::RecordingOpener opener;
    // A shell that parsed this name would split it at the semicolon and ampersand or run the
    // touch, so the two pwned checks below look for that file both in the opener's folder and in
    // this one.
    const auto tricky = opener.place().getChildFile ("it's \"$(touch pwned)\"; & `id` x");
    ASSERT_TRUE (tricky.createDirectory());
    const auto plugin = tricky.getChildFile ("Synth $HOME.so");
    ASSERT_TRUE (plugin.replaceWithText ("binary"));

    ASSERT_TRUE (platform::UrlLauncher::openPath (tricky.getFullPathName()));
    EXPECT_EQ (opener.nextArguments(), juce::StringArray (tricky.getFullPathName()));
    ASSERT_TRUE (platform::UrlLauncher::revealFile (plugin.getFullPathName()));
    // Revealing a file hands over the folder that holds it. The call to nextArguments above
    // deleted its record, so this one comes from the second run.
    EXPECT_EQ (opener.nextArguments(), juce::StringArray (tricky.getFullPathName()));
    EXPECT_FALSE (opener.place().getChildFile ("pwned").exists());
    EXPECT_FALSE (tricky.getChildFile ("pwned").exists());

    for (const auto& refused : { juce::String ("relative/folder"), juce::String ("-h"), juce::String ("C:\\VST\\Synth.dll"),
                                        tricky.getChildFile ("missing.so").getFullPathName(), juce::String() })
    {
        SCOPED_TRACE (refused);
        EXPECT_FALSE (platform::UrlLauncher::openPath (refused));
        EXPECT_FALSE (platform::UrlLauncher::revealFile (refused));
    }
    // The opener runs as its own process, so a launch by one of the ten refused calls could be
    // recorded late; the 300 ms wait leaves time for that.
    EXPECT_FALSE (opener.nextArguments (300));
}

TEST (KyrPlatform, TheProcessCheckFailsClosedWithoutAProcessTable)
{
    const auto proc = ov::test::makeUniqueTempFolder ("proc");
    const juce::ScopeGuard removeProc { [&proc] { proc.deleteRecursively(); } };
    // A table without a single process, or no table, says nothing about what is running, so the
    // answer is unknown and not absent.
    EXPECT_EQ (platform::findProcess ("Sibelius.exe", proc), platform::ProcessPresence::unknown);
    EXPECT_EQ (platform::findProcess ("Sibelius.exe", proc.getChildFile ("absent")), platform::ProcessPresence::unknown);

    // Besides the file, create() makes the folder 12, which has to exist before text can be
    // written into it.
    proc.getChildFile ("12/comm").create();
    proc.getChildFile ("12/comm").replaceWithText ("bash\n");
    proc.getChildFile ("12/stat").replaceWithText ("12 (bash) S 1");
    EXPECT_EQ (platform::findProcess ("Sibelius.exe", proc), platform::ProcessPresence::absent);

    proc.getChildFile ("13/comm").create();
    proc.getChildFile ("13/comm").replaceWithText ("SIBELIUS.EXE\n");
    proc.getChildFile ("13/stat").replaceWithText ("13 (SIBELIUS.EXE) Z 1");
    EXPECT_EQ (platform::findProcess ("Sibelius.exe", proc), platform::ProcessPresence::absent); // a zombie has ended
    // Only the state letter changes, from Z to S, and the answer turns to running. The upper-case
    // name therefore matches the mixed-case request.
    proc.getChildFile ("13/stat").replaceWithText ("13 (SIBELIUS.EXE) S 1");
    EXPECT_EQ (platform::findProcess ("Sibelius.exe", proc), platform::ProcessPresence::running);
    proc.deleteRecursively();
}

TEST (KyrPlatform, OnlyATestBuildTakesTheHostsProcessNameFromTheEnvironment)
{
    // Every test process names its hosts privately; the shipped form ignores that variable, so a
    // stray one in a user's environment can neither hide the host from the scan-list manager
    // nor make the kit take another process for it.
    const juce::String privateName (std::getenv ("OV_HOST_PROCESS_NAME"));
    // An unset variable gives an empty string, which fails here before any name is compared.
    ASSERT_TRUE (privateName.startsWith ("ovhost-"));
#if OV_HOST_NAME_SWITCH
    EXPECT_EQ (platform::hostProcessName(), privateName);
#endif
    juce::ChildProcess shipped;
    // The child inherits this environment, private name included, so it has the chance to print
    // that name.
    ASSERT_TRUE (shipped.start (OV_SHIPPED_HOST_NAME_PATH));
    // The framework announces its version first in a debug build.
    EXPECT_EQ (shipped.readAllProcessOutput().trim().fromLastOccurrenceOf ("\n", false, false), "Sibelius.exe");
}
