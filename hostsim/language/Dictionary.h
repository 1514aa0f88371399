#pragma once

#include "hostsim/language/ScriptObject.h"

#include <unordered_map>

namespace hostsim
{
/** The language's Dictionary (and Hash): text keys in insertion order, plus methods bound with
    SetMethod, which receive the dictionary as their first argument. Keys are case-sensitive
    because they round-trip through JSON. */
class Dictionary : public ScriptObject
{
public:
    ~Dictionary() override;

    juce::String typeName() const override { return "Dictionary"; }

    std::optional<Value> getMember (const juce::String& name, Interpreter& interp) override;
    bool setMember (const juce::String& name, const Value& value, Interpreter& interp) override;
    std::optional<Value> callMember (const juce::String& name, std::vector<Value>& args, Interpreter& interp) override;
    Value getIndex (const Value& key, Interpreter& interp) override;
    void setIndex (const Value& key, const Value& value, Interpreter& interp) override;
    std::vector<Value> iterate (const juce::String& typeWord, Interpreter& interp) override;

    std::optional<Value> getUserProperty (const juce::String& name) const override { return get (name); }
    void setUserProperty (const juce::String& name, const Value& value) override { set (name, value); }

    bool has (const juce::String& key) const { return position (key) < entries.size(); }
    Value get (const juce::String& key) const;
    /** Throws ScriptError for a new key past ValueBounds::maxElements entries. */
    void set (const juce::String& key, const Value& value);
    /** The entries in insertion order. */
    const std::vector<std::pair<juce::String, Value>>& items() const { return entries; }

    void forEachHeld (const std::function<void (const ObjectPtr&)>& visit) const override;
    void releaseHeld() override;

private:
    struct Binding
    {
        ObjectPtr plugin;
        juce::String method;
    };

    struct KeyHash
    {
        size_t operator() (const juce::String& key) const noexcept { return key.hash(); }
    };

    /** The entry's place in `entries`; entries.size() when there is none. */
    size_t position (const juce::String& key) const;

    // Most dictionaries are records of a few fields, made by the thousand: a flat list is searched
    // in place; one that grows large gets an index, so it stays a map.
    static constexpr size_t indexFrom = 16;
    std::vector<std::pair<juce::String, Value>> entries;
    std::unordered_map<juce::String, size_t, KeyHash> index;
    std::map<juce::String, Binding> methods;
};
} // namespace hostsim
