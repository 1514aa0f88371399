#pragma once

#include "tests/support/TestSupport.h"

#include <map>
#include <string>

namespace kyr::test
{
/** A temporary HOME whose user data folder holds an engine folder with the files the test writes. */
class EngineFixture
{
public:
    EngineFixture();
    /** Uses the given folder as the engine folder instead (it is deleted with the fixture). */
    explicit EngineFixture (juce::File engineFolderToUse);
    ~EngineFixture();

    juce::File engineFolder() const { return folder; }
    juce::File file (const juce::String& name) const { return folder.getChildFile (name); }
    juce::File backups() const { return folder.getChildFile ("KyrrinBackups"); }

    void write (const juce::String& name, const std::string& bytes) const;
    std::string read (const juce::String& name) const;
    /** Every file under the engine folder with its bytes. */
    std::map<juce::String, std::string> snapshot() const;
    /** Writes the standard set of engine files (mixed encodings), returned by name. */
    std::map<juce::String, std::string> writeStandardFiles() const;

    ov::test::ScopedTempHome home;

private:
    juce::File folder;
    bool ownsFolder = false;
};

std::string bytesOf (const juce::File& file);
/** Host-order-independent UTF-16LE bytes of an ASCII/Latin text, with the byte-order mark. */
std::string utf16le (const std::string& latin1, bool withMark = true);

/** Sets TZ for the life of the object. */
class ScopedTimeZone
{
public:
    explicit ScopedTimeZone (const char* zone);
    ~ScopedTimeZone();

private:
    std::string old;
    bool had = false;
};
} // namespace kyr::test
