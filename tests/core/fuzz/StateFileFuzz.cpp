// libFuzzer entry: any bytes as a state file, read as the kit reads its own state and its tools'.
// The file gives a tree or nothing, bounded, never a crash or a hang; a tree it gives is written
// back and reads again as the same tree.
#include "core/StateFiles.h"

#include <cstddef>
#include <cstdint>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    static const auto file = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                 .getChildFile ("ov-fuzz-state-" + juce::String ((int) ::getpid()) + ".xml");
    if (! file.replaceWithData (data, size))
        return 0;
    juce::ValueTree tree;
    if (! utils::loadTreeFromFile (tree, file))
        return 0;
    juce::ValueTree again;
    if (! utils::saveTreeToFile (tree, file) || ! utils::loadTreeFromFile (again, file) || ! again.isEquivalentTo (tree))
        __builtin_trap();
    return 0;
}
