#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <vector>

/** State trees kept as XML files with CR LF line ends. */
namespace utils
{
/** Re-points tree at the tree read from the file, whatever its root type; listeners of tree
    hear of the redirection. A missing or unreadable file leaves tree unchanged and gives false. */
bool loadTreeFromFile (juce::ValueTree& tree, const juce::File& file);

/** Replaces the file's whole content with the tree's XML text (with declaration, CR LF line
    ends). An invalid tree writes nothing and gives false, so a saved file is never emptied.
    ownerOnly keeps other users from reading it (for files holding secrets). A file that is a
    symbolic link stays one: the file it leads to gets the text. */
bool saveTreeToFile (const juce::ValueTree& tree, const juce::File& file, bool ownerOnly = false);

/** What the name of a file set aside because it could not be read holds after its own name. */
inline constexpr const char* unreadableMark = ".unreadable-";

/** Moves an unreadable file aside, beside it, as "<name>.unreadable-<yyyymmdd-hhmmss><extension>",
    so that no save writes over what it held. A symbolic link stays in place: the file it leads to
    is copied, beside itself, and the next save through the link writes over that file. A pipe or
    a device is left where it stands.
    ownerOnly leaves the copy readable by its owner alone. Returns the new file, or the empty
    file when it could not be moved. */
juce::File setUnreadableFileAside (const juce::File& file, bool ownerOnly = false);

/** The name under which a product's state file carries its owner, the product's code: several
    products' trees share one root type. */
inline constexpr const char* ownerMark = "savedBy";

/** The names a product's tree may hold: how a file saved before files carried their owner is
    told from another product's tree of the same root type. Empty lists admit anything (for root
    types no other tree has). */
struct TreeNames
{
    std::vector<juce::Identifier> properties;
    std::vector<juce::Identifier> childTypes;

    /** True when every property and every child's type of the root is in the lists. */
    bool admit (const juce::ValueTree& root) const;
};

/** Reads a product's state file into tree, as loadTreeFromFile does, when the file holds a tree of
    tree's type (any type when tree is invalid) that is the owner's: its owner mark names owner, or
    it carries none and unmarked admits its root (an empty owner accepts any mark). A file there
    that cannot be read (damaged, not XML, another tree's root, another product's tree) is set
    aside, owner-only, the user is told which file and where its copy is (once a session when it
    could not be moved), and tree keeps what it held (the product's defaults). The mark never
    reaches tree. Returns whether tree was loaded. */
bool loadStateFile (juce::ValueTree& tree, const juce::File& file, const juce::String& owner = {}, const TreeNames& unmarked = {});

/** Writes a product's state file as saveTreeToFile does, marked with its owner when one is given;
    a write that fails is logged and the user told, once a session for each file, also when the kit
    is ending (then at its next start). */
bool saveStateFile (const juce::ValueTree& tree, const juce::File& file, bool ownerOnly = false, const juce::String& owner = {});
} // namespace utils
