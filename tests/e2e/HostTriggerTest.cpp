// The first end-to-end trigger: the kit installs its plug-ins, the host stand-in loads them, and
// a click on a product's menu entry opens that product in the kit, once per click.
#include "AssumedMemberLists.h"
#include "HostStandIn.h"
#include "JsonShape.h"
#include "RunningProcess.h"
#include "TestSupport.h"

#include "core/Kit.h"
#include "core/KitFolders.h"
#include "core/StartMenuShortcuts.h"
#include "hostlink/WebSocketManager.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

namespace
{
/** The kit processes started from this test's HOME. */
juce::Array<int> kitProcesses (const juce::File& home)
{
    return ov::test::processesRunning (juce::File (OV_APP_PATH), home);
}

int countOf (const juce::String& text, const juce::String& part)
{
    int count = 0;
    for (int at = text.indexOf (part); at >= 0; at = text.indexOf (at + 1, part))
        ++count;
    return count;
}

class HostTrigger : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! ov::test::hasDisplay())
            GTEST_SKIP() << "the kit needs a display";
    }

    void TearDown() override
    {
        endProcesses();
    }

    /** Ends the kit and the host this test started, then any kit the host launched. */
    void endProcesses()
    {
        kit.reset();
        host.end();
        // Kits the host started end once the host has gone; any left over are stopped here.
        if (! ov::test::runUntil ([this] { return kitProcesses (home.path()).isEmpty(); }, 5000))
            for (auto pid : kitProcesses (home.path()))
                if (pid > 0)
                    ::kill (pid, SIGKILL);
    }

    /** Port 0 picks a free port; the kit's host link reaches only the host's own. The strict host
        trusts the companion's list and those of the plug-ins named. */
    void startHost (const juce::StringArray& extraArgs = {}, int port = 0,
                    const juce::StringArray& trustedPlugins = { "OV_Corvane", "OV_Lumivar" })
    {
        juce::StringArray options { "--control" };
        for (const auto& member : ov::test::AssumedMemberLists::trustedFor (trustedPlugins))
            options.addArray ({ "--trust", member });
        options.addArray (extraArgs);
        options.add ("--strict");
        const auto started = host.start (options, port);
        ASSERT_TRUE (started.wasOk()) << started.getErrorMessage();
    }

    juce::var controlResult (const juce::String& command, std::initializer_list<std::pair<juce::Identifier, juce::var>> fields = {})
    {
        const auto reply = host.control (command, fields);
        EXPECT_TRUE ((bool) reply["ok"]) << command << ": " << juce::JSON::toString (reply, true);
        return reply["result"];
    }

    void click (const juce::String& entry)
    {
        const auto run = controlResult ("clickMenu", { { "entry", entry } });
        EXPECT_EQ (run["outcome"].toString(), "returned") << juce::JSON::toString (run, true);
    }

    /** The menu entry of the product's host plug-in, after loading what the kit installed. */
    juce::String loadInstalledPluginsAndFindEntry (const juce::String& pluginName)
    {
        EXPECT_EQ (juce::JSON::toString (controlResult ("loadPlugins", { { "folder", utils::getKitFolder().getFullPathName() } }), true), "[]");
        const auto runs = controlResult ("runInitialize");
        for (const auto& r : ov::test::elementsOf (runs))
            EXPECT_EQ (r["outcome"].toString(), "returned") << juce::JSON::toString (r, true);
        const auto entries = controlResult ("menuEntries");
        for (const auto& entry : ov::test::elementsOf (entries))
            if (entry["plugin"].toString() == pluginName)
                return entry["text"].toString();
        ADD_FAILURE() << "no menu entry of " << pluginName << " in " << juce::JSON::toString (entries, true);
        return {};
    }

    ov::test::ScopedTempHome home;
    HostStandIn host;
    std::unique_ptr<RunningProcess> kit;
};

class HostStandInStart : public HostTrigger
{
};
} // namespace

// Another program on the host's port: the fixture fails at once, naming it, and its tear-down
// signals nothing, neither the holder nor (through an unset process id) this test's process group.
TEST_F (HostStandInStart, AHeldPortFailsAtOnceNamingItsHolderAndSignalsNothing)
{
    const auto port = comm::WebSocketManager::hostPort;
    RunningProcess holder ({ OV_BINARY_DIR "/bin/hostsim", "--port", juce::String (port), "--no-installed" });
    ASSERT_TRUE (holder.waitForOutput ("hostsim listening on 127.0.0.1:" + juce::String (port)))
        << holder.output() << "\nport " << port << " held by: " << ov::test::portHolder (port);
    RunningProcess sameGroup ({ "/bin/sleep", "300" });
    ASSERT_EQ (::getpgid (sameGroup.processId()), ::getpgrp());

    ::testing::TestPartResultArray failures;
    const auto before = juce::Time::getMillisecondCounter();
    {
        const ::testing::ScopedFakeTestPartResultReporter intercept (
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        startHost ({}, port);
    }
    const auto took = juce::Time::getMillisecondCounter() - before;
    ASSERT_EQ (failures.size(), 1);
    EXPECT_TRUE (failures.GetTestPartResult (0).fatally_failed());
    const juce::String message (failures.GetTestPartResult (0).message());
    EXPECT_TRUE (message.contains ("port 1898 is taken by process " + juce::String (holder.processId()) + " (")) << message;
    EXPECT_LT (took, 10000u) << "it waited instead of failing at once";

    endProcesses();
    EXPECT_TRUE (holder.isRunning()) << holder.output();
    EXPECT_TRUE (sameGroup.isRunning());
}

TEST_F (HostTrigger, MenuClickOpensTheProductInTheRunningKitAndInANewOne)
{
    startHost();
    ASSERT_FALSE (HasFatalFailure());

    // The kit, started while the host runs, installs the companion and every product's plug-in.
    kit = std::make_unique<RunningProcess> (juce::StringArray { OV_APP_PATH });
    ASSERT_TRUE (kit->waitForOutput ("Kit core started")) << kit->output();
    ASSERT_TRUE (utils::getKitFolder().getChildFile ("KLE.plg").existsAsFile());
    const auto entry = loadInstalledPluginsAndFindEntry ("OV_Corvane");
    ASSERT_TRUE (entry.startsWith ("Corvane ")) << entry;

    // Running kit: the companion launches a second kit, which hands over to the first.
    click (entry);
    ASSERT_TRUE (kit->waitForOutput ("Opening product CVN (first open)")) << kit->output() << host.output();
    EXPECT_EQ (countOf (kit->output(), "Opening product CVN"), 1) << kit->output();
    EXPECT_EQ (controlResult ("launches"), juce::var (juce::Array<juce::var> { OV_APP_PATH }));
    EXPECT_TRUE (ov::test::runUntil ([this] { return kitProcesses (home.path()).size() == 1; }))
        << kitProcesses (home.path()).size() << " kits";

    // The Start-menu shortcut the kit made opens its product in the same running kit.
    const auto shortcut = utils::getProductShortcutFile ("Kyrrin");
    const auto exec = juce::StringArray::fromLines (shortcut.loadFileAsString()).joinIntoString ("\n")
                          .fromFirstOccurrenceOf ("\nExec=", false, false).upToFirstOccurrenceOf ("\n", false, false);
    ASSERT_EQ (exec, "\"" OV_APP_PATH "\" --open-product KYR") << shortcut.getFullPathName();
    RunningProcess fromShortcut (juce::StringArray { OV_APP_PATH, "--open-product", "KYR" });
    EXPECT_TRUE (fromShortcut.waitForExit()) << fromShortcut.output();
    ASSERT_TRUE (kit->waitForOutput ("Opening product KYR (first open)")) << kit->output();

    // No kit running: the companion's launch starts one, which reads the new trigger only.
    kit.reset();
    ASSERT_TRUE (ov::test::runUntil ([this] { return kitProcesses (home.path()).isEmpty(); }));
    const auto before = host.output().length();
    click (entry);
    ASSERT_TRUE (ov::test::runUntil ([&] { return host.output().substring (before).contains ("Opening product CVN"); }))
        << host.output();
    ov::test::pumpFor (500);
    const auto newKit = host.output().substring (before);
    EXPECT_EQ (countOf (newKit, "Opening product CVN (first open)"), 1) << newKit;
    EXPECT_EQ (countOf (newKit, "Opening product CVN"), 1) << newKit;
    EXPECT_TRUE (ov::test::elementsOf (controlResult ("messageBoxes")).isEmpty());
}

TEST_F (HostTrigger, MenuClickOpensTheEditorOnTheDemoScoreAndASecondClickStoresAndCloses)
{
    // The score keeps the editor's window and zoom from an earlier session.
    auto score = juce::JSON::parse (juce::File (OV_SOURCE_DIR "/hostsim/demo/demo-score.json"));
    const juce::String presetWindow ("120 90 900 600");
    score.getDynamicObject()->setProperty ("otherInformation", "[Lumivar:BEGIN]\n{\"schemaVersion\":3,\"keyEditor\":{\"windowState\":\""
                                                                   + presetWindow + "\",\"camera\":{\"zoomX\":0.3125}}}\n[Lumivar:END]");
    const auto scoreFile = home.path().getChildFile ("preset-score.json");
    ASSERT_TRUE (scoreFile.replaceWithText (juce::JSON::toString (score)));
    startHost ({ "--score", scoreFile.getFullPathName() }, comm::WebSocketManager::hostPort);
    ASSERT_FALSE (HasFatalFailure());
    // The welcome wizard was finished on an earlier run.
    const auto stateFile = utils::getKitTempFolder().getChildFile ("Lumivar").getChildFile ("lmv-state.xml");
    ASSERT_TRUE (stateFile.getParentDirectory().createDirectory());
    ASSERT_TRUE (stateFile.replaceWithText ("<LMV_STATE welcomeWizardFinished=\"1\"/>"));

    kit = std::make_unique<RunningProcess> (juce::StringArray { OV_APP_PATH });
    ASSERT_TRUE (kit->waitForOutput ("Kit core started")) << kit->output();
    const auto entry = loadInstalledPluginsAndFindEntry ("OV_Lumivar");
    ASSERT_EQ (entry, "Lumivar Studio 2026.10.15");
    const auto scoreBefore = juce::JSON::toString (controlResult ("dumpScore"));

    click (entry);
    ASSERT_TRUE (kit->waitForOutput ("Lumivar: key editor open on Flute"))
        << kit->output() << host.output() << juce::JSON::toString (controlResult ("messageBoxes")) << juce::JSON::toString (controlResult ("traces"));
    EXPECT_TRUE (ov::test::elementsOf (controlResult ("messageBoxes")).isEmpty());

    click (entry);
    ASSERT_TRUE (kit->waitForOutput ("Lumivar: key editor closed")) << kit->output();
    EXPECT_TRUE (ov::test::runUntil ([&] { return juce::JSON::toString (controlResult ("dumpScore")) != scoreBefore; }))
        << "the metadata did not reach the score";
    // Opened where it was and stored unchanged.
    const auto information = controlResult ("dumpScore")["otherInformation"].toString();
    const auto stored = juce::JSON::parse (information.fromFirstOccurrenceOf ("[Lumivar:BEGIN]", false, false)
                                               .upToFirstOccurrenceOf ("[Lumivar:END]", false, false))["keyEditor"];
    // The window manager's frame, which the framework adds, varies with the display.
    EXPECT_EQ (stored["windowState"].toString().upToFirstOccurrenceOf (" frame", false, false), presetWindow) << information;
    EXPECT_EQ ((double) stored["camera"]["zoomX"], 0.3125) << information;
    EXPECT_TRUE (stateFile.loadFileAsString().contains ("ARRANGEMENT_STATE")) << stateFile.loadFileAsString();
    EXPECT_EQ (countOf (kit->output(), "Opening product LMV"), 2) << kit->output();
}

// The scan-list manager's plug-in, with its own list only: its menu entry opens the product in the
// kit, and the routine the companion forwards to it runs.
TEST_F (HostTrigger, ScanListMenuClickOpensKyrrinUnderItsOwnTrustList)
{
    startHost ({}, 0, { "OV_Kyrrin" });
    ASSERT_FALSE (HasFatalFailure());
    kit = std::make_unique<RunningProcess> (juce::StringArray { OV_APP_PATH });
    ASSERT_TRUE (kit->waitForOutput ("Kit core started")) << kit->output();
    const auto entry = loadInstalledPluginsAndFindEntry ("OV_Kyrrin");
    ASSERT_TRUE (entry.startsWith ("Kyrrin ")) << entry;

    click (entry);
    ASSERT_TRUE (kit->waitForOutput ("Opening product KYR (first open)")) << kit->output() << host.output();
    EXPECT_TRUE (controlResult ("messageBoxes").getArray()->isEmpty());

    const auto applied = controlResult ("callMethod", { { "plugin", "KLE" }, { "method", "callMethod" },
                                                        { "args", juce::Array<juce::var> { 7, "OV_Kyrrin", "apply", juce::var() } } });
    EXPECT_EQ (applied["outcome"].toString(), "returned") << juce::JSON::toString (applied, true);
    EXPECT_TRUE (applied["returnValue"]["error"].isVoid()) << juce::JSON::toString (applied, true);
    EXPECT_TRUE (controlResult ("traces").getArray()->contains ("In Apply for Kyrrin")) << juce::JSON::toString (controlResult ("traces"));
}
