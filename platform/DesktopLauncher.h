#pragma once

#include <juce_core/juce_core.h>

/** Opening files, folders and links with the user's desktop programs. The framework would do it
    through "sh -c" with the path inside the command text; here "xdg-open" is started with the
    path as one argument, so no character of it is ever read by a shell. */
namespace platform
{
/** Starts "xdg-open" (found on PATH) with an absolute path or a URL and does not wait for it.
    False when the text is neither, or the program could not be started. */
bool openWithDesktop (const juce::String& pathOrUrl);

/** Opens the folder that holds the file, for the user to see the file. */
bool revealInFileManager (const juce::File& file);
} // namespace platform
