// A process that builds the kit as the application does and then meets a fault, so tests can look
// at what it leaves behind: "fault" writes through a null pointer, "terminate" lets an exception
// escape main, and "plugin" faults in a kit core of the audio-plugin shell (the crash report, or
// none); "throw" runs the real application, lets an exception escape a message callback and
// carries on.
#include <juce_events/juce_events.h>

#include "app/KitApp.h"
#include "core/Kit.h"

#include <iostream>
#include <stdexcept>
#include <sys/resource.h>

namespace
{
class ThrowingKitApp final : public KitApp
{
public:
    void initialise (const juce::String&) override
    {
        juce::MessageManager::callAsync ([] { throw std::runtime_error ("score tree lost its root"); });
        juce::MessageManager::callAsync ([this]
        {
            std::cout << "still running after the exception" << std::endl;
            quit();
        });
    }
};

juce::JUCEApplicationBase* createThrowingKitApp() { return new ThrowingKitApp(); }
} // namespace

int main (int argc, char** argv)
{
    // The tests want the report, not a core file.
    const rlimit noCore { 0, 0 };
    ::setrlimit (RLIMIT_CORE, &noCore);

    const juce::String mode (argc > 1 ? argv[1] : "fault");
    if (mode == "throw")
    {
        juce::JUCEApplicationBase::createInstance = &createThrowingKitApp;
        return juce::JUCEApplicationBase::main (argc, (const char**) argv);
    }

    juce::ScopedJuceInitialiser_GUI juce;
    Kit kit (mode == "plugin" ? KitShellKind::audioPlugin : KitShellKind::desktopApp);
    if (mode == "terminate")
        throw std::runtime_error ("score tree lost its root");

    // A volatile store, so the optimiser keeps it.
    volatile int* volatile nowhere = nullptr;
    *nowhere = 42;
    return 0;
}
