/*
 * Runs the kit's application object inside the test process and checks what command lines, hub
 * closing, uninstalling, exceptions and a running host lead to. Two subclasses override the calls
 * that would quit the process, build a window or uninstall, so a test drives the application by
 * its public entry points and then reads counters, products and files. Opening and creating a
 * product are told apart through the product manager, while the hub is judged by isHubShown.
 * Closing is deferred to the message loop, so tests that close the hub must pump messages before
 * they look at the result.
 */
#include <gtest/gtest.h>

#include "RunningProcess.h"
#include "TestSupport.h"
#include "app/KitApp.h"
#include "core/Kit.h"
#include "core/KitFolders.h"
#include "core/Product.h"
#include "core/ProductMgr.h"
#include "ui/Dialogs.h"

namespace
{
/** The application with its process-wide effects (quitting, the hub window, uninstalling)
    counted instead of carried out. */
class CountingKitApp final : public KitApp
{
public:
    int quits = 0;
    int hubsMade = 0;
    int uninstalls = 0;
    bool uninstallSucceeds = false;
    // Holds the close callback of the latest hub and is empty until createHub has run, so a test
    // must show the hub before calling it. Calling an empty std::function throws.
    std::function<void()> closeFromHub;

protected:
    void requestQuit() override { ++quits; }

    bool uninstallKit() override
    {
        // The attempt is counted whatever the answer is, so a case can expect uninstalls above
        // zero together with no quit.
        ++uninstalls;
        return uninstallSucceeds;
    }

    std::unique_ptr<juce::Component> createHub (std::function<void()>, std::function<void()> onClose) override
    {
        ++hubsMade;
        closeFromHub = std::move (onClose);
        return std::make_unique<juce::Component>();
    }
};

/** The application with its real uninstallation; only quitting and the hub window are stood in for. */
class UninstallingKitApp final : public KitApp
{
public:
    int quits = 0;

protected:
    void requestQuit() override { ++quits; }
    std::unique_ptr<juce::Component> createHub (std::function<void()>, std::function<void()>) override
    {
        return std::make_unique<juce::Component>();
    }
};

// Stands in as the framework's creator function: it yields no object, but makes the pointer itself
// non-null while a test runs.
juce::JUCEApplicationBase* noApplication() { return nullptr; }

struct KitAppFixture : ::testing::Test
{
    void SetUp() override
    {
        // The framework allows an application object only in a program made for one.
        juce::JUCEApplicationBase::createInstance = &noApplication;
    }

    // The creator pointer is global to the process, so it is put back to null for the tests that
    // run afterwards.
    void TearDown() override { juce::JUCEApplicationBase::createInstance = nullptr; }

    // Each test gets a fresh fixture and with it a fresh temporary home, so files written by one
    // test are not found by the next.
    ov::test::ScopedTempHome home;
};
} // namespace

TEST_F (KitAppFixture, CommandLinesLeadToTheirOutcomes)
{
    OV_SKIP_UNLESS_HOST_NAME_IS_PRIVATE();
    struct Case
    {
        const char* commandLine;
        bool firstInstance;
        bool uninstallSucceeds;
        const char* opened;   // product opened, "" for none
        const char* created;  // product created without being opened, "" for none
        bool hub;
        bool quits;
        bool uninstalls;
    };
    // Options and product codes match by exact case, and the code must be a separate argument:
    // "--OPEN-PRODUCT", "kyr" and "--open-product=KYR" all end at the hub. Quotes and blanks
    // around the code are dropped, so " KYR " opens KYR. LMV is created but not opened, and the
    // hub shows. An unquoted --uninstall wins over --open-product in either order, and it leads to
    // a quit when the uninstallation succeeded.
    const Case cases[] = {
        { "--open-product KYR", true, false, "KYR", "", false, false, false },
        { "--open-product \"KYR\"", true, false, "KYR", "", false, false, false },
        { "--open-product 'KYR'", false, false, "KYR", "", false, false, false },
        { "--open-product \" KYR \"", true, false, "KYR", "", false, false, false },
        { "--hub --open-product KYR", true, false, "KYR", "", false, false, false },
        { "\t--open-product\r\nKYR\n", true, false, "KYR", "", false, false, false },
        { "--OPEN-PRODUCT KYR", true, false, "", "", true, false, false },
        { "--open-product kyr", true, false, "", "", true, false, false },
        { "--open-product=KYR", true, false, "", "", true, false, false },
        { "--open-product", true, false, "", "", true, false, false },
        { "--open-product XYZ", true, false, "", "", true, false, false },
        { "--open-product LMV", true, false, "", "LMV", true, false, false },
        { "--open-product --hub", true, false, "", "", true, false, false },
        { "--hub", true, false, "", "", true, false, false },
        { "", true, false, "", "", true, false, false },
        { "--uninstall --open-product KYR", true, false, "", "", false, true, true },
        { "--open-product KYR --uninstall", false, false, "", "", false, false, true },
        { "--uninstall", false, true, "", "", false, true, true },
        { "\"--uninstall\"", true, false, "", "", true, false, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.commandLine);
        // A new application for each row starts the counters at zero and the product manager
        // without the previous row's products.
        CountingKitApp app;
        app.uninstallSucceeds = c.uninstallSucceeds;
        app.handleCommandLine (c.commandLine, c.firstInstance);

        auto& products = app.getKit().getProductMgr();
        for (const char* code : { "KYR", "LMV" })
        {
            const auto* product = products.findProduct (code);
            const bool opened = juce::String (c.opened) == code;
            // An opened product must also exist, so a row names it in "opened" alone. For LMV in
            // its own row, opened is false and created is true.
            const bool created = opened || juce::String (c.created) == code;
            EXPECT_EQ (product != nullptr, created) << code;
            EXPECT_EQ (product != nullptr && product->hasBeenOpened(), opened) << code;
        }
        EXPECT_EQ (products.findProduct ("XYZ"), nullptr);
        EXPECT_EQ (app.isHubShown(), c.hub);
        // Compared as yes or no, not as a number, because more than one source may ask to quit.
        EXPECT_EQ (app.quits > 0, c.quits);
        EXPECT_EQ (app.uninstalls > 0, c.uninstalls);
        // The kit is expected to be stopped after an attempted uninstallation even when it failed:
        // the row "--open-product KYR --uninstall" expects no quit, yet no running kit either.
        EXPECT_EQ (app.getKit().isRunning(), ! c.uninstalls);
    }
}

TEST_F (KitAppFixture, ForwardedOpenReachesTheLiveProductAgain)
{
    CountingKitApp app;
    app.handleCommandLine ("--open-product KYR", true);
    auto* first = app.getKit().getProductMgr().findProduct ("KYR");
    app.anotherInstanceStarted ("--open-product KYR");
    // Comparing addresses shows that the forwarded command line found the existing product instead
    // of replacing it with a new one.
    EXPECT_EQ (app.getKit().getProductMgr().findProduct ("KYR"), first);
    EXPECT_EQ (app.hubsMade, 0);
}

TEST_F (KitAppFixture, ShowingTheHubTwiceKeepsOneHub)
{
    CountingKitApp app;
    app.showHub();
    app.showHub();
    EXPECT_EQ (app.hubsMade, 1);
    EXPECT_TRUE (app.isHubShown());
    EXPECT_TRUE (app.getKit().isRunning());
}

TEST_F (KitAppFixture, ClosingTheHubDeletesItLaterAndQuitsWhenIdle)
{
    OV_SKIP_UNLESS_HOST_NAME_IS_PRIVATE();
    CountingKitApp app;
    app.showHub();
    // The first close comes through the callback the hub was given, the second through the
    // application itself. Neither may delete the hub at once, since the hub could still be running
    // the code that called back.
    app.closeFromHub();
    app.closeHub(); // a second close before the first has run
    EXPECT_TRUE (app.isHubShown());
    EXPECT_EQ (app.quits, 0);

    // Runs the closes that were posted; before this the hub is still shown and no quit has been
    // counted.
    ASSERT_TRUE (ov::test::runPostedMessages());
    EXPECT_FALSE (app.isHubShown());
    // Each close asked to quit once it ran; the kit's host watch, which ticks every second, may have
    // asked as well on a slow machine.
    EXPECT_GE (app.quits, 2);
}

TEST_F (KitAppFixture, ClosingTheHubKeepsRunningWhileAProductKeepsTheKitAlive)
{
    CountingKitApp app;
    app.handleCommandLine ("--open-product KYR", true);
    app.showHub();
    app.closeHub();
    // The close is deferred, so the test waits for the hub to go. Only after that does a quit
    // count of zero mean that the open product held the kit.
    ASSERT_TRUE (ov::test::runUntil ([&] { return ! app.isHubShown(); }));
    EXPECT_EQ (app.quits, 0);
}

TEST_F (KitAppFixture, NothingOfAnUninstalledKitIsWrittenBackByTheShutdownThatFollows)
{
    OV_SKIP_UNLESS_HOST_NAME_IS_PRIVATE();
    struct Case { int answer; bool folderStays; };
    for (const auto c : { Case { 1, false }, Case { 2, true } }) // "Yes" removes the settings too
    {
        SCOPED_TRACE (c.answer);
        // The answerer refers to the loop variable c, so it has to be replaced before this pass of
        // the loop ends.
        gfx::setDialogAnswerer ([&c] (const juce::String&, const juce::String&) { return c.answer; });
        {
            UninstallingKitApp app;
            app.handleCommandLine ("--hub", true);
            ASSERT_TRUE (app.getKit().isRunning());
            // Gives the application state something to save. Were the shutdown to save it after
            // the uninstallation, the temp folder would exist again and the check below would
            // fail.
            app.getKit().getAppState().tree.setProperty ("webSocketSessionToken", "secret", nullptr);

            app.handleCommandLine ("--uninstall", false);
            EXPECT_EQ (app.quits, 1);
            // Shutdown and then the destructor both run inside this block, so the folder checks
            // see whatever either of them might write.
            app.shutdown();
        }
        gfx::setDialogAnswerer ({});

        const auto kit = utils::getKitFolder();
        EXPECT_EQ (kit.exists(), c.folderStays);
        EXPECT_FALSE (utils::getKitTempFolder().exists()) << "no state or mailbox file came back";
        EXPECT_FALSE (kit.getChildFile ("KLE.plg").exists());
        // With answer 2 the folder is still there; it is removed so that nothing of it is carried
        // out of this pass.
        kit.deleteRecursively();
    }
}

TEST_F (KitAppFixture, UnhandledExceptionTellsTheUserWhatWentWrong)
{
    juce::String shownTitle, shownText;
    gfx::setDialogAnswerer ([&] (const juce::String& title, const juce::String& text)
    {
        shownTitle = title;
        shownText = text;
        return 0;
    });

    CountingKitApp app;
    const std::runtime_error error ("the score could not be read");
    // The exception is passed by pointer, as the framework's handler takes it, and its what() text
    // must reach the dialog.
    app.unhandledException (&error, __FILE__, __LINE__);
    gfx::setDialogAnswerer ({});

    EXPECT_EQ (shownTitle, "Orvanta Tools");
    EXPECT_TRUE (shownText.contains ("the score could not be read")) << shownText;
    EXPECT_FALSE (shownText.contains ("CrashHandler"));
    // Reporting an exception must not end the application.
    EXPECT_EQ (app.quits, 0);
}

TEST_F (KitAppFixture, TheHostOutboxIsReadFirstOnlyOnAFirstLaunchWhileTheHostRuns)
{
    FakeHost host (home.path());
    // The fake host is a separate process, so the test waits until the kit's own detection sees it
    // before trying any row.
    ASSERT_TRUE (ov::test::runUntil ([] { return Kit::isHostRunning(); }));

    struct Case
    {
        const char* commandLine;
        bool firstInstance;
        bool outboxRead;
        const char* opened;
    };
    // The outbox is left unread in just one row: a forwarded launch that names a product. A
    // forwarded launch without options does read it. The LMV row opens nothing by its own command
    // line, but the outbox trigger still opens CVN.
    const Case cases[] = {
        { "--open-product KYR", true, true, "KYR" },
        { "--open-product KYR", false, false, "KYR" },
        { "", true, true, "" },
        { "", false, true, "" },
        { "--open-product LMV", true, true, "" },
    };
    const auto temp = utils::getKitTempFolder();
    temp.createDirectory();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.commandLine) + (c.firstInstance ? " (first)" : " (forwarded)"));
        // Each row writes the same H1 line again, so the communication state of the row before is
        // deleted first; otherwise the line could count as already delivered.
        temp.getChildFile ("guestCommState.txt").deleteFile();
        ASSERT_TRUE (temp.getChildFile ("hostOutbox.txt").replaceWithText ("H1:CVN.USER_TRIGGER|from the host\r\n"));

        CountingKitApp app;
        app.handleCommandLine (c.commandLine, c.firstInstance);

        auto& products = app.getKit().getProductMgr();
        const auto* harp = products.findProduct ("CVN");
        EXPECT_EQ (harp != nullptr && harp->hasBeenOpened(), c.outboxRead);
        const auto* scanLists = products.findProduct ("KYR");
        EXPECT_EQ (scanLists != nullptr && scanLists->hasBeenOpened(), juce::String (c.opened) == "KYR");
        // With the host running, no row brings up the hub, not even the empty command line or LMV,
        // which both show it when no host runs.
        EXPECT_FALSE (app.isHubShown());
        EXPECT_EQ (app.quits, 0);
    }
    host.end();
}
