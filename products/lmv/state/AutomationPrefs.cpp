/*
 * Finds automation tabs in two steps, the map by name and then the tab by index, and can append
 * whichever is missing. The AutomationTab constructor unpacks a tab's config text, so even findTab
 * and hasTabWithSettings may change the tree.
 */
#include "products/lmv/state/AutomationPrefs.h"

#include "products/lmv/state/ScoreIds.h"

namespace lmv
{
juce::ValueTree AutomationPrefs::findMap (const juce::String& mapName) const
{
    for (const auto& child : tree)
        if (child.hasType (sid::AUTOMATION_MAP) && child[sid::mapName].toString() == mapName)
            return child;
    return {};
}

juce::ValueTree AutomationPrefs::getOrCreateMap (const juce::String& mapName)
{
    if (auto existing = findMap (mapName); existing.isValid())
        return existing;
    juce::ValueTree map (sid::AUTOMATION_MAP);
    map.setProperty (sid::mapName, mapName, nullptr);
    tree.appendChild (map, nullptr);
    return map;
}

juce::ValueTree AutomationPrefs::findTabTree (const juce::String& mapName, int index) const
{
    // An unknown map gives an invalid tree without children, so the loop does not run. The
    // hasProperty test matters for index 0, which a TAB without an index would otherwise match.
    for (const auto& child : findMap (mapName))
        if (child.hasType (sid::TAB) && child.hasProperty (sid::index) && (int) child[sid::index] == index)
            return child;
    return {};
}

AutomationTab AutomationPrefs::findTab (const juce::String& mapName, int index) const
{
    return AutomationTab (findTabTree (mapName, index));
}

AutomationTab AutomationPrefs::getOrCreateTab (const juce::String& mapName, int index)
{
    // The map must exist before the tab lookup, which finds it again by name.
    auto map = getOrCreateMap (mapName);
    auto tab = findTabTree (mapName, index);
    if (! tab.isValid())
    {
        tab = juce::ValueTree (sid::TAB);
        tab.setProperty (sid::index, index, nullptr);
        map.appendChild (tab, nullptr);
    }
    return AutomationTab (tab);
}

bool AutomationPrefs::hasTabWithSettings (const juce::String& mapName) const
{
    for (const auto& child : findMap (mapName))
        if (AutomationTab (child).hasSettings())
            return true;
    return false;
}
} // namespace lmv
