#pragma once

#include "hostsim/language/Plugin.h"

#include <functional>

namespace hostsim
{
/** Builds a Plugin from a plug-in file: decodes it, reads the outer tree, parses every method
    and, under strict mode, refuses a text that relies on unverified rules. Every error names the
    file and the line. */
class PluginLoader
{
public:
    struct Rules
    {
        bool strict = false;
        /** Names the host defines (built-ins, host members): exempt from the spelling check. */
        std::function<bool (const juce::String&)> isHostName;
    };

    struct Result
    {
        std::shared_ptr<Plugin> plugin; // null on error
        juce::String error;             // "<name>.plg, line N: ..."
    };

    /** The largest plug-in file read: far above any plug-in's text. */
    static constexpr size_t maxFileBytes = size_t { 16 } << 20;

    /** Reads only a regular file of at most maxFileBytes; anything else fails, unread, saying why. */
    static Result loadFile (const juce::File& file, const Rules& rules);
    static Result loadBytes (const juce::String& name, const juce::MemoryBlock& bytes, const Rules& rules);
    static Result loadText (const juce::String& name, const juce::String& text, const Rules& rules);

private:
    static std::vector<Diagnostic> spellingFindings (const std::vector<std::pair<juce::String, int>>& names,
                                                     const Rules& rules);
};
} // namespace hostsim
