/*
 * Turns each command line into an uninstallation, an opened product, the hub or a read of the
 * host's outbox, and ends the process when nothing needs it. initialise() handles the first line
 * and anotherInstanceStarted() those of later launches; both end in handleCommandLine(), which
 * starts the kit core only where it is needed. The callbacks given to other objects hold a weak
 * reference where they may outlive the application, and then do nothing. Quitting goes through
 * requestQuit(), after which shutdown() takes the parts down in order.
 */
#include "app/KitApp.h"

#include "app/KitCommandLine.h"
#include "app/KitHubWindow.h"
#include "app/Uninstall.h"
#include "core/AppInfo.h"
#include "core/Kit.h"
#include "core/Product.h"
#include "core/ProductMgr.h"
#include "core/ShownText.h"
#include "core/WarningBox.h"
#include "platform/QuitSignals.h"
#include "platform/SingleInstance.h"
#include "products/AllProducts.h"
#include "products/nvk/client/ServiceAddress.h"
#include "ui/Fonts.h"
#include "ui/MessageRegistry.h"

#include <iostream>

// Without a claimed instance, initialise() listens for no other launches and requestQuit() has no
// listening to stop.
KitApp::KitApp() : KitApp (nullptr) {}

KitApp::KitApp (std::unique_ptr<platform::SingleInstance> claimedInstance) : instance (std::move (claimedInstance))
{
    kit = std::make_unique<Kit> (KitShellKind::desktopApp);
    juce::WeakReference<KitApp> self (this);
    kit->setOnHostGone ([self]
    {
        if (auto* app = self.get())
            app->requestQuit();
    });
    // True while the hub exists, so an open hub counts as a reason to keep the kit alive.
    kit->setKeepAlivePredicate ([self] { return self.get() != nullptr && self->hub != nullptr; });
    kit->setOnStart ([] { zel_registerAllProducts(); });
    juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
}

KitApp::~KitApp()
{
    // Hub and kit go first, while the look and feel still exists. The default must be cleared
    // before the lookAndFeel member is destroyed, or it would point to a dead object.
    hub.reset();
    kit.reset();
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}

const juce::String KitApp::getApplicationName() { return appinfo::getAppName(); }
const juce::String KitApp::getApplicationVersion() { return appinfo::getAppVersion(); }

void KitApp::initialise (const juce::String& commandLine)
{
    juce::WeakReference<KitApp> self (this);
    quitSignals = std::make_unique<platform::QuitSignals> ([self]
    {
        if (auto* app = self.get())
            app->systemRequestedQuit();
    });
    if (instance != nullptr)
    {
        juce::WeakReference<KitApp> self (this);
        instance->startReceiving ([self] (const juce::String& forwarded)
        {
            if (auto* app = self.get())
                app->anotherInstanceStarted (forwarded);
        });
    }
    // Comes before the command line is handled, since that may already open a product. Forwarded
    // command lines are not searched for this option.
    if (const KitCommandLine options (commandLine); options.has ("--ai-service"))
        if (const auto notice = nvk::ServiceAddress::takeServiceSwitch (options.getValueOf ("--ai-service")); notice.isNotEmpty())
            std::cerr << notice << std::endl;
    handleCommandLine (commandLine, true);
}

void KitApp::anotherInstanceStarted (const juce::String& commandLine)
{
    juce::Logger::writeToLog ("Another launch handed over its command line");
    handleCommandLine (commandLine, false);
}

void KitApp::shutdown()
{
    // The hub goes before the kit stops. The kit object itself stays until the destructor, so kit
    // is not null in between.
    hub.reset();
    kit->stop();
    gui::MessageRegistry::deleteInstance();
    instance.reset();
    quitSignals.reset();
}

void KitApp::systemRequestedQuit()
{
    requestQuit();
}

void KitApp::unhandledException (const std::exception* e, const juce::String& sourceFile, int lineNumber)
{
    // e is null when the thrown object is not a std::exception. Nothing here ends the process;
    // that is left to the user.
    const juce::String what = e != nullptr ? juce::String (e->what()) : juce::String ("unknown error");
    juce::Logger::writeToLog ("Unhandled exception: " + what + " (" + sourceFile + ":" + juce::String (lineNumber) + ")");
    utils::showWarningBox (appinfo::getAppName(),
                           "An unexpected error occurred: " + utils::shownLine (what)
                               + "\n\nIf the kit no longer works as it should, please restart it. If this keeps happening, "
                                 "please write to " + appinfo::getSupportEmail() + ".",
                           { { "OK", 0 } });
}

void KitApp::handleCommandLine (const juce::String& commandLine, bool firstInstance)
{
    const KitCommandLine options (commandLine);

    if (options.has ("--uninstall"))
    {
        // A cancelled uninstallation still ends a first launch, which has nothing else to do, but
        // a forwarded one leaves the running kit as it was.
        if (uninstallKit() || firstInstance)
            requestQuit();
        return;
    }

    // A code without a product, or a product without a shortcut, falls through to the checks
    // below: with the host closed, the hub appears.
    if (const auto code = options.getProductCode(); code.isNotEmpty() && openProduct (code, firstInstance))
        return;

    if (options.has ("--hub"))
    {
        showHub();
        return;
    }

    if (Kit::isHostRunning())
    {
        startKitIfNeeded();
        kit->processHostOutbox();
        return;
    }
    showHub();
}

bool KitApp::openProduct (const juce::String& code, bool firstInstance)
{
    startKitIfNeeded();
    auto* product = kit->getProductMgr().getOrCreateProduct (code);
    if (product == nullptr || ! product->hasStartMenuShortcut())
        return false;

    if (firstInstance && Kit::isHostRunning())
        kit->processHostOutbox();
    product->openInterface ({});
    return true;
}

void KitApp::showHub()
{
    if (hub != nullptr)
    {
        hub->toFront (true);
        return;
    }

    startKitIfNeeded();
    juce::WeakReference<KitApp> self (this);
    hub = createHub ([self] { if (auto* app = self.get()) app->runUninstaller(); },
                     [self] { if (auto* app = self.get()) app->closeHub(); });
}

void KitApp::closeHub()
{
    // Never delete the hub while one of its own handlers runs.
    juce::WeakReference<KitApp> self (this);
    juce::MessageManager::callAsync ([self]
    {
        // After a second close request the hub is already null here, so the reset changes nothing
        // and only the idle check is repeated.
        if (auto* app = self.get())
        {
            app->hub.reset();
            app->quitIfIdle();
        }
    });
}

void KitApp::quitIfIdle()
{
    if (hub == nullptr && ! Kit::isHostRunning() && ! kit->getProductMgr().anyKeepsKitAlive())
        requestQuit();
}

void KitApp::requestQuit()
{
    // A command line forwarded after this point would be lost with the ending process.
    if (instance != nullptr)
        instance->stopListening();
    // Only asks the message loop to end: the caller still runs to its return, and shutdown()
    // follows later.
    quit();
}

bool KitApp::uninstallKit()
{
    // The kit core stops before the removal and writes nothing back, so no state file, mailbox
    // file or kit folder reappears when the process ends.
    return uninstall::uninstallKit ([this] { kit->stopWithoutSaving(); });
}

std::unique_ptr<juce::Component> KitApp::createHub (std::function<void()> onUninstall, std::function<void()> onClose)
{
    return std::make_unique<KitHubWindow> (std::move (onUninstall), std::move (onClose));
}

void KitApp::startKitIfNeeded()
{
    // One command line can get here twice: openProduct() starts the kit before it knows whether
    // the product can be opened, and showHub() may follow.
    if (kit->isRunning())
        return;
    kit->start();
    // Posted, so that it runs once the start-up's own messages are handled, while the kit waits for
    // the user: the first window that draws text would otherwise wait for the font folders' scan.
    juce::MessageManager::callAsync (&gfx::preloadFonts);
}

void KitApp::runUninstaller()
{
    // No installer's uninstaller program exists on Linux: the built-in uninstallation does the work.
    if (uninstallKit())
        requestQuit();
}
