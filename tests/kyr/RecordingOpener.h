#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace kyr::test
{
/** Puts a stand-in "xdg-open" first on PATH that writes each argument it gets on a line of a file. */
class RecordingOpener
{
public:
    RecordingOpener();
    ~RecordingOpener();

    /** A fresh folder of the opener's own, for paths to hand it. */
    juce::File place() const { return folder; }

    /** The arguments of the next run, or nothing when it did not run within the time. */
    std::optional<juce::StringArray> nextArguments (int timeoutMs = 5000);

private:
    juce::File record() const { return folder.getChildFile ("arguments.txt"); }

    juce::File folder;
    juce::String oldPath;
};
} // namespace kyr::test
