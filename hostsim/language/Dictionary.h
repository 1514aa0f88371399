#pragma once

#include "hostsim/language/ScriptObject.h"

namespace hostsim
{
/** The language's Dictionary (and Hash): text keys in insertion order, plus methods bound with
    SetMethod, which receive the dictionary as their first argument. Keys are case-sensitive
    because they round-trip through JSON. */
class Dictionary : public ScriptObject
{
public:
    juce::String typeName() const override { return "Dictionary"; }

    std::optional<Value> getMember (const juce::String& name, Interpreter& interp) override;
    bool setMember (const juce::String& name, const Value& value, Interpreter& interp) override;
    std::optional<Value> callMember (const juce::String& name, std::vector<Value>& args, Interpreter& interp) override;
    Value getIndex (const Value& key, Interpreter& interp) override;
    void setIndex (const Value& key, const Value& value, Interpreter& interp) override;
    std::vector<Value> iterate (const juce::String& typeWord, Interpreter& interp) override;

    std::optional<Value> getUserProperty (const juce::String& name) const override { return get (name); }
    void setUserProperty (const juce::String& name, const Value& value) override { set (name, value); }

    bool has (const juce::String& key) const;
    Value get (const juce::String& key) const;
    void set (const juce::String& key, const Value& value);
    const juce::StringArray& keys() const { return order; }

    void forEachHeld (const std::function<void (const ObjectPtr&)>& visit) const override;
    void releaseHeld() override;

private:
    struct Binding
    {
        ObjectPtr plugin;
        juce::String method;
    };

    std::map<juce::String, Value> entries;
    juce::StringArray order;
    std::map<juce::String, Binding> methods;
};
} // namespace hostsim
