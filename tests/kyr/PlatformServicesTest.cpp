#include "EngineFixture.h"

#include "platform/Platform.h"
#include "platform/UrlLauncher.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
/** Puts a stand-in "xdg-open" first on PATH that writes each argument it gets on a line of a file. */
class RecordingOpener
{
public:
    RecordingOpener() : folder (ov::test::makeUniqueTempFolder ("opener"))
    {
        const auto script = folder.getChildFile ("bin/xdg-open");
        script.getParentDirectory().createDirectory();
        script.replaceWithText ("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + record().getFullPathName() + ".part\"\nmv \""
                                + record().getFullPathName() + ".part\" \"" + record().getFullPathName() + "\"\n", false, false, "\n");
        script.setExecutePermission (true);
        oldPath = std::getenv ("PATH");
        ::setenv ("PATH", (script.getParentDirectory().getFullPathName() + ":" + oldPath).toRawUTF8(), 1);
    }
    ~RecordingOpener()
    {
        ::setenv ("PATH", oldPath.toRawUTF8(), 1);
        folder.deleteRecursively();
    }

    juce::File record() const { return folder.getChildFile ("arguments.txt"); }
    juce::File place() const { return folder; }

    /** The arguments of the next run, or nothing when it did not run within the time. */
    std::optional<juce::StringArray> nextArguments (int timeoutMs = 5000)
    {
        const bool ran = ov::test::runUntil ([this] { return record().existsAsFile(); }, timeoutMs);
        if (! ran)
            return std::nullopt;
        auto lines = juce::StringArray::fromLines (record().loadFileAsString().trimEnd());
        record().deleteFile();
        return lines;
    }

private:
    juce::File folder;
    juce::String oldPath;
};
} // namespace

TEST (KyrPlatform, TheOpenerGetsTheExistingAbsolutePathAsItsOneArgument)
{
    RecordingOpener opener;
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

    for (const juce::String refused : { juce::String ("relative/folder"), juce::String ("-h"), juce::String ("C:\\VST\\Synth.dll"),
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
