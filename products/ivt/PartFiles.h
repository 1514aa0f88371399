#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <optional>

namespace ivt
{
/** Hands an existing file or folder to the desktop (the platform launcher in the program; tests
    record the calls instead). True when it was handed over. */
using PathOpener = std::function<bool (const juce::String& path)>;

/** The files of the parts tool as the kit sees them. Paths come from the host, so each is checked
    before it is opened. */
namespace PartFiles
{
/** The launcher of the platform layer. */
PathOpener systemOpener();
/** The "parts" folder beside an existing score file; none for an empty or unknown file. */
std::optional<juce::File> partsFolderOf (const juce::String& scoreFile);
/** True for an absolute path of an existing file. */
bool isExistingFile (const juce::String& path);
/** True for an absolute path of an existing file whose extension is ".pdf". */
bool isExistingPdf (const juce::String& path);
/** Opens the path when it is an existing PDF; false otherwise. */
bool openPdf (const PathOpener& opener, const juce::String& path);
/** Opens the folder when it exists; false otherwise. */
bool openFolder (const PathOpener& opener, const juce::File& folder);
} // namespace PartFiles
} // namespace ivt
