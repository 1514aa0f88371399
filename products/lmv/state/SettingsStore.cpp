/*
 * Keeps one in-memory SettingsFile per settings name and passes each read or write on to it. Every
 * operation goes through getSettings, which creates the file object on first use, so later calls
 * with the same name share its loaded content. The read methods differ in when they touch the
 * disk: the Reload forms load first, getMap loads only while the content is empty, and the others
 * ask for no load here. Code that needs values from disk must therefore load, or use a Reload
 * form, before it calls getValue or getBool.
 */
#include "products/lmv/state/SettingsStore.h"

namespace lmv
{
SettingsStore::SettingsStore (juce::String name) : storeName (std::move (name)) {}

SettingsFile& SettingsStore::getSettings (const juce::String& name)
{
    // The index operator adds a null entry for an unknown name, which the test below then fills.
    // The file object sits behind a unique_ptr in a map, so the returned reference stays valid
    // while other names are added.
    auto& file = files[name];
    if (file == nullptr)
        file = std::make_unique<SettingsFile> (storeName, name);
    return *file;
}

bool SettingsStore::fileExists (const juce::String& name) { return getSettings (name).exists(); }
bool SettingsStore::load (const juce::String& name) { return getSettings (name).load(); }
bool SettingsStore::save (const juce::String& name) { return getSettings (name).save(); }

juce::String SettingsStore::getValue (const juce::String& name, const juce::String& section, const juce::String& key)
{
    return getSettings (name).getValue (section, key);
}

juce::String SettingsStore::getValueReload (const juce::String& name, const juce::String& section, const juce::String& key)
{
    auto& file = getSettings (name);
    // The result of load is not consulted: the lookup runs either way, on whatever the file object
    // then holds.
    file.load();
    return file.getValue (section, key);
}

maptext::Map SettingsStore::getMap (const juce::String& name, const juce::String& section, const juce::String& key)
{
    auto& file = getSettings (name);
    // Content that is still empty after a load, as with a blank file, makes the next call load
    // again.
    if (file.getContent().empty())
        file.load();
    return file.getMap (section, key);
}

maptext::Map SettingsStore::getMapReload (const juce::String& name, const juce::String& section, const juce::String& key)
{
    auto& file = getSettings (name);
    file.load();
    return file.getMap (section, key);
}

bool SettingsStore::getBool (const juce::String& name, const juce::String& section, const juce::String& key)
{
    return getSettings (name).getBool (section, key);
}

bool SettingsStore::setValue (const juce::String& name, const juce::String& section, const juce::String& key, const juce::String& value)
{
    return getSettings (name).setValue (section, key, value);
}

bool SettingsStore::setValueInMemory (const juce::String& name, const juce::String& section, const juce::String& key, const juce::String& value)
{
    return getSettings (name).setValueInMemory (section, key, value);
}

bool SettingsStore::setBool (const juce::String& name, const juce::String& section, const juce::String& key, bool value)
{
    return getSettings (name).setBool (section, key, value);
}
} // namespace lmv
