#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include "core/AppState.h"
#include "core/IActionSender.h"
#include "core/KitShellKind.h"

#include <functional>
#include <memory>
#include <optional>

class ProductMgr;
namespace comm { class Comm; }

/** The kit core: owns the application state, the product manager, the host link and the
    host-alive watch; every product sends its host requests through it. Message thread only. */
class Kit : public IActionSender
{
public:
    explicit Kit (KitShellKind shellKind);
    /** Connects the host link to another local port; only tests use this, to reach a server of their own. */
    Kit (KitShellKind shellKind, int hostPortForTests);
    ~Kit() override;

    Kit (const Kit&) = delete;
    Kit& operator= (const Kit&) = delete;

    /** Run by every start, before anything else (the application registers all products). */
    void setOnStart (std::function<void()> callback);
    /** Run when the host has gone and nothing keeps the kit alive (the application quits). */
    void setOnHostGone (std::function<void()> callback);
    /** True keeps the kit alive without the host (the application: while the hub is shown). */
    void setKeepAlivePredicate (std::function<bool()> predicate);
    /** How many times the kit has checked whether anything keeps it alive. */
    int getHostAliveChecks() const;

    void start();
    /** Stops the watch, destroys every product, saves the application state and closes the
        host link. Does nothing when the kit core is not running. */
    void stop();
    /** As stop, but writes no file: the kit is being uninstalled. */
    void stopWithoutSaving();
    bool isRunning() const noexcept { return running; }

    KitShellKind getShellKind() const noexcept { return shellKind; }
    comm::Comm* getComm() const noexcept { return comm.get(); }
    ProductMgr& getProductMgr() noexcept { return *productMgr; }
    AppState& getAppState() noexcept { return appState; }

    /** Reads the host outbox and hands every new trigger to the product manager. */
    void processHostOutbox();

    void send (const juce::String& productName, WebSocketAction& action, bool limited) override;
    void sendLimited (const juce::String& productName, WebSocketAction& action) override;
    void connectRequest (std::function<void (juce::var)> callback) override;

    /** Re-points the state at the tree of AppState.xml (whatever its root); false when the
        file is missing or unreadable, which leaves the empty "APP_STATE" tree. */
    bool loadAppState();
    /** Replaces AppState.xml (owner-only: it holds the host's session token). */
    bool saveAppState();
    juce::File getAppStateFile() const;

    /** True while the host program runs. */
    static bool isHostRunning();

    /** Makes fatal signals write the crash report; the alert follows at the next start. */
    static void installCrashHandler();
    /** <kit log folder>/lmv_crash_log.dmp; creates the log folder. */
    static juce::File getCrashDumpFile();
    /** Tells the user about the crash report and offers to show it. */
    static void showCrashBox();

private:
    class HostAliveTimer;

    Kit (KitShellKind shellKind, std::optional<int> hostPortForTests);

    static juce::File getCrashMarkerFile();
    static void showCrashBoxIfCrashed();
    void stopCore (bool saveState);

    KitShellKind shellKind;
    AppState appState;
    std::unique_ptr<ProductMgr> productMgr;
    std::unique_ptr<comm::Comm> comm;
    std::unique_ptr<HostAliveTimer> hostAliveTimer;
    std::function<void()> onStart;
    std::function<void()> onHostGone;
    bool running = false;
};
