// The two real programs: the host stand-in's menu entry opens the assistant's window in the kit,
// and quitting the kit with the window open keeps the conversation.
#include "ProductKitHost.h"

#include <csignal>

namespace
{
class NuvikKitProcess : public ov::test::ProductKitHost
{
};
} // namespace

TEST_F (NuvikKitProcess, TheMenuEntryOpensTheAssistantsWindowAndQuittingKeepsItsConversation)
{
    startHostAndKit();
    ASSERT_FALSE (HasFatalFailure());
    EXPECT_TRUE (openFromMenu ("Nuvik 2026.10.07").contains ("\"returned\""));
    ASSERT_TRUE (kitSays ("Opening product NVK (first open)")) << kit->output() << host->output();

    // The window, once open, greets a signed-out user with a sign-in prompt; the quit writes it.
    ov::test::pumpFor (500);
    ASSERT_TRUE (kit->signal (SIGTERM));
    ASSERT_TRUE (kit->waitForExit (20000)) << kit->output();
    const auto files = home.path().findChildFiles (juce::File::findFiles, true, "Nuvik.xml");
    ASSERT_EQ (files.size(), 1) << kit->output();
    const auto saved = files[0].loadFileAsString();
    EXPECT_TRUE (saved.contains ("actions=\"signIn\"")) << saved;
}
