#pragma once

#include "hostsim/language/Caseless.h"
#include "hostsim/language/CycleCollector.h"
#include "hostsim/language/Value.h"

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace hostsim
{
class Interpreter;

/** Base of every object a plug-in can hold: containers, plug-ins and host objects.
    Any object can carry ad-hoc user properties ("_property:" members). */
class ScriptObject : public std::enable_shared_from_this<ScriptObject>
{
public:
    ScriptObject() = default;
    ScriptObject (const ScriptObject&) = delete;
    ScriptObject& operator= (const ScriptObject&) = delete;
    virtual ~ScriptObject();

    virtual juce::String typeName() const = 0;
    virtual juce::String toText() const { return {}; }
    /** How errors name the object: "a Dictionary", "plug-in KLE". */
    virtual juce::String describe() const { return "a " + typeName(); }

    /** The language's '=' between objects: the same object. */
    virtual bool sameAs (const ScriptObject& other) const { return this == &other; }

    /** A member read; nullopt when the object has no such member. */
    virtual std::optional<Value> getMember (const juce::String& name, Interpreter& interp);
    /** A member write; false when the object refuses it. */
    virtual bool setMember (const juce::String& name, const Value& value, Interpreter& interp);
    /** A method call; nullopt when the object has no such method. */
    virtual std::optional<Value> callMember (const juce::String& name, std::vector<Value>& args, Interpreter& interp);

    /** Strict mode refuses an index that is no whole number: a text such as '1 x', null, a
        boolean or a fraction, which would read as another index. */
    static void requireWholeIndex (const Value& key, Interpreter& interp);
    /** Indexing with [ ]; the default refuses. */
    virtual Value getIndex (const Value& key, Interpreter& interp);
    virtual void setIndex (const Value& key, const Value& value, Interpreter& interp);

    /** What "for each [type] x in this" visits; the default refuses. */
    virtual std::vector<Value> iterate (const juce::String& typeWord, Interpreter& interp);

    /** "_property:" members. Dictionaries keep them as keys, plug-ins as globals. */
    virtual std::optional<Value> getUserProperty (const juce::String& name) const;
    virtual void setUserProperty (const juce::String& name, const Value& value);

    /** Calls visit with every object this one holds. */
    virtual void forEachHeld (const std::function<void (const ObjectPtr&)>& visit) const;
    /** Lets go of everything this one holds, so that reference cycles through it end. */
    virtual void releaseHeld() { userProperties.clear(); }

protected:
    /** Called before storing a value: an object that holds another is one the host's cycle
        collector must know. */
    void holds (const Value& value)
    {
        if (value.isObject())
            CycleCollector::join (*this);
    }

    /** For a container's destructor, for each value it holds: an object only it holds is destroyed
        after the outermost such destructor has returned, not inside it, so a chain of a million
        nested arrays is freed one at a time instead of by recursion a million calls deep. */
    static void releaseLater (Value& value);

    static void visitValue (const Value& value, const std::function<void (const ObjectPtr&)>& visit);

    [[noreturn]] void refuse (const juce::String& what) const;

private:
    friend class CycleCollector;

    std::map<juce::String, Value, Caseless> userProperties;
    // Set and read under the collector's lock; read without it first only to skip the lock.
    std::atomic<CycleCollector*> collector { nullptr };
    ScriptObject* previousKnown = nullptr;
    ScriptObject* nextKnown = nullptr;
};
} // namespace hostsim
