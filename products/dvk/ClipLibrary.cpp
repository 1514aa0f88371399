/*
 * Finds a slot by a linear scan over the stored nodes and appends a node when the number is
 * absent, so looking up an empty slot leaves the tree unchanged.
 */
#include "products/dvk/ClipLibrary.h"

namespace dvk
{
std::optional<ClipLibraryItem> ClipLibrary::findItem (int slotNumber) const
{
    for (const auto& child : tree.getChildWithName (itemList))
        if (ClipLibraryItem item (child); item.getNumber() == slotNumber)
            return item;
    return std::nullopt;
}

ClipLibraryItem ClipLibrary::getOrCreateItem (int slotNumber)
{
    if (auto found = findItem (slotNumber))
        return *found;
    juce::ValueTree child (ClipLibraryItem::type);
    child.setProperty (ClipLibraryItem::number, slotNumber, nullptr);
    // A null undo manager keeps the addition out of undo.
    tree.getOrCreateChildWithName (itemList, nullptr).appendChild (child, nullptr);
    return ClipLibraryItem (child);
}
} // namespace dvk
