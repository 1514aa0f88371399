#include "PluginCallSites.h"

#include "hostsim/language/PluginLoader.h"
#include "hostsim/score/ScoreFile.h"

#include <map>

namespace ov::test
{
namespace
{
using Kind = hostsim::AstNode::Kind;

/** What a member gives, where the kit's plug-ins keep it in a variable. Only one kind of host
    object has each of these members, so the kind it is read on need not be known. */
juce::String kindGivenBy (const juce::String& member)
{
    static const std::map<juce::String, juce::String> given {
        { "ActiveScore", "Score" }, { "NthScore", "Score" },  { "Selection", "Selection" },   { "SystemStaff", "Staff" },
        { "NthStaff", "Staff" },    { "NthBar", "Bar" },      { "ParentBar", "Bar" },         { "ParentStaff", "Staff" },
        { "ParentNoteRest", "NoteRest" },
    };
    const auto found = given.find (member);
    return found != given.end() ? found->second : juce::String();
}

/** What the untyped loop yields over a container of this kind: a note-rest's notes, a staff's
    bars, a score's staves. */
juce::String kindYieldedBy (const juce::String& container)
{
    static const std::map<juce::String, juce::String> yielded { { "NoteRest", "Note" }, { "Staff", "Bar" }, { "Score", "Staff" } };
    const auto found = yielded.find (container);
    return found != yielded.end() ? found->second : juce::String();
}

/** Whether a row of this owner answers on an object of this kind: its own, or the family its
    kind belongs to (every bar object is a BarObject, every line a Line). */
bool answersOn (const juce::String& rowOwner, const juce::String& kind)
{
    if (rowOwner == kind)
        return true;
    if (rowOwner == "BarObject")
        return hostsim::ScoreFile::isObjectType (kind);
    if (rowOwner == "Line")
        return hostsim::ScoreFile::isLineType (kind);
    return (rowOwner == "Text" && kind == "SystemTextItem") || (rowOwner == "NoteRest" && kind == "BarRest");
}

/** One method's walk. Variables are typed for the whole method: one given objects of two kinds,
    or anything the walk cannot tell, has none. */
struct Collector
{
    const hostsim::Plugin& plugin;
    std::set<PluginCallSites::Site>& afterPoint;
    std::set<PluginCallSites::Site>& loops;
    std::set<juce::String>& bare;
    std::map<juce::String, juce::String> kinds; // variable -> kind, "" when unknown

    static void learn (std::map<juce::String, juce::String>& into, const juce::String& variable, const juce::String& kind)
    {
        const auto [at, added] = into.emplace (variable, kind);
        if (! added && at->second != kind)
            at->second = {};
    }

    juce::String kindOf (const hostsim::AstNode& node) const
    {
        switch (node.kind)
        {
            case Kind::name:
            {
                if (const auto known = kinds.find (node.text); known != kinds.end())
                    return known->second;
                const bool own = plugin.findMethod (node.text) != nullptr || plugin.hasGlobal (node.text);
                return own ? juce::String() : node.text; // Sibelius, utils, another plug-in
            }
            case Kind::member:
            case Kind::memberCall: return kindGivenBy (node.text);
            default: return {};
        }
    }

    /** What each variable holds, learnt again until nothing changes: a variable may be given
        another's value before the text shows what that one holds. */
    void learnKinds (const hostsim::Plugin::Method& method)
    {
        for (int round = 0; round < 8; ++round)
        {
            std::map<juce::String, juce::String> learnt;
            for (const auto& param : method.params)
                learn (learnt, param, {});
            learnFrom (*method.body, learnt);
            if (std::exchange (kinds, learnt) == learnt)
                return;
        }
    }

    void learnFrom (const hostsim::AstNode& node, std::map<juce::String, juce::String>& learnt) const
    {
        if (node.kind == Kind::assign && node.kids[0]->kind == Kind::name)
            learn (learnt, node.kids[0]->text, kindOf (*node.kids[1]));
        if (node.kind == Kind::forEach)
            learn (learnt, node.text, node.typeWord.isNotEmpty() ? node.typeWord : kindYieldedBy (kindOf (*node.kids[0])));
        if (node.kind == Kind::forTo)
            learn (learnt, node.text, {});
        for (const auto& kid : node.kids)
            learnFrom (*kid, learnt);
    }

    void walk (const hostsim::AstNode& node)
    {
        if (node.kind == Kind::member || node.kind == Kind::memberCall)
            afterPoint.insert ({ kindOf (*node.kids[0]), node.text });
        // An untyped loop is a reading of its own over the containers it is not seen untyped over.
        if (node.kind == Kind::forEach)
            loops.insert ({ kindOf (*node.kids[0]), node.typeWord.isNotEmpty() ? node.typeWord : juce::String ("untyped") });
        if ((node.kind == Kind::name || node.kind == Kind::call) && plugin.findMethod (node.text) == nullptr && ! plugin.hasGlobal (node.text))
            bare.insert (node.text);
        for (const auto& kid : node.kids)
            walk (*kid);
    }
};

bool reachedAt (const std::set<PluginCallSites::Site>& sites, const juce::String& owner, const juce::String& name, bool ownerShown)
{
    for (const auto& site : sites)
        if (site.name == name && (site.owner.isEmpty() ? ! ownerShown : answersOn (owner, site.owner)))
            return true;
    return false;
}
} // namespace

PluginCallSites::PluginCallSites (const juce::File& pluginFile)
{
    const auto loaded = hostsim::PluginLoader::loadFile (pluginFile, {});
    if (loaded.plugin == nullptr)
    {
        loadError = loaded.error;
        return;
    }
    for (const auto& name : loaded.plugin->methodNames())
    {
        Collector collector { *loaded.plugin, afterPoint, loops, bare, {} };
        const auto& method = *loaded.plugin->findMethod (name);
        collector.learnKinds (method);
        collector.walk (*method.body);
    }
}

bool PluginCallSites::reaches (const juce::String& qualifiedName) const
{
    return reachesFrom (qualifiedName, false);
}

bool PluginCallSites::reachesForCertain (const juce::String& qualifiedName) const
{
    // A reading is relied on only where the member's code acts on it, which no text shows; a
    // typed loop is the one reading its site shows.
    const auto member = qualifiedName.upToFirstOccurrenceOf (":", false, false);
    const bool reading = qualifiedName.containsChar (':') && ! member.endsWith (".ForEach");
    return member.containsChar ('.') && ! reading && reachesFrom (qualifiedName, true);
}

bool PluginCallSites::reachesFrom (const juce::String& qualifiedName, bool ownerShown) const
{
    const auto member = qualifiedName.upToFirstOccurrenceOf (":", false, false);
    if (! member.containsChar ('.'))
        return bare.count (member) > 0;
    const auto owner = member.upToLastOccurrenceOf (".", false, false), name = member.fromLastOccurrenceOf (".", false, false);
    if (name == "ForEach")
        return reachedAt (loops, owner, qualifiedName.fromFirstOccurrenceOf (":", false, false), ownerShown);
    return reachedAt (afterPoint, owner, name, ownerShown);
}
} // namespace ov::test
