/*
 * Holds a settings file in memory as sections of key/value texts and writes it back whole. The
 * setters that save reload the file first, so they keep entries written since the last load but
 * drop unsaved values set in memory. The const getters read only what is already loaded.
 */
#include "products/lmv/state/SettingsFile.h"

#include "core/KitFolders.h"
#include "platform/FileReading.h"
#include "platform/FileWriting.h"

#include <optional>

namespace lmv
{
namespace
{
// Far beyond any settings; a pipe or device put there is never read.
constexpr size_t maxFileBytes = size_t (16) << 20;

/** Reads the whole file, or nothing when it exists but cannot be read. */
std::optional<juce::String> readText (const juce::File& file)
{
    juce::MemoryBlock bytes;
    if (platform::readRegularFile (file, maxFileBytes, bytes) != platform::FileRead::read)
        return std::nullopt;
    // The stream reads straight from bytes without a copy, so the block must outlive it.
    juce::MemoryInputStream in (bytes, false);
    return in.readEntireStreamAsString();
}
} // namespace

SettingsFile::SettingsFile (juce::String folder, juce::String name)
    : folderName (std::move (folder)), settingsName (std::move (name))
{
}

juce::File SettingsFile::getFile() const
{
    return utils::getKitFolder().getChildFile (folderName).getChildFile (settingsName + ".txt");
}

bool SettingsFile::exists() const
{
    return getFile().existsAsFile();
}

bool SettingsFile::load()
{
    // Cleared before anything can fail, so values of an earlier load never remain.
    content.clear();
    const auto file = getFile();
    // A missing file counts as loaded, which lets setValue() create it.
    if (! file.existsAsFile())
        return true;

    const auto text = readText (file);
    if (! text.has_value())
        return false;
    content = parse (*text);
    return true;
}

bool SettingsFile::save() const
{
    // The std::string holds UTF-8, so size() is the byte count the write needs.
    const auto text = format (content).toStdString();
    return platform::replaceFileContent (getFile(), text.data(), text.size(), false);
}

juce::String SettingsFile::getValue (const juce::String& section, const juce::String& key) const
{
    // find() is used because operator[] would insert an empty section and cannot be called on
    // const content.
    const auto s = content.find (section);
    if (s == content.end())
        return {};
    const auto v = s->second.find (key);
    return v == s->second.end() ? juce::String() : v->second;
}

bool SettingsFile::setValueInMemory (const juce::String& section, const juce::String& key, const juce::String& value)
{
    // Creates a missing section. The value lasts until the next load() unless save() comes first.
    content[section][key] = value;
    return true;
}

bool SettingsFile::setValue (const juce::String& section, const juce::String& key, const juce::String& value)
{
    // An empty key is refused because parse() would drop its line. Stopping on a failed load keeps
    // an unreadable file from being overwritten with this one value.
    if (section.isEmpty() || key.isEmpty() || ! load())
        return false;
    setValueInMemory (section, key, value);
    return save();
}

bool SettingsFile::getBool (const juce::String& section, const juce::String& key)
{
    // The result can be ignored: a failed load leaves the content empty, so the answer is false.
    load();
    const auto value = getValue (section, key);
    return value == "1" || value.equalsIgnoreCase ("true");
}

bool SettingsFile::setBool (const juce::String& section, const juce::String& key, bool value)
{
    return setValue (section, key, value ? "true" : "false");
}

maptext::Map SettingsFile::getMap (const juce::String& section, const juce::String& key) const
{
    return maptext::parse (getValue (section, key));
}

bool SettingsFile::setMap (const juce::String& section, const juce::String& key, const maptext::Map& entries)
{
    if (! load())
        return false;
    // Merged in a local copy, which survives the second load inside setValue().
    auto map = getMap (section, key);
    for (const auto& [k, v] : entries)
        map[k] = v;
    return setValue (section, key, maptext::write (map));
}

SettingsFile::Content SettingsFile::parse (const juce::String& text)
{
    Content parsed;
    Section* current = nullptr;
    for (const auto& rawLine : juce::StringArray::fromLines (text))
    {
        const auto line = rawLine.trim();
        if (line.isEmpty())
            continue;
        if (line.startsWithChar ('['))
        {
            // A repeated header continues the same section. The pointer stays valid as more
            // sections are added, since std::map does not move its elements.
            current = &parsed[line.trimCharactersAtStart ("[").trimCharactersAtEnd ("]").trim()];
            continue;
        }
        const int equals = line.indexOfChar ('=');
        // Drops lines with no "=" or with nothing before it. The first "=" splits the line, so
        // "a=b=c" gives key "a" and value "b=c"; spaces around it are kept.
        if (current == nullptr || equals <= 0)
            continue;
        (*current)[line.substring (0, equals)] = line.substring (equals + 1);
    }
    return parsed;
}

juce::String SettingsFile::format (const Content& sections)
{
    juce::String text;
    for (const auto& [name, entries] : sections)
    {
        // Puts a blank line between sections but none before the first.
        if (text.isNotEmpty())
            text << "\r\n";
        text << "[" << name << "]\r\n";
        for (const auto& [key, value] : entries)
            text << key << "=" << value << "\r\n";
    }
    return text;
}
} // namespace lmv
