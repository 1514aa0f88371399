/*
 * Builds a Plugin in stages, each feeding the next: loadFile reads bytes, loadBytes decodes them,
 * and loadText reads the outer tree and sorts its entries into methods, dialogs and globals. Any
 * failure returns at once with a null plugin and a message, so a half-filled Plugin is never
 * handed out. Findings from the parser and the spelling check are gathered along the way. They are
 * stored with the plug-in, or under strict rules become the error.
 */
#include "hostsim/language/PluginLoader.h"

#include "hostsim/files/PlainFile.h"
#include "hostsim/language/Parser.h"
#include "hostsim/language/PlgReader.h"
#include "hostsim/language/ScriptError.h"
#include "hostsim/language/SparseArray.h"
#include "hostsim/language/TextDecoding.h"

namespace hostsim
{
namespace
{
// A group becomes an array of its children's values in file order, without their names. An entry
// with neither group nor value becomes an empty string.
Value dataValue (const PlgEntry& entry)
{
    if (entry.hasChildren)
    {
        std::vector<Value> items;
        for (auto& c : entry.children)
            items.emplace_back (c.value);
        return Value (std::make_shared<SparseArray> (std::move (items)));
    }
    if (! entry.hasValue)
        return Value (juce::String());
    // PlgReader leaves escapes as written. Only \" is undone here: say \"hi\" becomes say "hi",
    // while other backslashes stay.
    return Value (entry.value.replace ("\\\"", "\""));
}

juce::String where (const juce::String& name, int line)
{
    return name + ".plg, line " + juce::String (line) + ": ";
}
} // namespace

PluginLoader::Result PluginLoader::loadFile (const juce::File& file, const Rules& rules)
{
    auto read = PlainFile::read (file, maxFileBytes);
    if (! read.ok)
        return { nullptr, read.error };
    auto result = loadBytes (file.getFileNameWithoutExtension(), read.bytes, rules);
    if (result.plugin != nullptr)
        result.plugin->setFile (file);
    return result;
}

PluginLoader::Result PluginLoader::loadBytes (const juce::String& name, const juce::MemoryBlock& bytes, const Rules& rules)
{
    juce::String error;
    auto text = TextDecoding::decode (bytes, error);
    if (! text)
        return { nullptr, name + ".plg, " + error };
    return loadText (name, TextDecoding::toLf (*text), rules);
}

PluginLoader::Result PluginLoader::loadText (const juce::String& name, const juce::String& text, const Rules& rules)
{
    // PlgReader counts only LF as a line end, and callers may come here directly without passing
    // loadBytes.
    auto tree = PlgReader::read (TextDecoding::toLf (text));
    if (! tree.ok)
        return { nullptr, where (name, tree.errorLine) + tree.error };

    auto plugin = std::make_shared<Plugin> (name, juce::File());
    std::vector<Diagnostic> findings;
    std::vector<std::pair<juce::String, int>> names;
    for (auto& entry : tree.entries)
    {
        if (entry.name.isEmpty())
            return { nullptr, where (name, entry.line) + "a value without a name at the plug-in's outer level" };
        names.emplace_back (entry.name, entry.line);
        if (entry.isMethod())
        {
            // Checked before adding, because addMethod would silently replace the earlier method.
            if (plugin->findMethod (entry.name) != nullptr)
                return { nullptr, where (name, entry.line) + "method '" + entry.name + "' is defined twice" };
            try
            {
                // Counting starts at the line where the value opens, not at the entry's name, so
                // that the parser's line numbers match the file.
                auto parsed = Parser::parseMethod (entry.value, entry.valueLine);
                for (auto& f : parsed.findings)
                    findings.push_back (f);
                for (auto& id : parsed.identifiers)
                    names.emplace_back (id.spelling, id.line);
                plugin->addMethod ({ entry.name, parsed.params, std::move (parsed.body), entry.line });
            }
            catch (const ScriptError& e)
            {
                // The ScriptError text brings its own "line N: ", so where() is not used.
                return { nullptr, name + ".plg, method " + entry.name + ", " + e.message() };
            }
        }
        else if (entry.isDialog())
            plugin->addDialog (entry);
        else
            plugin->setGlobal (entry.name, dataValue (entry));
    }
    for (auto& f : spellingFindings (names, rules))
        findings.push_back (f);
    // Spelling findings were appended after all the parser's, so sorting puts both kinds in line
    // order. Findings on the same line have no fixed order among themselves.
    std::sort (findings.begin(), findings.end(), [] (auto& a, auto& b) { return a.line < b.line; });

    if (rules.strict && ! findings.empty())
    {
        juce::StringArray lines;
        for (auto& f : findings)
            lines.add (where (name, f.line) + f.message + " [" + f.rule + "]");
        return { nullptr, lines.joinIntoString ("\n") };
    }
    plugin->setFindings (std::move (findings));
    return { plugin, {} };
}

std::vector<Diagnostic> PluginLoader::spellingFindings (const std::vector<std::pair<juce::String, int>>& names,
                                                        const Rules& rules)
{
    std::map<juce::String, std::pair<juce::String, int>> first;
    std::set<juce::String> reported;
    std::vector<Diagnostic> findings;
    for (auto& [spelling, line] : names)
    {
        auto key = spelling.toLowerCase();
        // Skipped before being recorded, so a host name does not become the first spelling either.
        // Without an isHostName function no name is exempt.
        if (rules.isHostName && rules.isHostName (spelling))
            continue;
        auto it = first.find (key);
        if (it == first.end())
        {
            first.emplace (key, std::make_pair (spelling, line));
            continue;
        }
        // The insert runs only for a differing spelling and succeeds once for each, which keeps a
        // repeated variant to one finding.
        if (it->second.first != spelling && reported.insert (key + "|" + spelling).second)
            findings.push_back ({ line, "spelling",
                                  "'" + spelling + "' is also written '" + it->second.first + "' (line "
                                      + juce::String (it->second.second) + ")" });
    }
    return findings;
}
} // namespace hostsim
