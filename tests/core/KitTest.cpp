/*
 * Exercises the kit core without the application around it: saving and loading its state, deciding
 * when nothing keeps it alive, detecting the host and reporting crashes. State tests start and
 * stop a kit in a temporary home and then read the file or build a second kit from it. The
 * keep-alive tests pump messages and count the kit's own checks rather than trusting elapsed time
 * where a watch exists. Crashes happen in a separate helper program that shares the home, so that
 * the test process survives to examine the report.
 */
#include <gtest/gtest.h>

#include "RunningProcess.h"
#include "Sanitizers.h"
#include "TestSupport.h"
#include "core/Kit.h"
#include "core/KitFolders.h"
#include "core/ProductMgr.h"
#include "platform/Platform.h"
#include "products/AllProducts.h"
#include "ui/Dialogs.h"

namespace
{
struct KitFixture : ::testing::Test
{
    ov::test::ScopedTempHome home;
    // Members are initialised in the order they are declared, so the temporary home is in place
    // before this path is worked out. Keep home first.
    juce::File appStateFile = utils::getKitTempFolder().getChildFile ("AppState.xml");
};

struct HostAliveFixture : KitFixture
{
    void SetUp() override
    {
        // Both callbacks are set before a test calls start(), so the first check already has
        // somewhere to report and the products are registered when the kit starts.
        kit.setOnHostGone ([this] { ++hostGone; });
        kit.setOnStart ([] { zel_registerAllProducts(); });
    }

    void expectQuit()
    {
        EXPECT_TRUE (ov::test::runUntil ([this] { return hostGone > 0; }));
    }

    /** Pumps until the kit has checked twice more whether anything keeps it alive. */
    static void waitForTwoChecks (const Kit& watched)
    {
        // Counts from the checks already made: if three are done at the call, it returns at five.
        // A check made before the test changed something therefore cannot satisfy the wait.
        const auto from = watched.getHostAliveChecks();
        ASSERT_TRUE (ov::test::runUntil ([&] { return watched.getHostAliveChecks() >= from + 2; }));
    }

    // Belongs to the derived fixture, so it is destroyed before the temporary home in the base
    // fixture.
    Kit kit { KitShellKind::desktopApp };
    int hostGone = 0;
};
} // namespace

TEST_F (KitFixture, AppStateIsSavedAtStopWithCrLfForItsOwnerOnly)
{
    {
        Kit kit (KitShellKind::audioPlugin);
        // Set before start(), which must keep it; stop() is what writes it out.
        kit.getAppState().tree.setProperty ("webSocketSessionToken", "secret-token", nullptr);
        kit.start();
        kit.stop();
    }
    ASSERT_TRUE (appStateFile.existsAsFile());
    // The mode is octal: read and write for the owner, nothing for group or others, since the
    // state holds a session token.
    EXPECT_EQ (ov::test::permissionsOf (appStateFile), 0600);
    const auto text = appStateFile.loadFileAsString();
    EXPECT_TRUE (text.contains ("<APP_STATE webSocketSessionToken=\"secret-token\"/>\r\n")) << text;

    Kit again (KitShellKind::audioPlugin);
    // This kit is not started: the constructor alone has to bring the saved state back.
    EXPECT_EQ (again.getAppState().tree["webSocketSessionToken"].toString(), "secret-token");
}

TEST_F (KitFixture, AStopWithoutStartSavesNothing)
{
    {
        Kit kit (KitShellKind::audioPlugin);
        kit.stop();
    }
    EXPECT_FALSE (appStateFile.exists());
}

TEST_F (KitFixture, AppStateLoadsWhateverItsRootAndIgnoresBrokenFiles)
{
    struct Case { const char* text; bool loads; const char* type; };
    // A well-formed file loads even under another root name, and the tree takes that name. A
    // cut-off or empty file makes loadAppState() return false and leaves the tree with its own
    // APP_STATE type.
    const Case cases[] = {
        { "<OLD_STATE hostVersion=\"2024\"/>", true, "OLD_STATE" },
        { "<APP_STATE hostVersion=", false, "APP_STATE" },
        { "", false, "APP_STATE" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        appStateFile.getParentDirectory().createDirectory();
        appStateFile.replaceWithText (c.text);
        Kit kit (KitShellKind::audioPlugin);
        EXPECT_EQ (kit.loadAppState(), c.loads);
        EXPECT_EQ (kit.getAppState().tree.getType().toString(), c.type);
    }
}

TEST_F (HostAliveFixture, TheKitQuitsOnceNothingKeepsItAlive)
{
    OV_SKIP_UNLESS_HOST_NAME_IS_PRIVATE();
    kit.start();
    expectQuit();
}

TEST_F (HostAliveFixture, AKeepAliveProductOrTheHubKeepsTheKitRunning)
{
    OV_SKIP_UNLESS_HOST_NAME_IS_PRIVATE();
    bool hubShown = true;
    // The predicate refers to the local hubShown, so changing the variable later changes the
    // answer the next check gets.
    kit.setKeepAlivePredicate ([&] { return hubShown; });
    kit.start();
    waitForTwoChecks (kit);
    EXPECT_EQ (hostGone, 0);

    // The product is created before the hub is taken away, so no check can fall into a gap where
    // neither holds the kit. From here the product alone keeps it running.
    kit.getProductMgr().getOrCreateProduct ("KYR");
    hubShown = false;
    waitForTwoChecks (kit);
    EXPECT_EQ (hostGone, 0);

    // Removing the products leaves neither reason, and the same kit must now report that it can
    // go.
    kit.getProductMgr().clear();
    expectQuit();
}

TEST_F (HostAliveFixture, AKitOfTheAudioPluginShellNeverQuitsByItself)
{
    // A kit of its own with the other shell kind; the fixture's desktop kit is not started in this
    // test.
    Kit plugin (KitShellKind::audioPlugin);
    int gone = 0;
    plugin.setOnHostGone ([&] { ++gone; });
    plugin.start();
    // It has no watch at all, so waiting for checks would wait forever: a while passes instead.
    ov::test::pumpFor (1300);
    EXPECT_EQ (plugin.getHostAliveChecks(), 0);
    EXPECT_EQ (gone, 0);
}

TEST_F (KitFixture, TheHostCountsAsRunningWhateverTheCaseOfItsName)
{
    FakeHost host (home.path(), platform::hostProcessName().toUpperCase());
    ASSERT_TRUE (host.isRunning());
    ASSERT_TRUE (ov::test::runUntil ([] { return Kit::isHostRunning(); }));
}

TEST_F (KitFixture, ACrashLeavesAReportAndTheNextStartShowsTheAlertOnce)
{
#if defined(OV_TEST_ADDRESS_SANITIZER)
    GTEST_SKIP() << "AddressSanitizer owns the fatal signals: the kit's crash handler never sees them";
#endif
    // A null signal means that the mode must leave no new report, and a null reason that the
    // report must hold no "Reason: " line.
    struct Case { const char* mode; const char* signal; const char* reason; };
    // The fault comes last, so a report that is added to instead of replaced would show the reason.
    const Case cases[] = {
        { "terminate", "Signal: 6 SIGABRT", "Reason: unhandled exception: score tree lost its root\n" },
        { "fault", "Signal: 11 SIGSEGV", nullptr },
        { "plugin", nullptr, nullptr }, // the audio-plugin shell installs no crash handler
    };
    const auto report = utils::getKitLogFolder().getChildFile ("lmv_crash_log.dmp");

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.mode);
        // The report of an earlier case stays on disk, so the plugin case compares with this text
        // instead of expecting no file: it must find the fault case's report unchanged.
        const auto before = report.loadFileAsString();
        RunningProcess crasher ({ OV_KIT_CRASHER_PATH, c.mode });
        ASSERT_TRUE (crasher.started());
        ASSERT_TRUE (crasher.waitForExit());

        std::vector<juce::String> alerts;
        gfx::setDialogAnswerer ([&] (const juce::String& title, const juce::String& message)
        {
            alerts.push_back (title + "|" + message);
            return 0;
        });
        // Two starts follow each crash, and the alerts of both are collected together. Exactly one
        // in total means that the second start stayed silent.
        for (int start = 0; start < 2; ++start)
        {
            Kit kit (KitShellKind::audioPlugin);
            kit.start();
            kit.stop();
        }
        // The answerer refers to alerts, which lives for one pass of the loop, so it is removed
        // before that list goes away.
        gfx::setDialogAnswerer ({});

        if (c.signal == nullptr)
        {
            EXPECT_EQ (report.loadFileAsString(), before);
            EXPECT_TRUE (alerts.empty());
            continue;
        }

        ASSERT_TRUE (report.existsAsFile());
        const auto text = report.loadFileAsString();
        EXPECT_TRUE (text.startsWith ("Orvanta Tools 2026.10.15 crash report\n")) << text;
        EXPECT_TRUE (text.contains (c.signal)) << text;
        EXPECT_EQ (text.contains ("Reason: "), c.reason != nullptr) << text;
        if (c.reason != nullptr)
        {
            EXPECT_TRUE (text.contains (c.reason)) << text;
        }
        EXPECT_TRUE (text.fromFirstOccurrenceOf ("Back-trace:\n", false, false).isNotEmpty()) << text;
        EXPECT_EQ (ov::test::permissionsOf (report), 0600);

        // Shown at the start after the crash, so the title speaks of the crash as past.
        ASSERT_EQ (alerts.size(), 1u);
        EXPECT_TRUE (alerts[0].startsWith ("Oops! LMV encountered an error and had to close.|To help us resolve this "
                                           "issue as quickly as possible, please click the Open Log File Location "
                                           "button and send the log to support@orvanta.example.\n\nThanks for your help!"))
            << alerts[0];
        EXPECT_TRUE (report.existsAsFile()) << "the report stays for the user to send";
    }
}

TEST_F (KitFixture, AnExceptionEscapingAMessageCallbackIsReportedAndTheKitCarriesOn)
{
    if (! ov::test::hasDisplay())
        GTEST_SKIP() << "the error box needs a display";
    RunningProcess kit ({ OV_KIT_CRASHER_PATH, "throw" });
    ASSERT_TRUE (kit.waitForExit()) << kit.output();
    // The helper ends normally with code 0, unlike in the crash modes, and leaves no crash report,
    // because the exception was caught at the message loop.
    EXPECT_EQ (kit.exitCode(), 0u) << kit.output();
    EXPECT_TRUE (kit.outputContains ("Unhandled exception: score tree lost its root")) << kit.output();
    EXPECT_TRUE (kit.outputContains ("still running after the exception")) << kit.output();
    EXPECT_FALSE (utils::getKitLogFolder().getChildFile ("lmv_crash_log.dmp").exists());
}
