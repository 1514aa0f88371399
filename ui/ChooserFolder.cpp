/*
 * Picks a starting folder for file choosers; folderOfPath gives an empty File for a path that is
 * not absolute, which chooserStartFolder skips as a candidate.
 */
#include "ui/ChooserFolder.h"

namespace gfx
{
juce::File chooserStartFolder (std::initializer_list<juce::File> candidates)
{
    for (const auto& folder : candidates)
        if (folder != juce::File() && folder.isDirectory())
            return folder;
    return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
}

juce::File folderOfPath (const juce::String& path)
{
    return juce::File::isAbsolutePath (path) ? juce::File (path).getParentDirectory() : juce::File();
}
} // namespace gfx
