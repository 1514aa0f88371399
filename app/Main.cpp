#include "app/KitApp.h"
#include "core/KitFolders.h"
#include "platform/SingleInstance.h"
#include "platform/WindowManagerAtoms.h"

#include <iostream>
#include <optional>

namespace juce
{
// The arguments the framework reads the application's command line from (defined in juce_core).
extern const char* const* juce_argv;
extern int juce_argc;
} // namespace juce

namespace
{
std::unique_ptr<platform::SingleInstance> claimedInstance;

juce::JUCEApplicationBase* createKitApp() { return new KitApp (std::move (claimedInstance)); }

/** One kit per user, its lock and channel in the user's own kit folder. Decided before the framework
    starts: a later launch (the host starts one for every menu click) only hands its command line
    over, and building the kit, the look and feel and the windowing system first would double the
    time the click takes. Returns the process's return value when this launch ends here. */
std::optional<int> claimOrForward (int argc, char* argv[])
{
    // The same command line the framework would hand to the application.
    juce::juce_argc = argc;
    juce::juce_argv = argv;
    const auto commandLine = juce::JUCEApplicationBase::getCommandLineParameters();

    using Launch = platform::SingleInstance::Launch;
    auto instance = std::make_unique<platform::SingleInstance> (utils::getKitTempFolder());
    switch (instance->claimOrForward (commandLine))
    {
        case Launch::lockUnavailable:
            juce::Logger::writeToLog ("The kit's temp folder cannot hold its instance lock; running without it");
            [[fallthrough]];
        case Launch::first:
            claimedInstance = std::move (instance);
            return std::nullopt;
        case Launch::noAnswer:
            std::cerr << "Another kit is running but does not answer; this launch ends." << std::endl;
            return 1;
        case Launch::forwarded:
            break;
    }
    return 0;
}
} // namespace

int main (int argc, char* argv[])
{
    if (const auto ended = claimOrForward (argc, argv))
        return *ended;
    platform::registerWindowManagerAtoms();
    juce::JUCEApplicationBase::createInstance = &createKitApp;
    return juce::JUCEApplicationBase::main (argc, const_cast<const char**> (argv));
}
