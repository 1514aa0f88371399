/*
 * Gives script objects their default behaviour and frees long chains of them without deep
 * recursion. A member read falls back to the user properties, while indexing and iteration end in
 * a ScriptError unless a derived class overrides them. A dying object moves what it alone owns
 * into a per-thread queue, and the outermost destructor on that thread empties it.
 */
#include "hostsim/language/ScriptObject.h"

#include "hostsim/language/Interpreter.h"
#include "hostsim/language/ScriptError.h"

#include <cmath>

namespace hostsim
{
namespace
{
thread_local std::vector<ObjectPtr> releasing;
thread_local bool draining = false;
} // namespace

ScriptObject::~ScriptObject()
{
    for (auto& [name, value] : userProperties)
        releaseLater (value);
    CycleCollector::leave (*this);
    if (draining)
        return;
    draining = true;
    // Each entry leaves the queue before it is destroyed, because its own destructor may push to
    // the same vector. Those nested destructors find draining set and return early, so their
    // children wait for a later turn of this loop.
    while (! releasing.empty())
    {
        auto next = std::move (releasing.back());
        releasing.pop_back();
        next.reset();
    }
    draining = false;
}

void ScriptObject::releaseLater (Value& value)
{
    // Taking the object empties the value, so the later destruction of the container's map finds
    // nothing to free there. When other owners remain, just this one reference ends at the return.
    auto object = value.takeObject();
    if (object == nullptr || object.use_count() > 1)
        return;
    try
    {
        releasing.push_back (std::move (object));
    }
    catch (const std::bad_alloc&)
    {
        // No room to queue it: it goes here, as deep as it goes.
    }
}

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

void ScriptObject::requireWholeIndex (const Value& key, Interpreter& interp)
{
    if (key.isNull() || ! key.asHeldWhole())
        interp.requireVerifiedRule ("whole-number", "the index " + (key.isNull() ? juce::String ("null") : key.toText().substring (0, 40).quoted())
                                                        + " " + key.notHeldWholeReason());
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
    // Done before the store, so the collector knows this object by the time it holds another.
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
