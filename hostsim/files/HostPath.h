#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace hostsim
{
/** The checks every path a plug-in hands the host's file calls goes through: absolute, at most
    maxLength characters, and for a target, in an existing folder and not itself a folder; for a
    source, a regular file of at most maxReadBytes. Anything else is refused, never guessed at. */
class HostPath
{
public:
    static constexpr int maxLength = 4096;
    static constexpr juce::int64 maxReadBytes = 256 * 1024 * 1024;

    /** A file the host may create or replace. */
    static std::optional<juce::File> writableTarget (const juce::String& path);
    /** A file the host may read. */
    static std::optional<juce::File> readableSource (const juce::String& path);
    /** An absolute path of acceptable length, whatever is there. */
    static std::optional<juce::File> absolute (const juce::String& path);
};
} // namespace hostsim
