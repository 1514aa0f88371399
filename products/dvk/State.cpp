#include "products/dvk/State.h"

namespace dvk
{
State::State (juce::ValueTree stateTree) : tree (std::move (stateTree))
{
}

TransferMode State::getTransferMode() const
{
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
    const auto text = tree.getProperty (property).toString();
    if (text.isEmpty())
        return {};
    juce::var parsed;
    if (juce::JSON::parse (text, parsed).failed())
        return {};
    return parsed;
}

void State::writeJson (const juce::Identifier& property, const juce::var& content)
{
    const auto text = content.isVoid() || content.isUndefined()
                          ? juce::String()
                          : juce::JSON::toString (content, false, 15);
    tree.setProperty (property, text, nullptr);
}
} // namespace dvk
