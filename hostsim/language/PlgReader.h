#pragma once

#include "hostsim/language/PlgEntry.h"

namespace hostsim
{
/** Reads the outer tree of a plug-in file: "{", entries, "}". Entries are not separated;
    "//" comments may stand between them. A backslash inside a quoted value keeps the next
    character from ending it. */
class PlgReader
{
public:
    struct Result
    {
        bool ok = false;
        std::vector<PlgEntry> entries;
        int errorLine = 0;
        juce::String error;
    };

    /** text: decoded, with LF line ends. */
    static Result read (const juce::String& text);

private:
    explicit PlgReader (const juce::String& text);

    void readGroup (std::vector<PlgEntry>& into, bool topLevel);
    PlgEntry readEntry();
    juce::String readQuoted();
    juce::String readName();
    void skipBlanks();
    juce::juce_wchar peek() const { return pos < size ? chars[pos] : 0; }
    juce::juce_wchar next();
    [[noreturn]] void fail (const juce::String& message) const;

    std::vector<juce::juce_wchar> chars;
    size_t size = 0, pos = 0;
    int line = 1;
    int groupDepth = 0;
};
} // namespace hostsim
