/*
 * Stores the preset choice as text in the tree handle, without an undo manager.
 */
#include "products/tml/TmlPreferences.h"

#include "products/tml/TmlIds.h"

namespace tml
{
bool TmlPreferences::isUserMode() const
{
    return tree[ids::presetMode].toString() == "User";
}

void TmlPreferences::setPresetMode (int mode)
{
    // A mode of 2, for example, stores an empty text, which isUserMode reads as not "User".
    tree.setProperty (ids::presetMode, mode == factoryMode ? "Factory" : mode == userMode ? "User" : "", nullptr);
}

juce::String TmlPreferences::getUserPresetFile() const
{
    return tree[ids::userPresetFile].toString();
}

void TmlPreferences::setUserPresetFile (const juce::String& fullPath)
{
    tree.setProperty (ids::userPresetFile, fullPath, nullptr);
}
} // namespace tml
