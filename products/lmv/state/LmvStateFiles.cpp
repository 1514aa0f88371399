/*
 * Connects the state and preferences wrappers to their XML files. Loading works on a local tree
 * handle and wraps it again only on success, so a failed load leaves the caller's object as it
 * was. A first start without a preferences file also takes in the older text settings.
 */
#include "products/lmv/state/LmvStateFiles.h"

#include "core/StateFiles.h"
#include "products/lmv/state/AutomationTabMigration.h"
#include "products/lmv/state/ScoreIds.h"

namespace lmv
{
LmvStateFiles::LmvStateFiles (const juce::File& tempFolder, const juce::File& preferencesFolder)
    : stateFile (tempFolder.getChildFile (stateFileName), sid::LMV_STATE),
      preferencesFile (preferencesFolder.getChildFile (preferencesFileName), sid::LMV_PREFERENCES)
{
}

bool LmvStateFiles::loadState (LmvState& state) const
{
    auto tree = state.getTree();
    if (! stateFile.load (tree))
        return false;
    state = LmvState (tree);
    return true;
}

bool LmvStateFiles::saveState (const LmvState& state) const
{
    // Written only as the product closes, so no window is left to report a failure: the user is told here.
    return utils::saveStateFile (state.getTree(), stateFile.getFile());
}

LmvStateFiles::PreferencesLoad LmvStateFiles::loadPreferences (LmvPreferences& preferences) const
{
    PreferencesLoad result;
    // Must be asked before load(), which sets an unreadable file aside; afterwards that file would
    // look missing and start the migration.
    result.fileExisted = preferencesFile.exists();

    auto tree = preferences.getTree();
    result.loaded = preferencesFile.load (tree);
    if (result.loaded)
        preferences = LmvPreferences (tree);

    if (! result.fileExisted)
    {
        SettingsStore oldSettings (oldSettingsStoreName);
        result.migrated = AutomationTabMigration::run (oldSettings, preferences);
        // Saving creates the file, so the next start skips the migration.
        if (result.migrated)
            result.saved = savePreferences (preferences);
    }
    return result;
}

bool LmvStateFiles::savePreferences (const LmvPreferences& preferences) const
{
    return preferencesFile.save (preferences.getTree());
}
} // namespace lmv
