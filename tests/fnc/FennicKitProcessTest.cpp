// The two real programs: the host stand-in's menu entry opens the panel in the running kit, and a
// save that fails as the kit ends is told at its next start.
#include "ProductKitHost.h"

#include "core/KitFolders.h"
#include "core/UserNotices.h"

#include <csignal>

namespace
{
class FennicKitProcess : public ov::test::ProductKitHost
{
protected:
    void SetUp() override
    {
        if (! ov::test::hasDisplay())
            GTEST_SKIP() << "the kit needs a display";
    }
};
} // namespace

TEST_F (FennicKitProcess, TheMenuEntryOpensThePanelEachTime)
{
    startHostAndKit ("FNC");
    ASSERT_FALSE (HasFatalFailure());
    EXPECT_TRUE (openFromMenu ("Fennic 2026.07.13").contains ("\"returned\""));
    ASSERT_TRUE (kitSays ("Opening product FNC (first open)")) << kit->output() << host->output();
    EXPECT_TRUE (openFromMenu ("Fennic 2026.07.13").contains ("\"returned\""));
    ASSERT_TRUE (ov::test::runUntil ([this] { return kit->output().fromLastOccurrenceOf ("(first open)", false, false).contains ("Opening product FNC"); }))
        << kit->output();
}

TEST_F (FennicKitProcess, ALibrarySaveThatFailsAsTheKitEndsIsToldAtItsNextStart)
{
    const auto preferences = utils::getKitFolder().getChildFile ("Preferences/Fennic");
    const auto library = preferences.getChildFile ("library.xml");
    const juce::String chords = R"(<?xml version="1.0" encoding="UTF-8"?>)" "\r\n"
                                R"(<STATE><ITEM_LIST><ITEM storeName="C" fingering="{}"/></ITEM_LIST></STATE>)";
    ASSERT_TRUE (preferences.createDirectory());
    ASSERT_TRUE (library.replaceWithText (chords));
    startHostAndKit ("FNC");
    ASSERT_FALSE (HasFatalFailure());
    EXPECT_TRUE (openFromMenu ("Fennic 2026.07.13").contains ("\"returned\""));
    ASSERT_TRUE (kitSays ("Opening product FNC (first open)")) << kit->output() << host->output();

    // The preferences folder can no longer be written to (a plain file in its way: a mode would not
    // stop a test run as root). The kit ends with the panel open, so the library is saved as it ends.
    const auto kept = preferences.getSiblingFile ("Fennic.kept");
    ASSERT_TRUE (preferences.moveFileTo (kept));
    ASSERT_TRUE (preferences.replaceWithText ("in the way"));
    ASSERT_TRUE (kit->signal (SIGTERM));
    ASSERT_TRUE (kit->waitForExit()) << kit->output();
    EXPECT_EQ (kit->exitCode(), 0u) << kit->output();
    EXPECT_EQ (kept.getChildFile ("library.xml").loadFileAsString(), chords) << "the library on disk is as it was";
    EXPECT_TRUE (utils::getKitTempFolder().getChildFile ("Fennic/state.xml").existsAsFile()) << "the panel's state is saved all the same";

    const auto told = "Your last changes could not be saved to:\n" + library.getFullPathName();
    kit = std::make_unique<RunningProcess> (juce::StringArray { OV_APP_PATH });
    ASSERT_TRUE (kitSays ("Kit core started")) << kit->output();
    ASSERT_TRUE (kitSays ("Left by an earlier run: " + told)) << kit->output();
    // The message is forgotten once its box is up (the room set aside for messages stays).
    EXPECT_TRUE (ov::test::runUntil ([] { return utils::getNoticesFolder().getNumberOfChildFiles (juce::File::findFiles, "*.txt") == 0; }))
        << kit->output();
}
