#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/ZelLookAndFeel.h"

#include <memory>

class Kit;
namespace platform { class QuitSignals; class SingleInstance; }

/** The application: one running kit per user, which handles its own command line and the
    command line of every later launch, owns the kit core and the hub, and decides when the
    process quits. Message thread only. */
class KitApp : public juce::JUCEApplication
{
public:
    KitApp();
    /** The instance is this process's claim as the running kit (see main); tests make none. */
    explicit KitApp (std::unique_ptr<platform::SingleInstance> claimedInstance);
    ~KitApp() override;

    const juce::String getApplicationName() override;
    const juce::String getApplicationVersion() override;
    /** The framework's lock is machine-wide and hands nothing over on Linux, so the framework
        is told to allow every launch and the kit keeps one instance per user itself. */
    bool moreThanOneInstanceAllowed() override { return true; }

    void initialise (const juce::String& commandLine) override;
    void anotherInstanceStarted (const juce::String& commandLine) override;
    void shutdown() override;
    void systemRequestedQuit() override;
    void unhandledException (const std::exception* e, const juce::String& sourceFile, int lineNumber) override;

    /** "--uninstall", "--open-product CODE", "--hub" or nothing, for the first launch and
        for every forwarded one. */
    void handleCommandLine (const juce::String& commandLine, bool firstInstance);
    /** Starts the kit core if needed and opens the product when it has a Start-menu shortcut
        (reading the host outbox first on a first launch while the host runs). */
    bool openProduct (const juce::String& code, bool firstInstance);
    /** Brings the hub to the front, or starts the kit core if needed and shows a new one. */
    void showHub();
    /** Deletes the hub from the message queue, then quits when idle. */
    void closeHub();
    /** Quits when no hub is shown, the host is not running and no product keeps the kit alive. */
    void quitIfIdle();

    bool isHubShown() const noexcept { return hub != nullptr; }
    Kit& getKit() noexcept { return *kit; }

protected:
    /** Posts the quit message. */
    virtual void requestQuit();
    /** The built-in uninstallation; true when it ran to its end. */
    virtual bool uninstallKit();
    /** Makes the hub window; null while the kit has none. */
    virtual std::unique_ptr<juce::Component> createHub (std::function<void()> onUninstall,
                                                       std::function<void()> onClose);

private:
    void startKitIfNeeded();
    void runUninstaller();

    ZelLookAndFeel lookAndFeel;
    std::unique_ptr<Kit> kit;
    std::unique_ptr<juce::Component> hub;
    std::unique_ptr<platform::SingleInstance> instance;
    std::unique_ptr<platform::QuitSignals> quitSignals;

    JUCE_DECLARE_WEAK_REFERENCEABLE (KitApp)
};
