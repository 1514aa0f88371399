// The two real programs: the host stand-in's menu entry opens the assistant's window in the kit,
// and quitting the kit with the window open keeps the conversation, and ends cleanly while the
// window's account request is still running.
#include "CannedReplyServer.h"
#include "ProductKitHost.h"

#include "core/KitFolders.h"
#include "core/StateFiles.h"
#include "products/nvk/client/Preferences.h"

#include <csignal>

namespace
{
class NuvikKitProcess : public ov::test::ProductKitHost
{
};
} // namespace

TEST_F (NuvikKitProcess, TheMenuEntryOpensTheAssistantsWindowAndQuittingKeepsItsConversation)
{
    startHostAndKit ("NVK");
    ASSERT_FALSE (HasFatalFailure());
    EXPECT_TRUE (openFromMenu ("Nuvik 2026.10.07").contains ("\"returned\""));
    ASSERT_TRUE (kitSays ("Opening product NVK (first open)")) << kit->output() << host->output();

    // The window, once open, greets a signed-out user with a sign-in prompt; the quit writes it.
    ov::test::pumpFor (500);
    ASSERT_TRUE (kit->signal (SIGTERM));
    ASSERT_TRUE (kit->waitForExit()) << kit->output();
    const auto files = home.path().findChildFiles (juce::File::findFiles, true, "Nuvik.xml");
    ASSERT_EQ (files.size(), 1) << kit->output();
    const auto saved = files[0].loadFileAsString();
    EXPECT_TRUE (saved.contains ("actions=\"signIn\"")) << saved;
}

#if OV_AI_SERVICE_SWITCH
TEST_F (NuvikKitProcess, QuittingWhileTheAccountRequestRunsEndsCleanlyAndQuickly)
{
    // A signed-in user: the window, once open, fetches the account from a service that never answers.
    nvk::Preferences preferences;
    preferences.setDeviceToken ("tok-1");
    const auto preferencesFile = utils::getKitFolder().getChildFile ("Preferences/Nuvik").getChildFile (nvk::Preferences::fileName);
    ASSERT_TRUE (preferencesFile.getParentDirectory().createDirectory());
    ASSERT_TRUE (utils::saveTreeToFile (preferences.getTree(), preferencesFile, true));
    ov::test::CannedReplyServer service ("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\n{}", 0);

    startHostAndKit ("NVK", {}, { "--ai-service", service.origin() });
    ASSERT_FALSE (HasFatalFailure());
    EXPECT_TRUE (openFromMenu ("Nuvik 2026.10.07").contains ("\"returned\""));
    ASSERT_TRUE (ov::test::runUntil ([&] { return service.stalledConnections() == 1; })) << kit->output();

    ASSERT_TRUE (kit->signal (SIGTERM));
    ASSERT_TRUE (kit->waitForExit()) << kit->output();
    EXPECT_EQ (kit->exitCode(), 0u) << kit->output();
    for (const auto* sign : { "Leaked objects", "Assertion", "still running after" })
        EXPECT_FALSE (kit->outputContains (sign)) << sign << "\n" << kit->output();
}
#endif
