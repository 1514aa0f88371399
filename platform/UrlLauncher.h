#pragma once

#include <juce_core/juce_core.h>

namespace platform
{
/** Hands paths and web addresses to the desktop's opener ("xdg-open", found on PATH) as its
    one argument, never through a shell, so no character of a path can change what runs. Only
    existing absolute paths and plain web addresses are handed over. */
class UrlLauncher
{
public:
    /** Opens an existing folder or file in the desktop's file browser. False when the path is
        not an existing absolute path or the opener could not be started. */
    static bool openPath (const juce::String& path);

    /** Shows an existing file in the file browser by opening the folder that holds it. */
    static bool revealFile (const juce::String& path);

    /** Opens a web address in the default browser. Only absolute http and https addresses
        without white space or control characters are handed over; false otherwise or when the
        opener could not be started. */
    static bool openUrl (const juce::String& url);

    /** Opens a "mailto:" address (its parts percent-encoded) in the default mail program; false
        for anything else, for white space or control characters, or when the opener could not
        be started. */
    static bool openMailDraft (const juce::String& mailtoAddress);

    /** True for a path that is absolute and names an existing file or folder. */
    static bool isExistingAbsolutePath (const juce::String& path);
};
} // namespace platform
