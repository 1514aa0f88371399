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

/** What the name of a file set aside because it could not be read holds after its own name. */
inline constexpr const char* unreadableMark = ".unreadable-";

/** Moves an unreadable file aside, beside it, as "<name>.unreadable-<yyyymmdd-hhmmss><extension>",
    so that no save writes over what it held. Returns the new file, or the empty file when it could
    not be moved. */
juce::File setUnreadableFileAside (const juce::File& file);

/** Reads a product's state file into tree, as loadTreeFromFile does, when the file holds a tree of
    tree's type (any type when tree is invalid). A file there that cannot be read (damaged, not XML,
    another tree's root) is set aside, the user is told which file and where its copy is (once a
    session when it could not be moved), and tree keeps what it held (the product's defaults).
    Returns whether tree was loaded. */
bool loadStateFile (juce::ValueTree& tree, const juce::File& file);

/** Writes a product's state file as saveTreeToFile does; a write that fails is logged and the user
    told, once a session for each file. */
bool saveStateFile (const juce::ValueTree& tree, const juce::File& file, bool ownerOnly = false);
} // namespace utils
