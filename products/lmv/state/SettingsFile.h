#pragma once

#include "products/lmv/state/MapText.h"

namespace lmv
{
/** One text settings file: "<kit folder>/<folder>/<name>.txt", parsed into sections of key/value texts.

    Format: "[section]" header lines, then "key=value" lines; blank lines and lines before the first
    header are ignored. Written with CRLF line ends, replaced whole. */
class SettingsFile
{
public:
    using Section = std::map<juce::String, juce::String>;
    using Content = std::map<juce::String, Section>;

    SettingsFile (juce::String folderName, juce::String settingsName);

    juce::File getFile() const;
    bool exists() const;

    /** Replaces the content with the file's. A missing file gives empty content; a file that exists
        but cannot be read leaves empty content and returns false. */
    bool load();
    /** Writes the whole content; false when the file could not be written. */
    bool save() const;

    juce::String getValue (const juce::String& section, const juce::String& key) const;
    bool setValueInMemory (const juce::String& section, const juce::String& key, const juce::String& value);
    /** Load, set, save. False for an empty section or key, an unreadable file or a failed write. */
    bool setValue (const juce::String& section, const juce::String& key, const juce::String& value);

    /** Loads, then reads "1" or "true" (any case) as true. */
    bool getBool (const juce::String& section, const juce::String& key);
    bool setBool (const juce::String& section, const juce::String& key, bool value);

    maptext::Map getMap (const juce::String& section, const juce::String& key) const;
    /** Merges the entries into the stored map (same keys replaced) and saves. */
    bool setMap (const juce::String& section, const juce::String& key, const maptext::Map& entries);

    const Content& getContent() const { return content; }

    /** Parses settings text into sections. */
    static Content parse (const juce::String& text);
    /** The file text of a content, CRLF line ends. */
    static juce::String format (const Content& content);

private:
    juce::String folderName, settingsName;
    Content content;
};
} // namespace lmv
