/*
 * Works out every location inside a score's sidecar folder from the score's path alone; the disk
 * is touched only when the folders are created.
 */
#include "products/lmv/audio/media/SidecarPaths.h"

namespace lmv::sidecar
{
SidecarPaths::SidecarPaths (const juce::File& scoreFile)
{
    if (scoreFile == juce::File())
        return;
    root = scoreFile.getParentDirectory().getChildFile (scoreFile.getFileNameWithoutExtension() + ".ovan");
    manifest = root.getChildFile ("manifest.json");
    mediaPool = root.getChildFile ("media-pool.json");
    tracks = root.getChildFile ("tracks");
    peaks = root.getChildFile ("peaks");
    audio = root.getChildFile ("audio");
    cache = root.getChildFile ("cache");
}

SidecarPaths SidecarPaths::forScorePath (const juce::String& scorePath)
{
    // Relative text must not reach juce::File, whose constructor expects an absolute path, so it
    // becomes the empty file here.
    return SidecarPaths (juce::File::isAbsolutePath (scorePath) ? juce::File (scorePath) : juce::File());
}

bool SidecarPaths::createDirectories() const
{
    // An empty path stops the loop before anything is created.
    for (const auto* folder : { &root, &tracks, &peaks, &audio, &cache })
        if (*folder == juce::File() || ! folder->createDirectory())
            return false;
    return true;
}
} // namespace lmv::sidecar
