#pragma once

#include "products/lmv/state/LmvPreferences.h"
#include "products/lmv/state/SettingsStore.h"

namespace lmv
{
/** Brings the automation tabs of the older text settings file "automation" (section "tabs",
    keys tab0 to tab7, each a map text) into the preferences' map "automation". */
class AutomationTabMigration
{
public:
    static constexpr const char* oldSettingsName = "automation";
    static constexpr const char* mapName = "automation";
    static constexpr int numOldTabs = 8;

    /** True when at least one tab was brought over; the preferences are only touched then. */
    static bool run (SettingsStore& store, LmvPreferences& preferences);
};
} // namespace lmv
