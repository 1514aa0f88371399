/*
 * Answers a script's reads, writes and calls on a host object from the member table, where a row
 * is found by the object's owner name and the member name. A row that fits first passes
 * requireVerified, then its handler runs with a HostCall holding the interpreter, the host, this
 * object and the arguments. Without a fitting row a read goes to the base class, a write to an
 * existing user property, and a call gives nothing.
 */
#include "hostsim/HostObject.h"

#include "hostsim/HostMemberTable.h"
#include "hostsim/Interpreter.h"
#include "hostsim/ScriptError.h"

namespace hostsim
{
std::optional<Value> HostObject::getMember (const juce::String& name, Interpreter& interp)
{
    auto* row = interp.memberTable().find (owner, name);
    if (row == nullptr || ! row->read)
        return ScriptObject::getMember (name, interp);
    interp.requireVerified (*row);
    std::vector<Value> none;
    // shared_from_this() needs the object to be owned by a shared_ptr already, as the ones
    // HostSession makes are.
    HostCall call { interp, interp.host(), shared_from_this(), none };
    return row->read (call);
}

bool HostObject::setMember (const juce::String& name, const Value& value, Interpreter& interp)
{
    auto* row = interp.memberTable().find (owner, name);
    if (row == nullptr)
    {
        // Assigning to an unknown name doesn't create a property: false leaves it to the caller to
        // report.
        if (! getUserProperty (name))
            return false;
        setUserProperty (name, value);
        return true;
    }
    if (! row->write)
        throw ScriptError (owner + "." + row->name + " cannot be set");
    interp.requireVerified (*row);
    std::vector<Value> none;
    HostCall call { interp, interp.host(), shared_from_this(), none };
    row->write (call, value);
    return true;
}

std::optional<Value> HostObject::callMember (const juce::String& name, std::vector<Value>& args, Interpreter& interp)
{
    auto* row = interp.memberTable().find (owner, name);
    if (row == nullptr || ! row->call)
        return std::nullopt;
    interp.requireVerified (*row);
    HostCall call { interp, interp.host(), shared_from_this(), args };
    return row->call (call);
}
} // namespace hostsim
