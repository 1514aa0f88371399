/*
 * Copies each stored text of the old settings file into the preferences tab with the same index
 * and reports whether there was one.
 */
#include "products/lmv/state/AutomationTabMigration.h"

namespace lmv
{
bool AutomationTabMigration::run (SettingsStore& store, LmvPreferences& preferences)
{
    if (! store.fileExists (oldSettingsName) || ! store.load (oldSettingsName))
        return false;

    bool migrated = false;
    for (int i = 0; i < numOldTabs; ++i)
    {
        const auto value = store.getValue (oldSettingsName, "tabs", "tab" + juce::String (i));
        // Skipped before getOrCreateTab, so an empty slot leaves the preferences untouched.
        if (value.isEmpty())
            continue;
        preferences.getAutomation().getOrCreateTab (mapName, i).applyConfig (value);
        migrated = true;
    }
    return migrated;
}
} // namespace lmv
