// A kit's start and end as its messages meet them, for tests on a file system of their own:
// "start" shows what earlier runs kept (each box's text on its own line of output, line ends as
// "|"); "end <folder>" fills the disk under folder, then fails to save a state file there and
// ends before any box could come up, as a kit saving its products while it stops.
#include <juce_events/juce_events.h>

#include "core/StateFiles.h"
#include "core/UserNotices.h"
#include "ui/Dialogs.h"

#include <iostream>
#include <string>

namespace
{
void fillDisk (const juce::File& folder)
{
    folder.createDirectory();
    juce::FileOutputStream out (folder.getChildFile ("filler"));
    const std::string block (4096, 'x');
    while (out.write (block.data(), block.size()) && out.getStatus().wasOk())
        out.flush();
}

int start()
{
    gfx::setDialogAnswerer ([] (const juce::String&, const juce::String& message)
    {
        std::cout << "shown: " << message.replace ("\n", "|") << std::endl;
        return 0;
    });
    utils::showNoticesOfEarlierRuns();
    // Posted after the boxes, so the loop ends once each has come up.
    juce::MessageManager::callAsync ([] { juce::MessageManager::getInstance()->stopDispatchLoop(); });
    juce::MessageManager::getInstance()->runDispatchLoop();
    return 0;
}

int end (const juce::File& folder)
{
    fillDisk (folder);
    const juce::ValueTree library ("CELLO_LIBRARY", { { "name", "Open strings" } });
    return utils::saveStateFile (library, folder.getChildFile ("library.xml")) ? 1 : 0;
}
} // namespace

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    const juce::String mode (argc > 1 ? argv[1] : "");
    if (mode == "start")
        return start();
    if (mode == "end" && argc > 2)
        return end (juce::File (juce::String (argv[2])));
    std::cerr << "usage: ov_notice_writer start | end <folder>" << std::endl;
    return 2;
}
