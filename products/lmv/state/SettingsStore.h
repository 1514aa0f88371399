#pragma once

#include "products/lmv/state/SettingsFile.h"

#include <memory>

namespace lmv
{
/** The registry of text settings files kept in one folder under the kit folder, by settings name.
    Each operation works on the named file, created in memory on first use. */
class SettingsStore
{
public:
    explicit SettingsStore (juce::String storeName);

    SettingsFile& getSettings (const juce::String& name);

    bool fileExists (const juce::String& name);
    bool load (const juce::String& name);
    bool save (const juce::String& name);

    /** The value as last loaded (no reload). */
    juce::String getValue (const juce::String& name, const juce::String& section, const juce::String& key);
    juce::String getValueReload (const juce::String& name, const juce::String& section, const juce::String& key);
    /** Loads only while the file's content is still empty. */
    maptext::Map getMap (const juce::String& name, const juce::String& section, const juce::String& key);
    maptext::Map getMapReload (const juce::String& name, const juce::String& section, const juce::String& key);
    bool getBool (const juce::String& name, const juce::String& section, const juce::String& key);

    bool setValue (const juce::String& name, const juce::String& section, const juce::String& key, const juce::String& value);
    bool setValueInMemory (const juce::String& name, const juce::String& section, const juce::String& key, const juce::String& value);
    bool setBool (const juce::String& name, const juce::String& section, const juce::String& key, bool value);

private:
    juce::String storeName;
    std::map<juce::String, std::unique_ptr<SettingsFile>> files;
};
} // namespace lmv
