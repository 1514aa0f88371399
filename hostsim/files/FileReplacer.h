#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace hostsim
{
/** Writes a file the way a save must: into a hidden file beside the target, which then replaces
    it, so a failed or partial write leaves the old file as it was. */
class FileReplacer
{
public:
    /** `fill` writes the content and answers false when it could not; the target is only
        replaced when it and the stream succeeded. */
    static bool write (const juce::File& target, const std::function<bool (juce::OutputStream&)>& fill);
    static bool writeText (const juce::File& target, const juce::String& text);
    /** Whether a write is under way on any thread: a program that is ending lets it finish, so the
        target is replaced whole and no hidden file is left beside it. */
    static bool writing();
};
} // namespace hostsim
