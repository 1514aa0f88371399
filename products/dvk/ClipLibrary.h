#pragma once

#include "core/NamedIdentifier.h"
#include "products/dvk/ClipLibraryItem.h"

#include <optional>

namespace dvk
{
/** A handle on the CLIP_LIBRARY node: numbered slots kept under ITEMLIST in the order they were
    first stored. */
class ClipLibrary
{
public:
    explicit ClipLibrary (juce::ValueTree libraryTree) : tree (std::move (libraryTree)) {}

    /** The first item with the number; a repeated number names its first item. */
    std::optional<ClipLibraryItem> findItem (int slotNumber) const;
    ClipLibraryItem getOrCreateItem (int slotNumber);

    static constexpr int numSlots = 5;
    static constexpr utils::NamedIdentifier<"ITEMLIST"> itemList {};

private:
    juce::ValueTree tree;
};
} // namespace dvk
