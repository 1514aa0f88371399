#include "EngineFixture.h"
#include "RecordingOpener.h"

#include "platform/Platform.h"
#include "platform/UrlLauncher.h"

#include <gtest/gtest.h>

#include <cstdlib>


TEST (KyrPlatform, TheOpenerGetsTheExistingAbsolutePathAsItsOneArgument)
{
    kyr::test::RecordingOpener opener;
    const auto tricky = opener.place().getChildFile ("it's \"$(touch pwned)\"; & `id` x");
    ASSERT_TRUE (tricky.createDirectory());
    const auto plugin = tricky.getChildFile ("Synth $HOME.so");
    ASSERT_TRUE (plugin.replaceWithText ("binary"));

    ASSERT_TRUE (platform::UrlLauncher::openPath (tricky.getFullPathName()));
    EXPECT_EQ (opener.nextArguments(), juce::StringArray (tricky.getFullPathName()));
    ASSERT_TRUE (platform::UrlLauncher::revealFile (plugin.getFullPathName()));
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
    EXPECT_FALSE (opener.nextArguments (300));
}

TEST (KyrPlatform, TheProcessCheckFailsClosedWithoutAProcessTable)
{
    const auto proc = ov::test::makeUniqueTempFolder ("proc");
    EXPECT_EQ (platform::findProcess ("Sibelius.exe", proc), platform::ProcessPresence::unknown);
    EXPECT_EQ (platform::findProcess ("Sibelius.exe", proc.getChildFile ("absent")), platform::ProcessPresence::unknown);

    proc.getChildFile ("12/comm").create();
    proc.getChildFile ("12/comm").replaceWithText ("bash\n");
    proc.getChildFile ("12/stat").replaceWithText ("12 (bash) S 1");
    EXPECT_EQ (platform::findProcess ("Sibelius.exe", proc), platform::ProcessPresence::absent);

    proc.getChildFile ("13/comm").create();
    proc.getChildFile ("13/comm").replaceWithText ("SIBELIUS.EXE\n");
    proc.getChildFile ("13/stat").replaceWithText ("13 (SIBELIUS.EXE) Z 1");
    EXPECT_EQ (platform::findProcess ("Sibelius.exe", proc), platform::ProcessPresence::absent); // a zombie has ended
    proc.getChildFile ("13/stat").replaceWithText ("13 (SIBELIUS.EXE) S 1");
    EXPECT_EQ (platform::findProcess ("Sibelius.exe", proc), platform::ProcessPresence::running);
    proc.deleteRecursively();
}
