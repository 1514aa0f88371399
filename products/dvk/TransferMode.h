#pragma once

#include <juce_core/juce_core.h>

namespace dvk
{
/** Import: files into the score. Export: the score into a file. */
enum class TransferMode
{
    Import = 0,
    Export = 1
};

inline juce::String toString (TransferMode mode)
{
    return mode == TransferMode::Import ? "Import" : "Export";
}

/** Exactly "Import" is Import; any other text is Export. */
inline TransferMode transferModeFromString (const juce::String& text)
{
    return text == "Import" ? TransferMode::Import : TransferMode::Export;
}
} // namespace dvk
