#pragma once

#include <juce_core/juce_core.h>

namespace lmv::filetext
{
/** Replaces the file with the text (as UTF-8, no BOM): written to a temporary file beside it and
    renamed over it, so a failed write leaves the old file as it was. Creates the folder.
    False when anything fails. */
bool replaceWhole (const juce::File& file, const juce::String& text);
} // namespace lmv::filetext
