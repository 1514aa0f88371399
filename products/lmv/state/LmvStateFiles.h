#pragma once

#include "products/lmv/state/LmvPreferences.h"
#include "products/lmv/state/LmvState.h"
#include "products/lmv/state/XmlTreeFile.h"

namespace lmv
{
/** The main product's two files: "lmv-state.xml" in its temp folder and "lmv-preferences.xml" in its
    preferences folder. A file that cannot be read leaves the tree in memory as it was and is set
    aside under another name, so that the next save loses nothing it held. */
class LmvStateFiles
{
public:
    static constexpr const char* stateFileName = "lmv-state.xml";
    static constexpr const char* preferencesFileName = "lmv-preferences.xml";
    /** The folder under the kit folder holding the older text settings files. */
    static constexpr const char* oldSettingsStoreName = "Preferences";

    LmvStateFiles (const juce::File& tempFolder, const juce::File& preferencesFolder);

    const XmlTreeFile& getStateFile() const { return stateFile; }
    const XmlTreeFile& getPreferencesFile() const { return preferencesFile; }

    /** Re-points the state to the file's tree; false when the file is missing or unreadable. */
    bool loadState (LmvState& state) const;
    /** Writes the state; a failed write is reported to the user. */
    bool saveState (const LmvState& state) const;

    struct PreferencesLoad
    {
        bool fileExisted = false;
        bool loaded = false;
        bool migrated = false;
        bool saved = false;
    };

    /** Loads the preferences and re-wraps them, so maps of older files move under AUTOMATION.
        Only when the file did not exist, the tabs of the older text settings are brought over
        and, when any were, the preferences are saved at once. */
    PreferencesLoad loadPreferences (LmvPreferences& preferences) const;
    bool savePreferences (const LmvPreferences& preferences) const;

private:
    XmlTreeFile stateFile, preferencesFile;
};
} // namespace lmv
