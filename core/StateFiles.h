#pragma once

#include <juce_data_structures/juce_data_structures.h>

/** State trees kept as XML files with CR LF line ends. */
namespace utils
{
/** Re-points tree at the tree read from the file, whatever its root type; listeners of tree
    hear of the redirection. A missing or unreadable file leaves tree unchanged and gives false. */
bool loadTreeFromFile (juce::ValueTree& tree, const juce::File& file);

/** Replaces the file's whole content with the tree's XML text (with declaration, CR LF line
    ends). An invalid tree writes nothing and gives false, so a saved file is never emptied.
    ownerOnly keeps other users from reading it (for files holding secrets). */
bool saveTreeToFile (const juce::ValueTree& tree, const juce::File& file, bool ownerOnly = false);
} // namespace utils
