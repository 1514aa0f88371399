// A process that builds the kit core as the application does and then faults, so tests can
// look at the crash report it leaves behind.
#include <juce_events/juce_events.h>

#include "core/Kit.h"

int main()
{
    juce::ScopedJuceInitialiser_GUI juce;
    Kit kit (KitShellKind::desktopApp);
    int* volatile nowhere = nullptr;
    *nowhere = 42;
    return 0;
}
