/*
 * Answers lookups, member access and calls on a plug-in from its two maps, methods and globals.
 * Script writes through setMember and setUserProperty end in setGlobal, the one place that stores
 * into globals. A name that is not found gives null, an empty optional or a default Value, and the
 * caller decides what follows.
 */
#include "hostsim/language/Plugin.h"

#include "hostsim/language/Interpreter.h"

namespace hostsim
{
Plugin::~Plugin()
{
    for (auto& [name, value] : globals)
        releaseLater (value);
}

Plugin::Plugin (juce::String fileBaseName, juce::File sourceFile)
    : pluginName (std::move (fileBaseName)), source (std::move (sourceFile))
{
}

const Plugin::Method* Plugin::findMethod (const juce::String& methodName) const
{
    auto it = methods.find (methodName);
    return it == methods.end() ? nullptr : &it->second;
}

juce::StringArray Plugin::methodNames() const
{
    juce::StringArray names;
    for (auto& [key, m] : methods)
        names.add (m.name);
    return names;
}

bool Plugin::hasGlobal (const juce::String& globalName) const { return globals.count (globalName) > 0; }

Value Plugin::global (const juce::String& globalName) const
{
    auto it = globals.find (globalName);
    return it == globals.end() ? Value() : it->second;
}

void Plugin::setGlobal (const juce::String& globalName, const Value& value)
{
    holds (value);
    globals[globalName] = value;
}

std::optional<Value> Plugin::getUserProperty (const juce::String& globalName) const
{
    if (! hasGlobal (globalName))
        return std::nullopt;
    return global (globalName);
}

// ReferenceSweep finds objects through this and empties them through releaseHeld, so both must
// cover the same members. An object left out here could be emptied while a staying plug-in still
// holds it.
void Plugin::forEachHeld (const std::function<void (const ObjectPtr&)>& visit) const
{
    ScriptObject::forEachHeld (visit);
    for (auto& [name, value] : globals)
        visitValue (value, visit);
}

void Plugin::releaseHeld()
{
    ScriptObject::releaseHeld();
    globals.clear();
}

void Plugin::addMethod (Method method)
{
    // A copy, so that the key does not refer into the object being moved from. A method already
    // stored under an equal key is replaced.
    auto key = method.name;
    methods.insert_or_assign (key, std::move (method));
}

std::optional<Value> Plugin::getMember (const juce::String& memberName, Interpreter&)
{
    // Globals come first, so a global called Name hides the plug-in's own name.
    if (hasGlobal (memberName))
        return global (memberName);
    if (memberName.equalsIgnoreCase ("Name"))
        return Value (pluginName);
    return std::nullopt;
}

bool Plugin::setMember (const juce::String& memberName, const Value& value, Interpreter&)
{
    setGlobal (memberName, value);
    return true;
}

std::optional<Value> Plugin::callMember (const juce::String& memberName, std::vector<Value>& args, Interpreter& interp)
{
    // The plug-in's own methods come first, so one called DataExists replaces the answer below.
    // shared_from_this() needs the plug-in to be owned by a shared_ptr, as the loader's
    // make_shared ensures.
    if (findMethod (memberName) != nullptr)
        return interp.callPluginMethod (shared_from_this(), memberName, args);
    auto first = args.empty() ? juce::String() : args[0].toText();
    if (memberName.equalsIgnoreCase ("DataExists"))
        return Value (hasGlobal (first));
    if (memberName.equalsIgnoreCase ("MethodExists"))
        return Value (findMethod (first) != nullptr);
    return std::nullopt;
}
} // namespace hostsim
