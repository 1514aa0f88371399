// A process that builds the kit core as the application does and then dies, so tests can look
// at the crash report it leaves behind: "fault" writes through a null pointer, "throw" lets an
// exception escape a message callback, "plugin" faults in a kit core of the audio-plugin shell.
#include <juce_events/juce_events.h>

#include "core/Kit.h"

#include <stdexcept>
#include <sys/resource.h>

int main (int argc, char** argv)
{
    // The tests want the report, not a core file.
    const rlimit noCore { 0, 0 };
    ::setrlimit (RLIMIT_CORE, &noCore);

    const juce::String mode (argc > 1 ? argv[1] : "fault");
    juce::ScopedJuceInitialiser_GUI juce;
    Kit kit (mode == "plugin" ? KitShellKind::audioPlugin : KitShellKind::desktopApp);

    if (mode == "throw")
    {
        juce::MessageManager::callAsync ([] { throw std::runtime_error ("score tree lost its root"); });
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5000);
        return 0;
    }

    int* volatile nowhere = nullptr;
    *nowhere = 42;
    return 0;
}
