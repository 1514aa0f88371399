#pragma once

#include <juce_core/juce_core.h>

namespace lmv::sidecar
{
/** The score's sidecar folder "<score name>.ovan" next to the score file, and its parts. All are
    the empty file for a score without a file name. */
class SidecarPaths
{
public:
    explicit SidecarPaths (const juce::File& scoreFile);
    /** From the score's full path as the host reports it (empty or not absolute: no folder). */
    static SidecarPaths forScorePath (const juce::String& scorePath);

    /** Creates the root and the four folders; false at the first failure. */
    bool createDirectories() const;

    juce::File root, manifest, mediaPool, tracks, peaks, audio, cache;
};
} // namespace lmv::sidecar
