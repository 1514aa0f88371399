// Messages for the user outlive a kit that ends before showing them: the next start shows them.
#include <gtest/gtest.h>

#include "RunningProcess.h"
#include "TestSupport.h"
#include "core/KitFolders.h"
#include "core/UserNotices.h"
#include "ui/Dialogs.h"

namespace
{
// Gives each test a home folder of its own and collects the messages of boxes in shown, in the
// order they come up, so a test can compare what was told with what is still kept on disk.
struct UserNotices : ::testing::Test
{
    ov::test::ScopedTempHome home;
    juce::StringArray shown;

    UserNotices()
    {
        gfx::setDialogAnswerer ([this] (const juce::String&, const juce::String& message) { shown.add (message); return 0; });
    }
    // The answerer holds a pointer to this fixture, so it is taken out before shown is destroyed;
    // a later box would otherwise write into a dead array.
    ~UserNotices() override { gfx::setDialogAnswerer ({}); }

    juce::Array<juce::File> kept() const
    {
        return utils::getNoticesFolder().findChildFiles (juce::File::findFiles, false, "*.txt");
    }
};
} // namespace

TEST_F (UserNotices, AMessageIsKeptUntilItsBoxIsShown)
{
    utils::tellUser ("Your last changes could not be saved to:\n/somewhere/library.xml");
    // A kit that ends here, its message loop gone, leaves the message for its next start.
    ASSERT_EQ (kept().size(), 1);
    EXPECT_EQ (kept()[0].loadFileAsString(), "Your last changes could not be saved to:\n/somewhere/library.xml");

    // Up to here the box is only posted. Running the posted messages brings it up, and its file
    // has to be gone afterwards.
    ASSERT_TRUE (ov::test::runPostedMessages());
    EXPECT_EQ (shown, juce::StringArray ({ "Your last changes could not be saved to:\n/somewhere/library.xml" }));
    EXPECT_TRUE (kept().isEmpty());
}

TEST_F (UserNotices, AStartShowsWhatEarlierRunsKeptButNotThisRunsOwn)
{
    ASSERT_TRUE (utils::getNoticesFolder().createDirectory());
    // A file under a name this run did not choose takes the part of one left by an earlier run.
    const auto earlier = utils::getNoticesFolder().getChildFile ("an-earlier-run-1.txt");
    ASSERT_TRUE (earlier.replaceWithText ("Your last changes could not be saved to:\n/somewhere/state.xml", false, false, nullptr));
    utils::tellUser ("told in this run");

    // The file of "told in this run" is still on disk here, because its box is posted but not yet
    // shown. This call has to pass over it, or the message would come up twice.
    utils::showNoticesOfEarlierRuns();
    ASSERT_TRUE (ov::test::runPostedMessages());
    EXPECT_EQ (shown, juce::StringArray ({ "told in this run", "Your last changes could not be saved to:\n/somewhere/state.xml" }))
        << "each once, this run's by its own box";
    EXPECT_TRUE (kept().isEmpty());

    utils::showNoticesOfEarlierRuns();
    ASSERT_TRUE (ov::test::runPostedMessages());
    EXPECT_EQ (shown.size(), 2) << "a message shown is forgotten";
}

TEST_F (UserNotices, AnEmptyOrUnreadableFileIsNeverShownAsAnEmptyBox)
{
    const auto folder = utils::getNoticesFolder();
    ASSERT_TRUE (folder.createDirectory());
    ASSERT_TRUE (folder.getChildFile ("an-earlier-run-1.txt").create());
    ASSERT_TRUE (folder.getChildFile ("an-earlier-run-2.txt").replaceWithText (" \r\n", false, false, nullptr));
    const auto unreadable = folder.getChildFile ("an-earlier-run-3.txt");
    ASSERT_TRUE (unreadable.replaceWithText ("held back", false, false, nullptr));
    ASSERT_TRUE (unreadable.setReadOnly (true));
    ::chmod (unreadable.getFullPathName().toRawUTF8(), 0);
    // Mode 0 stops an ordinary user but not root, so the read is tried and the expectation follows
    // it: one box with "held back" if it works, none if it fails.
    const bool readable = unreadable.loadFileAsString().isNotEmpty(); // the superuser reads it all the same

    utils::showNoticesOfEarlierRuns();
    ASSERT_TRUE (ov::test::runPostedMessages());
    EXPECT_EQ (shown, readable ? juce::StringArray ({ "held back" }) : juce::StringArray()) << shown.joinIntoString ("\n");
    // All three files have to go, shown or not. kept() only lists names, so an unreadable file
    // left behind would still be counted.
    EXPECT_TRUE (kept().isEmpty());
}

// A kit folder on a small file system of its own (a tmpfs mounted in a user and mount namespace),
// filled while the kit runs: the save that fails as the kit ends is told at the next start, text and all.
TEST_F (UserNotices, ASaveThatFailsAtTheEndOnAFullDiskIsToldWithItsTextAtTheNextStart)
{
    const auto kitFolder = utils::getKitFolder();
    ASSERT_TRUE (kitFolder.createDirectory());
    // A trial run of "true" in new namespaces: any exit code but 0 means the system refuses them,
    // and the test is skipped rather than failed.
    RunningProcess namespaces ({ "/usr/bin/unshare", "-rm", "true" });
    ASSERT_TRUE (namespaces.started());
    ASSERT_TRUE (namespaces.waitForExit());
    if (namespaces.exitCode() != 0)
        GTEST_SKIP() << "no user and mount namespace may be made here, so no small disk to fill: " << namespaces.output().trim();
    // One shell runs every step, since the mount exists only inside its namespace. $0 is the kit
    // folder and $1 the notice writer, passed as arguments so that spaces in a path do no harm.
    // "end" exits with 0 only when its save failed, so "ended" and the second start are reached
    // only then; 99 sets a failed mount apart from a failing program.
    const auto script = juce::String ("mount -t tmpfs -o size=256k tmpfs \"$0\" || exit 99; ")
                        + "\"$1\" start && \"$1\" end \"$0/App\" && echo ended && \"$1\" start";
    RunningProcess run ({ "/usr/bin/unshare", "-rm", "sh", "-c", script, kitFolder.getFullPathName(), OV_NOTICE_WRITER_PATH });
    ASSERT_TRUE (run.started());
    ASSERT_TRUE (run.waitForExit());
    if (run.exitCode() == 99)
        GTEST_SKIP() << "no small file system could be mounted here, so no disk to fill: " << run.output().trim();
    ASSERT_EQ (run.exitCode(), 0u) << run.output();
    juce::StringArray boxes;
    // Only boxes after the "ended" marker belong to the second start. Without the marker the text
    // is empty and boxes stays empty, so the comparison fails.
    for (const auto& line : juce::StringArray::fromLines (run.output().fromFirstOccurrenceOf ("ended\n", false, false)))
        if (line.startsWith ("shown:"))
            boxes.add (line);
    const auto library = kitFolder.getChildFile ("App").getChildFile ("library.xml").getFullPathName();
    EXPECT_EQ (boxes, juce::StringArray ({ "shown: Your last changes could not be saved to:|" + library
                                           + "||No space left on device.||Check that its folder exists and can be written to." }))
        << run.output();
}
