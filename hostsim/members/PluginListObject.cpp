#include "hostsim/members/PluginListObject.h"

#include "hostsim/language/Interpreter.h"
#include "hostsim/session/HostSession.h"

namespace hostsim
{
std::vector<Value> PluginListObject::iterate (const juce::String& typeWord, Interpreter& interp)
{
    if (typeWord.isNotEmpty())
        return HostObject::iterate (typeWord, interp);
    std::vector<Value> plugins;
    for (auto& name : interp.host().pluginNames())
        if (auto plugin = interp.host().findPlugin (name))
            plugins.emplace_back (plugin);
    return plugins;
}
} // namespace hostsim
