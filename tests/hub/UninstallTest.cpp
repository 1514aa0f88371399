/*
 * Runs the real uninstallation against kit folders made in a temporary home and checks which files
 * are left and which message boxes appeared. A test first builds its folders, then creates an
 * Answers object to reply to the question, and only then calls uninstallKit(). The reply decides
 * the outcome: 1 removes everything, 2 keeps the settings, 0 cancels. Most of the rest covers what
 * stands in the way, such as links, files that cannot be deleted and a running host.
 */
#include "app/Uninstall.h"
#include "core/KitFolders.h"
#include "platform/Platform.h"
#include "ui/Dialogs.h"

#include "RunningProcess.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace
{
// A kit folder with everything the uninstallation deals with.
juce::File makeKitFolder (const juce::String& hostFolder)
{
    // The host folder's name is a parameter so that a test can have kits for several host versions
    // side by side.
    const auto kit = platform::getUserAppDataFolder().getChildFile ("Avid").getChildFile (hostFolder)
                         .getChildFile ("Plugins").getChildFile ("(O) Orvanta Tools");
    for (const auto* path : { "KLE.plg", "LMV.plg", "OV_Harp.plg", "LMV_Extra.plg", "Other.plg", "install.log",
                              "App/temp/AppState.xml", "App/temp/cache/a.bin", "log/lmv_crash_log.dmp",
                              "Preferences/presets.xml" })
    {
        // Parents are created first because the listed paths are nested; the content does not
        // matter, only that the file exists.
        const auto file = kit.getChildFile (path);
        file.getParentDirectory().createDirectory();
        file.replaceWithText ("x");
    }
    return kit;
}

// Replies to dialogs for as long as it lives and records each one as "title: message". The
// installed function holds this object's address, so the object must stay where it was built.
struct Answers
{
    Answers (int questionAnswer)
    {
        gfx::setDialogAnswerer ([this, questionAnswer] (const juce::String& title, const juce::String& message)
        {
            boxes.add (title + ": " + message);
            // Only the settings question gets the chosen answer; a failure or refusal message gets
            // 0.
            return message.contains ("settings") ? questionAnswer : 0;
        });
    }
    ~Answers() { gfx::setDialogAnswerer ({}); }
    juce::StringArray boxes;
};

// Makes a file impossible to delete for this thread; undone on destruction. Its folder is made
// read-only; root is bound by that too once this thread gives up overriding file permissions
// (capabilities belong to each thread, so the rest of the process keeps them).
struct UndeletableFile
{
    explicit UndeletableFile (juce::File f) : file (std::move (f))
    {
        // If root cannot give up its overrides, the read-only folder would not stop it, so locked
        // stays false and the test skips itself.
        if (geteuid() == 0 && ! setOverrides (false))
            return;
        // Deleting a file needs write permission on its folder, not on the file, so the folder is
        // what gets locked. Its subfolders are left alone.
        locked = file.getParentDirectory().setReadOnly (true, false);
    }
    // Must run before the temporary home is cleaned up, or the locked folder would stay behind.
    // Tests therefore declare the lock after the home.
    ~UndeletableFile()
    {
        if (geteuid() == 0)
            setOverrides (true);
        file.getParentDirectory().setReadOnly (false, false);
    }
    /** Raises or lowers this thread's permission overrides among the capabilities it holds. */
    static bool setOverrides (bool on)
    {
        // Process id 0 means the calling thread. Version 3 of the interface passes 64 capability
        // bits as two 32-bit halves, hence the array of two.
        __user_cap_header_struct header { _LINUX_CAPABILITY_VERSION_3, 0 };
        __user_cap_data_struct data[2] {};
        if (::syscall (SYS_capget, &header, data) != 0)
            return false;
        // These capabilities are numbers 1, 2 and 3, so the mask is 2 + 4 + 8 = 14 and lies wholly
        // in the first half, data[0].
        const auto overrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);
        // Only the effective set changes. The permitted set keeps the bits, which is what lets
        // them be raised again later, and raising never asks for a bit the thread does not hold.
        data[0].effective = on ? data[0].effective | (data[0].permitted & overrides) : data[0].effective & ~overrides;
        return ::syscall (SYS_capset, &header, data) == 0;
    }
    juce::File file;
    bool locked = false;
};

// What survives when the settings are kept: the preferences, and a plug-in in the same folder that
// is not one of the kit's. With answer 1 these go as well, together with the folder.
const char* const kept[] = { "Preferences/presets.xml", "Other.plg" };
const char* const removed[] = { "KLE.plg", "LMV.plg", "OV_Harp.plg", "LMV_Extra.plg", "install.log", "App/temp", "log" };
} // namespace

TEST (Uninstall, NoKeepsTheSettingsAndTheFolder)
{
    OV_SKIP_UNLESS_HOST_NAME_IS_PRIVATE();
    ov::test::ScopedTempHome home;
    const auto kit = makeKitFolder ("Sibelius");
    Answers answers (2);
    EXPECT_TRUE (uninstall::uninstallKit());
    for (const auto* path : removed)
        EXPECT_FALSE (kit.getChildFile (path).exists()) << path;
    for (const auto* path : kept)
        EXPECT_TRUE (kit.getChildFile (path).exists()) << path;
    // A second box would be the report of files that could not be removed.
    ASSERT_EQ (answers.boxes.size(), 1) << "only the question, no failure message";
    EXPECT_TRUE (answers.boxes[0].startsWith ("Uninstall Orvanta: "));
    EXPECT_FALSE (answers.boxes[0].contains ("deletes the kit app")) << "the kit's program is not deleted";
}

TEST (Uninstall, YesRemovesEveryKitFolderCurrentFirst)
{
    OV_SKIP_UNLESS_HOST_NAME_IS_PRIVATE();
    ov::test::ScopedTempHome home;
    const auto current = makeKitFolder ("Sibelius");
    const auto older = makeKitFolder ("Sibelius 7.5");
    // Listed before anything is deleted; the current host's folder must come first although both
    // exist.
    const auto folders = uninstall::listKitFolders();
    ASSERT_EQ (folders.size(), 2);
    EXPECT_EQ (folders[0], current);
    EXPECT_EQ (folders[1], older);

    Answers answers (1);
    EXPECT_TRUE (uninstall::uninstallKit());
    EXPECT_FALSE (current.exists());
    EXPECT_FALSE (older.exists());
    EXPECT_EQ (answers.boxes.size(), 1);
}

TEST (Uninstall, CancelRemovesNothing)
{
    ov::test::ScopedTempHome home;
    const auto kit = makeKitFolder ("Sibelius");
    // Cancelling is told apart from success by the return value: false here, and true in the tests
    // where the removal went ahead, even partly.
    Answers answers (0);
    EXPECT_FALSE (uninstall::uninstallKit());
    for (const auto* path : removed)
        EXPECT_TRUE (kit.getChildFile (path).exists()) << path;
}

TEST (Uninstall, WithoutAnyKitFolderNothingHappens)
{
    OV_SKIP_UNLESS_HOST_NAME_IS_PRIVATE();
    ov::test::ScopedTempHome home;
    // With no kit made, the list still holds one entry, the current kit folder's path, so the
    // question is asked once and the call succeeds.
    EXPECT_EQ (uninstall::listKitFolders(), juce::Array<juce::File> { utils::getKitFolder() });
    Answers answers (1);
    EXPECT_TRUE (uninstall::uninstallKit());
    EXPECT_EQ (answers.boxes.size(), 1);
}

TEST (Uninstall, LinksAreRemovedNotFollowed)
{
    OV_SKIP_UNLESS_HOST_NAME_IS_PRIVATE();
    ov::test::ScopedTempHome home;
    const auto kit = makeKitFolder ("Sibelius");
    const auto outside = home.path().getChildFile ("outside");
    outside.getChildFile ("keep.txt").create();
    // The link sits in the log folder, which is deleted with everything in it. Following it would
    // delete keep.txt outside the kit.
    ASSERT_TRUE (outside.createSymbolicLink (kit.getChildFile ("log").getChildFile ("link"), true));
    Answers answers (1);
    EXPECT_TRUE (uninstall::uninstallKit());
    EXPECT_FALSE (kit.exists());
    EXPECT_TRUE (outside.getChildFile ("keep.txt").existsAsFile());
}

TEST (Uninstall, FilesThatCannotBeDeletedAreReported)
{
    OV_SKIP_UNLESS_HOST_NAME_IS_PRIVATE();
    for (const int answer : { 2, 1 }) // keep the settings, then remove everything
    {
        SCOPED_TRACE (answer == 1 ? "Yes" : "No");
        ov::test::ScopedTempHome home;
        const auto kit = makeKitFolder ("Sibelius");
        const auto lockedLog = kit.getChildFile ("log").getChildFile ("lmv_crash_log.dmp");
        // Locks the log folder, so the dump in it cannot be deleted and neither can the log folder
        // or the kit folder above it.
        UndeletableFile lock (lockedLog);
        if (! lock.locked)
            GTEST_SKIP() << "cannot make a file undeletable here: no read-only folder, or root could not drop its permission overrides";

        Answers answers (answer);
        EXPECT_TRUE (uninstall::uninstallKit());
        // The question comes first, then the report. The call above still returns true, since
        // leftovers are reported and do not count as a refusal.
        ASSERT_EQ (answers.boxes.size(), 2);
        // Listed once, and the folders that kept it are not listed on top.
        EXPECT_EQ (answers.boxes[1], "Uninstall Orvanta: Some files could not be removed. You may need to delete them manually.\n\n"
                                         + lockedLog.getFullPathName());
        EXPECT_FALSE (kit.getChildFile ("KLE.plg").exists()) << "the rest is still removed";
        // The locked log does not change what the answer means: Preferences stays for 2 and goes
        // for 1.
        EXPECT_EQ (kit.getChildFile ("Preferences").exists(), answer == 2);
    }
}

TEST (Uninstall, RefusesWhileTheHostRuns)
{
    ov::test::ScopedTempHome home;
    const auto kit = makeKitFolder ("Sibelius");
    FakeHost host (home.path());
    ASSERT_TRUE (host.isRunning());
    ASSERT_TRUE (ov::test::runUntil ([] { return platform::isProcessRunning (platform::hostProcessName()); }));

    Answers answers (1);
    EXPECT_FALSE (uninstall::uninstallKit());
    // The refusal is the only box: the settings question was not even asked, though the answer 1
    // would have removed everything.
    EXPECT_EQ (answers.boxes, juce::StringArray { "Uninstall Orvanta: Please close Sibelius before uninstalling Orvanta." });
    EXPECT_TRUE (kit.getChildFile ("KLE.plg").exists());
}
