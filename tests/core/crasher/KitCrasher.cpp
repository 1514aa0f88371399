// A process that builds the kit core as the application does and then dies, so tests can look
// at the crash report it leaves behind: "fault" writes through a null pointer, "throw" lets an
// exception escape a message callback.
#include <juce_events/juce_events.h>

#include "core/Kit.h"

#include <cstring>
#include <stdexcept>

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    Kit kit (KitShellKind::desktopApp);

    if (argc > 1 && std::strcmp (argv[1], "throw") == 0)
    {
        juce::MessageManager::callAsync ([] { throw std::runtime_error ("score tree lost its root"); });
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5000);
        return 0;
    }

    int* volatile nowhere = nullptr;
    *nowhere = 42;
    return 0;
}
