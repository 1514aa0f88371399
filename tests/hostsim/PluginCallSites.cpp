#include "PluginCallSites.h"

#include "hostsim/language/PluginLoader.h"

namespace ov::test
{
namespace
{
struct Collector
{
    const hostsim::Plugin& plugin;
    std::set<juce::String>& afterPoint;
    std::set<juce::String>& bare;

    void walk (const hostsim::AstNode& node)
    {
        using K = hostsim::AstNode::Kind;
        if (node.kind == K::member || node.kind == K::memberCall)
            afterPoint.insert (node.text);
        if ((node.kind == K::name || node.kind == K::call) && plugin.findMethod (node.text) == nullptr && ! plugin.hasGlobal (node.text))
            bare.insert (node.text);
        for (const auto& kid : node.kids)
            walk (*kid);
    }
};
} // namespace

PluginCallSites::PluginCallSites (const juce::File& pluginFile)
{
    const auto loaded = hostsim::PluginLoader::loadFile (pluginFile, {});
    if (loaded.plugin == nullptr)
    {
        loadError = loaded.error;
        return;
    }
    Collector collector { *loaded.plugin, afterPoint, bare };
    for (const auto& name : loaded.plugin->methodNames())
        collector.walk (*loaded.plugin->findMethod (name)->body);
}

bool PluginCallSites::reaches (const juce::String& qualifiedName) const
{
    const auto member = qualifiedName.upToFirstOccurrenceOf (":", false, false);
    if (! member.containsChar ('.'))
        return bare.count (member) > 0;
    return afterPoint.count (member.fromLastOccurrenceOf (".", false, false)) > 0;
}
} // namespace ov::test
