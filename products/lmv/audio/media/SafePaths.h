#pragma once

#include <juce_core/juce_core.h>

namespace lmv
{
/** Ids and relative paths read from the sidecar folder, the score metadata or the host are outside
    input; these checks keep every file the audio code reads, writes or deletes where it belongs. */
namespace safe
{
/** True only for the form the kit writes for media and track ids: a dashed lower-case UUID
    (8-4-4-4-12 hexadecimal digits). Such an id can name a file without leaving its folder. */
bool isKitId (const juce::String& id);

/** True when the file lies strictly inside the folder. Files built with getChildFile have their
    "." and ".." segments resolved, so a path that climbs out is caught. */
bool isInside (const juce::File& file, const juce::File& folder);

/** The child of root that a relative "/"-separated path names, or the empty file when the root is
    empty, the path is empty or absolute, holds a ".." or "." segment or a backslash, or the result
    would leave the root. */
juce::File childOf (const juce::File& root, const juce::String& relativePath);
} // namespace safe
} // namespace lmv
