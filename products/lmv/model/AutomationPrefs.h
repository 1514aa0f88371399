#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace lmv
{
/** The automation presets (AUTOMATION): AUTOMATION_MAP children named by mapName, each holding
    TAB children identified by index. */
class AutomationPrefs
{
public:
    explicit AutomationPrefs (juce::ValueTree automationTree) : tree (std::move (automationTree)) {}

    /** Invalid when there is no map of that name. */
    juce::ValueTree findMap (const juce::String& mapName) const;
    juce::ValueTree getOrCreateMap (const juce::String& mapName);
    /** The TAB tree of that index in that map; invalid when the map or the tab is missing. */
    juce::ValueTree findTabTree (const juce::String& mapName, int index) const;
    /** The map and the tab are made when missing; returns the TAB tree. */
    juce::ValueTree getOrCreateTab (const juce::String& mapName, int index);

    juce::ValueTree& getTree() { return tree; }
    const juce::ValueTree& getTree() const { return tree; }

private:
    juce::ValueTree tree;
};
} // namespace lmv
