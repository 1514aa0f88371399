#include "hostsim/language/ScriptObject.h"

#include "hostsim/language/ScriptError.h"

namespace hostsim
{
std::optional<Value> ScriptObject::getMember (const juce::String& name, Interpreter&)
{
    return getUserProperty (name);
}

bool ScriptObject::setMember (const juce::String&, const Value&, Interpreter&)
{
    return false;
}

std::optional<Value> ScriptObject::callMember (const juce::String&, std::vector<Value>&, Interpreter&)
{
    return std::nullopt;
}

Value ScriptObject::getIndex (const Value&, Interpreter&)
{
    refuse ("cannot be indexed");
}

void ScriptObject::setIndex (const Value&, const Value&, Interpreter&)
{
    refuse ("cannot be indexed");
}

std::vector<Value> ScriptObject::iterate (const juce::String&, Interpreter&)
{
    refuse ("cannot be iterated with 'for each'");
}

std::optional<Value> ScriptObject::getUserProperty (const juce::String& name) const
{
    auto it = userProperties.find (name);
    if (it == userProperties.end())
        return std::nullopt;
    return it->second;
}

void ScriptObject::setUserProperty (const juce::String& name, const Value& value)
{
    holds (value);
    userProperties[name] = value;
}

void ScriptObject::forEachHeld (const std::function<void (const ObjectPtr&)>& visit) const
{
    for (auto& [name, value] : userProperties)
        visitValue (value, visit);
}

void ScriptObject::visitValue (const Value& value, const std::function<void (const ObjectPtr&)>& visit)
{
    if (auto object = value.toObject())
        visit (object);
}

void ScriptObject::refuse (const juce::String& what) const
{
    throw ScriptError (describe() + " " + what);
}
} // namespace hostsim
