#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace otr
{
/** How the tool reaches the desktop for its export folder; tests put recorders in their place. */
struct OtrFolderAccess
{
    /** Shows an existing folder in the file browser; false when it could not. */
    using Opener = std::function<bool (const juce::File& folder)>;
    /** Asks the user for a folder, starting at the given one; the callback gets the choice, or
        an empty file when the user cancelled. */
    using Chooser = std::function<void (const juce::File& start, std::function<void (const juce::File&)> chosen)>;

    Opener open;
    /** Empty: the panel's own system folder dialog. */
    Chooser choose;
};
} // namespace otr
