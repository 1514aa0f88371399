/*
 * Stores keyed values as a flat list in insertion order, and adds a hash index once the list is
 * long enough. Member access, indexing and user properties all end in get and set, which find
 * their entry through position. Methods bound to a plug-in live in a separate map, so a bound name
 * and a key of the same name do not collide. No entry is taken out singly, so the places stored in
 * the index stay right until releaseHeld empties everything together.
 */
#include "hostsim/language/Dictionary.h"

#include "hostsim/language/Interpreter.h"
#include "hostsim/language/ScriptError.h"
#include "hostsim/language/SparseArray.h"
#include "hostsim/language/ValueBounds.h"

namespace hostsim
{
Dictionary::~Dictionary()
{
    for (auto& entry : entries)
        releaseLater (entry.second);
}

size_t Dictionary::position (const juce::String& key) const
{
    // An empty index means the list is still short, not that there are no entries, so the search
    // falls through to the scan below.
    if (! index.empty())
    {
        const auto it = index.find (key);
        return it == index.end() ? entries.size() : it->second;
    }
    // Keys written in a plug-in share the text of their literal, so most matches need no comparison.
    const auto* text = key.getCharPointer().getAddress();
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].first.getCharPointer().getAddress() == text || entries[i].first == key)
            return i;
    return entries.size();
}

Value Dictionary::get (const juce::String& key) const
{
    // A missing key and a key holding null both give null here; has tells them apart.
    const auto i = position (key);
    return i < entries.size() ? entries[i].second : Value();
}

void Dictionary::set (const juce::String& key, const Value& value)
{
    holds (value);
    if (const auto i = position (key); i < entries.size())
    {
        entries[i].second = value;
        return;
    }
    // Only a new key is measured against the bound, and before anything changes, so a refused key
    // leaves the entries and index as they were.
    ValueBounds::checkElements (entries.size() + 1, "a new Dictionary key");
    entries.emplace_back (key, value);
    // The 16th entry puts all 16 into the index at once; from the 17th on, just the new one is
    // added. Skipping either step would make position miss keys that exist.
    if (entries.size() == indexFrom)
        for (size_t i = 0; i < entries.size(); ++i)
            index.emplace (entries[i].first, i);
    else if (entries.size() > indexFrom)
        index.emplace (key, entries.size() - 1);
}

void Dictionary::forEachHeld (const std::function<void (const ObjectPtr&)>& visit) const
{
    ScriptObject::forEachHeld (visit);
    for (auto& entry : entries)
        visitValue (entry.second, visit);
    for (auto& [name, binding] : methods)
        visit (binding.plugin);
}

void Dictionary::releaseHeld()
{
    ScriptObject::releaseHeld();
    entries.clear();
    index.clear();
    methods.clear();
}

std::optional<Value> Dictionary::getMember (const juce::String& name, Interpreter&)
{
    // Absent fields read as null, as plug-ins rely on when testing optional arguments.
    return get (name);
}

bool Dictionary::setMember (const juce::String& name, const Value& value, Interpreter&)
{
    set (name, value);
    return true;
}

std::optional<Value> Dictionary::callMember (const juce::String& name, std::vector<Value>& args, Interpreter& interp)
{
    // Bound methods come first, so one bound as "PropertyExists" hides the built-in. Bound names
    // must match in case, while the built-in names below need not.
    auto bound = methods.find (name);
    if (bound != methods.end())
    {
        std::vector<Value> withSelf;
        withSelf.reserve (args.size() + 1);
        // A call d.Area (2, 3) reaches the plug-in's method as (d, 2, 3).
        withSelf.push_back (Value (shared_from_this()));
        withSelf.insert (withSelf.end(), args.begin(), args.end());
        return interp.callPluginMethod (bound->second.plugin, bound->second.method, std::move (withSelf));
    }
    auto arg = [&args] (size_t i) { return i < args.size() ? args[i] : Value(); };
    if (name.equalsIgnoreCase ("SetMethod"))
    {
        auto plugin = arg (1).toObject();
        // Both checks run at binding time, so a wrong plug-in or method name fails here and not at
        // the first call.
        if (plugin == nullptr || ! interp.isPlugin (plugin))
            throw ScriptError ("SetMethod needs a plug-in object as its second argument");
        if (! interp.pluginHasMethod (plugin, arg (2).toText()))
            throw ScriptError ("SetMethod: the plug-in has no method '" + arg (2).toText() + "'");
        holds (Value (plugin));
        methods[arg (0).toText()] = { plugin, arg (2).toText() };
        return Value();
    }
    if (name.equalsIgnoreCase ("PropertyExists"))
        return Value (has (arg (0).toText()));
    if (name.equalsIgnoreCase ("MethodExists"))
        return Value (methods.count (arg (0).toText()) > 0);
    if (name.equalsIgnoreCase ("GetPropertyNames"))
    {
        std::vector<Value> names;
        for (auto& entry : entries)
            names.emplace_back (entry.first);
        return Value (std::make_shared<SparseArray> (std::move (names)));
    }
    // No value at all tells the interpreter that the method is unknown; a null Value would count
    // as a result.
    return std::nullopt;
}

Value Dictionary::getIndex (const Value& key, Interpreter&) { return get (key.toText()); }

void Dictionary::setIndex (const Value& key, const Value& value, Interpreter&) { set (key.toText(), value); }

std::vector<Value> Dictionary::iterate (const juce::String& typeWord, Interpreter&)
{
    // The list is built in full before the loop body runs, so keys added by the body are not
    // visited.
    std::vector<Value> result;
    for (auto& [k, v] : entries)
    {
        if (typeWord.equalsIgnoreCase ("Name"))
            result.emplace_back (k);
        else if (typeWord.equalsIgnoreCase ("Pair"))
        {
            // Each pair is a new Dictionary, so assigning to its Value field leaves this
            // dictionary's entry alone.
            auto pair = std::make_shared<Dictionary>();
            pair->set ("Name", Value (k));
            pair->set ("Value", v);
            result.emplace_back (pair);
        }
        else
            result.push_back (v);
    }
    return result;
}
} // namespace hostsim
