/*
 * Reads and writes typed settings as properties of a shared value tree. Modes and snap settings
 * are stored as plain text and chip contents as JSON text, and each read parses that text anew, so
 * no second copy can drift from the tree. Writes pass no undo manager and therefore cannot be
 * undone.
 */
#include "products/dvk/State.h"

#include "products/dvk/JsonText.h"

namespace dvk
{
State::State (juce::ValueTree stateTree) : tree (std::move (stateTree))
{
}

TransferMode State::getTransferMode() const
{
    // A missing property reads as empty text, which gives Export.
    return transferModeFromString (tree.getProperty (transferMode).toString());
}

void State::setTransferMode (TransferMode mode)
{
    tree.setProperty (transferMode, toString (mode), nullptr);
}

SnapSettings State::getSnapSettings() const
{
    return SnapSettings::fromString (tree.getProperty (snapSettings).toString());
}

void State::setSnapSettings (const SnapSettings& settings)
{
    tree.setProperty (snapSettings, settings.toString(), nullptr);
}

bool State::getIncludeAutomation() const
{
    return tree.getProperty (includeAutomation, true);
}

void State::setIncludeAutomation (bool include)
{
    tree.setProperty (includeAutomation, include, nullptr);
}

juce::var State::getCurrentChipContent() const
{
    return getTransferMode() == TransferMode::Export ? getExportChipContent() : getImportChipContent();
}

void State::setCurrentChipContent (const juce::var& content)
{
    if (getTransferMode() == TransferMode::Export)
    {
        setExportChipContent (content);
        setImportChipContent ({});
        // A path left here would outlast the import chip it belongs to. The import branch below
        // leaves the path alone, so a caller may set it before or after the chip.
        setImportFileToWatch ({});
        return;
    }
    setImportChipContent (content);
    setExportChipContent ({});
}

juce::ValueTree State::getClipLibrary()
{
    return tree.getOrCreateChildWithName (clipLibrary, nullptr);
}

juce::var State::readJson (const juce::Identifier& property) const
{
    return readJsonText (tree.getProperty (property).toString());
}

void State::writeJson (const juce::Identifier& property, const juce::var& content)
{
    tree.setProperty (property, writeJsonText (content), nullptr);
}
} // namespace dvk
