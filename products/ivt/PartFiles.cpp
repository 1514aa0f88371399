/*
 * Tests paths on disk before they reach the desktop launcher. The open functions return false
 * alike for an unsuitable path, an unset opener and an opener that reports failure.
 */
#include "products/ivt/PartFiles.h"

#include "platform/UrlLauncher.h"

namespace ivt::PartFiles
{
PathOpener systemOpener()
{
    return [] (const juce::String& path) { return platform::UrlLauncher::openPath (path); };
}

std::optional<juce::File> partsFolderOf (const juce::String& scoreFile)
{
    // juce::File expects an absolute path, so empty and relative texts are turned away before one
    // is built.
    if (scoreFile.isEmpty() || ! juce::File::isAbsolutePath (scoreFile))
        return std::nullopt;
    const juce::File score (scoreFile);
    if (! score.existsAsFile())
        return std::nullopt;
    // For /music/a.sib this gives /music/parts, without creating the folder.
    return score.getSiblingFile ("parts");
}

bool isExistingFile (const juce::String& path)
{
    return juce::File::isAbsolutePath (path) && juce::File (path).existsAsFile();
}

bool isExistingPdf (const juce::String& path)
{
    return isExistingFile (path) && juce::File (path).hasFileExtension ("pdf");
}

bool openPdf (const PathOpener& opener, const juce::String& path)
{
    return isExistingPdf (path) && opener != nullptr && opener (juce::File (path).getFullPathName());
}

bool openFolder (const PathOpener& opener, const juce::File& folder)
{
    return folder.isDirectory() && opener != nullptr && opener (folder.getFullPathName());
}
} // namespace ivt::PartFiles
