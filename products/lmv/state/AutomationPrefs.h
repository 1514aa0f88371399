#pragma once

#include "products/lmv/state/AutomationTab.h"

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
    /** The tab of that index in that map; an invalid tab when the map or the tab is missing. */
    AutomationTab findTab (const juce::String& mapName, int index) const;
    /** The map and the tab are made when missing. */
    AutomationTab getOrCreateTab (const juce::String& mapName, int index);
    /** True when the map exists and one of its tabs has any settings. */
    bool hasTabWithSettings (const juce::String& mapName) const;

    juce::ValueTree& getTree() { return tree; }
    const juce::ValueTree& getTree() const { return tree; }

private:
    juce::ValueTree findTabTree (const juce::String& mapName, int index) const;

    juce::ValueTree tree;
};
} // namespace lmv
