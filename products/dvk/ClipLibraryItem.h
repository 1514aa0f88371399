#pragma once

#include "core/NamedIdentifier.h"
#include "products/dvk/TransferMode.h"

#include <juce_data_structures/juce_data_structures.h>

namespace dvk
{
/** A handle on one stored slot (CLIP_LIBRARY_ITEM): its number, the mode of its content and the
    content as JSON text. */
class ClipLibraryItem
{
public:
    explicit ClipLibraryItem (juce::ValueTree itemTree) : tree (std::move (itemTree)) {}

    juce::ValueTree getTree() const { return tree; }
    /** -1 when absent. */
    int getNumber() const { return tree.getProperty (number, -1); }
    TransferMode getTransferMode() const { return transferModeFromString (tree[transferMode].toString()); }
    void setTransferMode (TransferMode mode) { tree.setProperty (transferMode, toString (mode), nullptr); }
    /** Void when empty or unreadable. */
    juce::var getChipContent() const;
    void setChipContent (const juce::var& content);

    static constexpr utils::NamedIdentifier<"CLIP_LIBRARY_ITEM"> type {};
    static constexpr utils::NamedIdentifier<"number"> number {};
    static constexpr utils::NamedIdentifier<"transferMode"> transferMode {};
    static constexpr utils::NamedIdentifier<"chipContent"> chipContent {};

private:
    juce::ValueTree tree;
};
} // namespace dvk
