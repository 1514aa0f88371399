// Files and links are opened by the desktop's opener with the path as one argument; no shell
// ever reads the path.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/DesktopLauncher.h"

#include <cstdlib>

namespace
{
/** An "xdg-open" of the test's own, first on PATH, that writes each argument on a line. */
struct RecordingOpener
{
    // Puts the script's folder ahead of the old PATH, which stays because the script itself needs
    // mv.
    RecordingOpener()
    {
        const auto script = bin.getChildFile ("xdg-open");
        // The lines go to a .tmp file that is then renamed, so the record appears only when
        // complete; arguments() waits for nothing more than its existence.
        script.replaceWithText ("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + record.getFullPathName() + ".tmp\"\n"
                                "mv \"" + record.getFullPathName() + ".tmp\" \"" + record.getFullPathName() + "\"\n",
                                false, false, "\n");
        script.setExecutePermission (true);
        const char* path = std::getenv ("PATH");
        oldPath = path != nullptr ? path : "";
        ::setenv ("PATH", (bin.getFullPathName() + ":" + oldPath).toRawUTF8(), 1);
    }
    ~RecordingOpener()
    {
        ::setenv ("PATH", oldPath.toRawUTF8(), 1);
        bin.deleteRecursively();
    }

    // Waits for one launch and deletes its record, so the next call can't read stale arguments.
    // Returns an empty list if no record appears in time; empty arguments are dropped.
    juce::StringArray arguments()
    {
        if (! ov::test::runUntil ([this] { return record.existsAsFile(); }))
            return {};
        auto lines = juce::StringArray::fromLines (record.loadFileAsString());
        lines.removeEmptyStrings();
        record.deleteFile();
        return lines;
    }

    // Must stay declared before record, whose initialiser uses it.
    juce::File bin = ov::test::makeUniqueTempFolder ("ov-opener");
    juce::File record = bin.getChildFile ("arguments");
    juce::String oldPath;
};
} // namespace

TEST (DesktopLauncher, ThePathReachesTheOpenerAsOneArgumentUnread)
{
    RecordingOpener opener;
    const auto marker = opener.bin.getChildFile ("ran");
    // A shell reading either of the first two would create the marker; the link's $(id) would show
    // only as a changed argument.
    const juce::String targets[] = {
        "/tmp/Log \"Files\"; touch '" + marker.getFullPathName() + "'",
        "/tmp/$(touch " + marker.getFullPathName() + ")/`id`",
        "https://example.org/a?b=1&c=$(id)",
    };
    for (const auto& target : targets)
    {
        SCOPED_TRACE (target);
        ASSERT_TRUE (platform::openWithDesktop (target));
        EXPECT_EQ (opener.arguments(), juce::StringArray { target });
    }
    EXPECT_FALSE (marker.exists());

    // Neither the file nor its folder is created here; the opener is expected to get the parent
    // folder, its space intact.
    const auto file = opener.bin.getChildFile ("log folder").getChildFile ("lmv_crash_log.dmp");
    ASSERT_TRUE (platform::revealInFileManager (file));
    EXPECT_EQ (opener.arguments(), juce::StringArray { file.getParentDirectory().getFullPathName() });
}

TEST (DesktopLauncher, TextThatIsNeitherAnAbsolutePathNorALinkIsRefused)
{
    RecordingOpener opener;
    for (const char* text : { "--help", "relative/path", "", "mailto" })
    {
        EXPECT_FALSE (platform::openWithDesktop (text)) << text;
    }
    // Gives an opener started by mistake time to leave its record before the check that there is
    // none.
    ov::test::pumpFor (100);
    EXPECT_FALSE (opener.record.exists());
}
