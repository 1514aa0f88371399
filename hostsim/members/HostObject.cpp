/*
 * Answers a script's reads, writes and calls on a host object from the rows of the member table.
 * Owner names are tried in order, so a row of a more specific owner hides one of the same name
 * further on. The row passes requireVerified before any of its code runs, and that code gets the
 * object through shared_from_this, so a shared_ptr must already own it.
 */
#include "hostsim/members/HostObject.h"

#include "hostsim/members/HostMemberTable.h"
#include "hostsim/language/Interpreter.h"
#include "hostsim/language/ScriptError.h"
#include "hostsim/session/HostSession.h"

namespace hostsim
{
HostObject::OwnerNames HostObject::ownerNames() const
{
    OwnerNames names;
    names.add (owner);
    return names;
}

const HostMember* HostObject::findRow (const juce::String& name, Interpreter& interp) const
{
    for (auto& o : ownerNames())
        if (auto* row = interp.memberTable().find (o, name))
            return row;
    return nullptr;
}

std::optional<Value> HostObject::getMember (const juce::String& name, Interpreter& interp)
{
    auto* row = findRow (name, interp);
    if (row == nullptr || ! row->read)
        return ScriptObject::getMember (name, interp);
    interp.requireVerified (*row);
    std::vector<Value> none;
    HostCall call { interp, interp.host(), shared_from_this(), none };
    return row->read (call);
}

bool HostObject::setMember (const juce::String& name, const Value& value, Interpreter& interp)
{
    auto* row = findRow (name, interp);
    if (row == nullptr)
    {
        // With no row, only a user property that already exists can be set; false reports an
        // unknown name.
        if (! getUserProperty (name))
            return false;
        setUserProperty (name, value);
        return true;
    }
    if (! row->write)
        throw ScriptError (row->qualifiedName() + " cannot be set");
    interp.requireVerified (*row);
    std::vector<Value> none;
    HostCall call { interp, interp.host(), shared_from_this(), none };
    // Announced before the write, and only once the row is known to be writable and verified.
    interp.host().beforeScoreEdit();
    row->assign (call, value);
    return true;
}

std::optional<Value> HostObject::callMember (const juce::String& name, std::vector<Value>& args, Interpreter& interp)
{
    auto* row = findRow (name, interp);
    if (row == nullptr || ! row->call)
        return std::nullopt;
    interp.requireVerified (*row);
    HostCall call { interp, interp.host(), shared_from_this(), args };
    if (row->edits)
        interp.host().beforeScoreEdit();
    return row->invoke (call);
}
} // namespace hostsim
