/*
 * Keeps a slot's content as JSON text in a single property and parses it again on every read.
 */
#include "products/dvk/ClipLibraryItem.h"

#include "products/dvk/JsonText.h"

namespace dvk
{
juce::var ClipLibraryItem::getChipContent() const
{
    return readJsonText (tree[chipContent].toString());
}

void ClipLibraryItem::setChipContent (const juce::var& content)
{
    tree.setProperty (chipContent, writeJsonText (content), nullptr);
}
} // namespace dvk
