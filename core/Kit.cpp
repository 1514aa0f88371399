#include "core/Kit.h"

#include <juce_events/juce_events.h>

#include <exception>

#include "core/AppInfo.h"
#include "core/KitFolders.h"
#include "core/ProductMgr.h"
#include "core/StateFiles.h"
#include "core/UserNotices.h"
#include "core/WarningBox.h"
#include "hostlink/Comm.h"
#include "hostlink/WebSocketAction.h"
#include "platform/CrashReport.h"
#include "platform/UrlLauncher.h"

/** Quits the kit once the host has gone and nothing else keeps it alive. */
class Kit::HostAliveTimer final : public juce::Timer
{
public:
    HostAliveTimer (ProductMgr& mgr, std::function<void()> hostGone)
        : productMgr (mgr), onHostGone (std::move (hostGone)) {}

    std::function<bool()> keepAlive;
    int checks = 0;

    void timerCallback() override
    {
        ++checks;
        if (Kit::isHostRunning() || productMgr.anyKeepsKitAlive() || (keepAlive && keepAlive()))
            return;
        // Quitting takes a moment; a second call before it ends quits no differently.
        onHostGone();
    }

private:
    ProductMgr& productMgr;
    std::function<void()> onHostGone;
};

Kit::Kit (KitShellKind kind) : Kit (kind, std::nullopt) {}

Kit::Kit (KitShellKind kind, int hostPortForTests) : Kit (kind, std::optional<int> (hostPortForTests)) {}

Kit::Kit (KitShellKind kind, std::optional<int> hostPortForTests) : shellKind (kind)
{
    utils::tellOfRefusedWrites();
    loadAppState();
    productMgr = std::make_unique<ProductMgr> (this);
    productMgr->setShellKind (shellKind);
    comm = hostPortForTests ? std::make_unique<comm::Comm> (appState, productMgr.get(), *hostPortForTests)
                            : std::make_unique<comm::Comm> (appState, productMgr.get());
    productMgr->setComm (comm.get());

    if (shellKind == KitShellKind::desktopApp)
        hostAliveTimer = std::make_unique<HostAliveTimer> (*productMgr, [this]
        {
            if (onHostGone)
                onHostGone();
        });

    if (shellKind != KitShellKind::audioPlugin)
        installCrashHandler();
}

Kit::~Kit()
{
    hostAliveTimer.reset();
    // Products hold the host link; a kit core destroyed without stop must not leave them a dangling one.
    productMgr->clear();
    comm.reset();
    productMgr.reset();
    // Last: the products' own saves above are still told of.
    utils::stopTellingOfRefusedWrites();
}

void Kit::setOnStart (std::function<void()> callback) { onStart = std::move (callback); }
void Kit::setOnHostGone (std::function<void()> callback) { onHostGone = std::move (callback); }

int Kit::getHostAliveChecks() const
{
    return hostAliveTimer != nullptr ? hostAliveTimer->checks : 0;
}

void Kit::setKeepAlivePredicate (std::function<bool()> predicate)
{
    if (hostAliveTimer != nullptr)
        hostAliveTimer->keepAlive = std::move (predicate);
}

void Kit::start()
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (onStart)
        onStart();
    running = true;
    // The host can trigger products only through the plug-ins this writes.
    if (! productMgr->installHostSide())
        juce::Logger::writeToLog ("Some host plug-ins or shortcuts could not be installed");
    if (hostAliveTimer != nullptr)
        hostAliveTimer->startTimer (1000);
    comm->readHostVersion();
    juce::Logger::writeToLog ("Kit core started");
    showCrashBoxIfCrashed();
    // Saves that failed while the last run ended could not be told then.
    utils::showNoticesOfEarlierRuns();
}

void Kit::stop()
{
    stopCore (true);
}

void Kit::stopWithoutSaving()
{
    stopCore (false);
}

void Kit::stopCore (bool saveState)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (! running)
        return;
    if (hostAliveTimer != nullptr)
        hostAliveTimer->stopTimer();
    productMgr->clear();
    if (saveState)
        saveAppState();
    comm->shutdown (saveState);
    running = false;
}

void Kit::processHostOutbox()
{
    JUCE_ASSERT_MESSAGE_THREAD
    comm->processHostOutbox();
}

void Kit::send (const juce::String& productName, WebSocketAction& action, bool limited)
{
    JUCE_ASSERT_MESSAGE_THREAD
    // Copies of the argument and callback travel, so the product may reuse the action at once.
    comm->invokePlugin ("OV_" + productName, action.getMethodName(), action.args, action.callback, limited);
}

void Kit::sendLimited (const juce::String& productName, WebSocketAction& action)
{
    send (productName, action, true);
}

void Kit::connectRequest (std::function<void (juce::var)> callback)
{
    JUCE_ASSERT_MESSAGE_THREAD
    comm->connectRequest (std::move (callback));
}

juce::File Kit::getAppStateFile() const
{
    return utils::getKitTempFolder().getChildFile (appState.fileName);
}

bool Kit::loadAppState()
{
    return utils::loadTreeFromFile (appState.tree, getAppStateFile());
}

bool Kit::saveAppState()
{
    // Told when it fails, also while the kit ends (then at its next start).
    return utils::saveStateFile (appState.tree, getAppStateFile(), true);
}

bool Kit::isHostRunning()
{
    return comm::Comm::isHostRunning();
}

static juce::String describeCurrentException()
{
    try
    {
        if (const auto current = std::current_exception())
            std::rethrow_exception (current);
    }
    catch (const std::exception& e)
    {
        return "unhandled exception: " + juce::String (e.what());
    }
    catch (...)
    {
        return "unhandled exception of unknown type";
    }
    return "the program was terminated";
}

void Kit::installCrashHandler()
{
    platform::installCrashReport (getCrashDumpFile(), getCrashMarkerFile(),
                                  appinfo::getAppNameAndVersion() + " crash report");
    // An exception that nothing caught ends in abort; the report then names it.
    std::set_terminate ([]
    {
        const auto reason = describeCurrentException();
        platform::noteCrashReason (reason);
        juce::Logger::writeToLog ("Fatal: " + reason);
        std::abort();
    });
}

juce::File Kit::getCrashDumpFile()
{
    const auto folder = utils::getKitLogFolder();
    folder.createDirectory();
    return folder.getChildFile ("lmv_crash_log.dmp");
}

juce::File Kit::getCrashMarkerFile()
{
    return utils::getKitLogFolder().getChildFile ("lmv_crash_log.pending");
}

void Kit::showCrashBoxIfCrashed()
{
    // The handler only marks the crash; telling the user waits for a sound process.
    if (const auto marker = getCrashMarkerFile(); marker.existsAsFile())
    {
        marker.deleteFile();
        showCrashBox();
    }
}

void Kit::showCrashBox()
{
    // Shown at the start after the crash, so the title speaks of it as past.
    const auto dump = getCrashDumpFile();
    juce::Logger::writeToLog ("The previous run crashed; its report is " + dump.getFullPathName());
    utils::showWarningBox ("Oops! LMV encountered an error and had to close.",
                           "To help us resolve this issue as quickly as possible, please click the Open Log File "
                           "Location button and send the log to " + appinfo::getSupportEmail()
                               + ".\n\nThanks for your help!",
                           { { "Open Log File Location", 1 }, { "Close", 0 } },
                           [dump] (int result)
                           {
                               if (result == 1 && ! platform::UrlLauncher::revealFile (dump.getFullPathName()))
                                   juce::Logger::writeToLog ("Cannot open the folder of " + dump.getFullPathName());
                           });
}
