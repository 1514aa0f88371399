/*
 * Runs the kit application in the test process, with its real hub window and uninstallation,
 * inside a temporary home folder. Each test shows the hub or passes a command line, clicks through
 * the mouse handlers, and then looks at the desktop, the kit folder and the count of quit
 * requests. Dialog questions are answered by an installed function instead of a user. Closing the
 * hub is deferred, so tests must run the message loop before they expect it gone.
 */
#include "app/KitApp.h"
#include "app/KitHubWindow.h"
#include "core/Kit.h"
#include "core/KitFolders.h"
#include "ui/Dialogs.h"

#include "RunningProcess.h"
#include "TestSupport.h"
#include "tests/gadgets/Mouse.h"

#include <gtest/gtest.h>

namespace
{
/** The real application with its real hub and uninstallation; only quitting is counted. */
class HubKitApp final : public KitApp
{
public:
    // Counting instead of quitting keeps the test process alive and shows a second, unwanted
    // request.
    int quits = 0;

protected:
    void requestQuit() override { ++quits; }
};

// JUCE treats the process as a standalone application as soon as createInstance is set; the
// function only has to exist and creates nothing.
juce::JUCEApplicationBase* noApplication() { return nullptr; }

// Finds the hub through the desktop rather than through the application, so a window that outlives
// its owner is noticed too. Null when there is none.
KitHubWindow* findHub()
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* hub = dynamic_cast<KitHubWindow*> (desktop.getComponent (i)))
            return hub;
    return nullptr;
}

struct KitAppHub : ::testing::Test
{
    void SetUp() override
    {
        if (! ov::test::hasDisplay())
            GTEST_SKIP() << "needs a display";
        OV_SKIP_UNLESS_HOST_NAME_IS_PRIVATE();
        juce::JUCEApplicationBase::createInstance = &noApplication;
    }

    // An answerer may hold references to a test's locals, so it must not outlive the test.
    void TearDown() override
    {
        gfx::setDialogAnswerer ({});
        juce::JUCEApplicationBase::createInstance = nullptr;
    }

    ov::test::ScopedTempHome home;
};
} // namespace

TEST_F (KitAppHub, PlainStartAndHubOptionShowTheHub)
{
    for (const auto* commandLine : { "", "--hub" })
    {
        SCOPED_TRACE (commandLine);
        // A fresh application for each command line; its destruction at the end of the pass must
        // take the hub along, or the check after the loop fails.
        HubKitApp app;
        app.handleCommandLine (commandLine, true);
        ASSERT_TRUE (app.isHubShown());
        auto* hub = findHub();
        ASSERT_NE (hub, nullptr);
        EXPECT_TRUE (hub->isVisible());
        EXPECT_EQ (hub->getName(), "Orvanta");
    }
    EXPECT_EQ (findHub(), nullptr) << "the hub goes with the application";
}

TEST_F (KitAppHub, OkAndTheCloseButtonEndInTheSameDeferredClose)
{
    using Close = std::function<void (KitHubWindow&)>;
    const struct { const char* how; Close close; } cases[] = {
        { "OK", [] (KitHubWindow& hub)
          {
              auto& ok = hub.getContent().okButton;
              ok.mouseDown (ov::test::mouseAt (ok, { 5, 5 }));
              ok.mouseUp (ov::test::mouseAt (ok, { 5, 5 }));
          } },
        { "close button", [] (KitHubWindow& hub) { hub.closeButtonPressed(); } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.how);
        HubKitApp app;
        app.showHub();
        c.close (*findHub());
        // The click or close call is still using the window's code when it asks for the close, so
        // the hub may go only in a later turn of the message loop, which runUntil provides.
        EXPECT_TRUE (app.isHubShown()) << "not deleted inside its own handler";
        ASSERT_TRUE (ov::test::runUntil ([&] { return ! app.isHubShown(); }));
        EXPECT_EQ (findHub(), nullptr);
        EXPECT_EQ (app.quits, 1);
    }
}

TEST_F (KitAppHub, UninstallFromTheHubRemovesTheKitAndQuits)
{
    HubKitApp app;
    app.showHub();
    const auto kitFolder = utils::getKitFolder();
    ASSERT_TRUE (kitFolder.isDirectory()) << "the kit core installs its plug-ins when it starts";

    // The question about the settings gets 1, which removes them too; any other box gets 0.
    gfx::setDialogAnswerer ([] (const juce::String&, const juce::String& message) { return message.contains ("settings") ? 1 : 0; });
    auto& uninstallButton = findHub()->getContent().uninstallButton;
    uninstallButton.mouseDown (ov::test::mouseAt (uninstallButton, { 5, 5 }));
    uninstallButton.mouseUp (ov::test::mouseAt (uninstallButton, { 5, 5 }));
    // No message loop is run in between: the removal and the quit request are complete when
    // mouseUp returns.
    EXPECT_FALSE (kitFolder.exists());
    EXPECT_EQ (app.quits, 1);
}

// The window system still delivers the hub's close while the question waits: the hub, and the
// button whose click asked, go before the click handler returns (AddressSanitizer shows the fault).
TEST_F (KitAppHub, ClosingTheHubBehindTheUninstallQuestion)
{
    HubKitApp app;
    app.showHub();
    gfx::setDialogAnswerer ([&] (const juce::String&, const juce::String&)
    {
        // This runs inside the button's mouseUp, and the loop below it deletes the hub before the
        // answer is given.
        findHub()->closeButtonPressed();
        EXPECT_TRUE (ov::test::runUntil ([&] { return ! app.isHubShown(); }));
        return (int) gfx::Answer::cancel;
    });
    auto& uninstallButton = findHub()->getContent().uninstallButton;
    uninstallButton.mouseDown (ov::test::mouseAt (uninstallButton, { 5, 5 }));
    // The uninstallButton reference is dead once this returns, so what follows looks at the
    // desktop and the application only.
    uninstallButton.mouseUp (ov::test::mouseAt (uninstallButton, { 5, 5 }));
    EXPECT_EQ (findHub(), nullptr);
    EXPECT_TRUE (utils::getKitFolder().isDirectory()) << "the question was cancelled";
    EXPECT_EQ (app.quits, 1) << "the closed hub leaves the kit idle";
}

TEST_F (KitAppHub, UninstallOptionKeepsTheSettingsWhenAskedTo)
{
    HubKitApp app;
    app.showHub(); // starts the kit core, which installs the plug-ins
    const auto kitFolder = utils::getKitFolder();
    const auto settings = kitFolder.getChildFile ("Preferences").getChildFile ("presets.xml");
    settings.create();
    // Makes sure there are plug-ins to remove; otherwise the zero count after the uninstallation
    // would prove nothing.
    ASSERT_GT (kitFolder.findChildFiles (juce::File::findFiles, false, "*.plg").size(), 0);

    // Here the settings question gets 2: remove the kit but keep the settings.
    gfx::setDialogAnswerer ([] (const juce::String&, const juce::String& message) { return message.contains ("settings") ? 2 : 0; });
    app.handleCommandLine ("--uninstall", false);
    EXPECT_EQ (kitFolder.findChildFiles (juce::File::findFiles, false, "*.plg").size(), 0);
    EXPECT_TRUE (settings.existsAsFile());
    EXPECT_EQ (app.quits, 1);
}
