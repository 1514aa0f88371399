#pragma once

#include "hostsim/language/ScriptObject.h"

namespace hostsim
{
struct HostMember;

/** An object of the host (the application, a score, the utils plug-in): its members are the rows
    of the member table under its owner name. */
class HostObject : public ScriptObject
{
public:
    explicit HostObject (juce::String ownerName) : owner (std::move (ownerName)) {}

    juce::String typeName() const override { return owner; }
    /** The owner names whose member rows apply, most specific first. */
    virtual juce::StringArray ownerNames() const { return { owner }; }

    std::optional<Value> getMember (const juce::String& name, Interpreter& interp) override;
    bool setMember (const juce::String& name, const Value& value, Interpreter& interp) override;
    std::optional<Value> callMember (const juce::String& name, std::vector<Value>& args, Interpreter& interp) override;

private:
    const HostMember* findRow (const juce::String& name, Interpreter& interp) const;

    juce::String owner;
};
} // namespace hostsim
