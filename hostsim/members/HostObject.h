#pragma once

#include "hostsim/language/ScriptObject.h"

#include <array>

namespace hostsim
{
struct HostMember;

/** An object of the host (the application, a score, the utils plug-in): its members are the rows
    of the member table under its owner name. */
class HostObject : public ScriptObject
{
public:
    explicit HostObject (juce::String ownerName) : owner (std::move (ownerName)) {}

    /** The owner names whose member rows apply, most specific first. Held in place: every
        member access asks for them. */
    class OwnerNames
    {
    public:
        void add (const juce::String& name) { names[count++] = name; }
        const juce::String* begin() const { return names.data(); }
        const juce::String* end() const { return names.data() + count; }

    private:
        std::array<juce::String, 4> names;
        size_t count = 0;
    };

    juce::String typeName() const override { return owner; }
    virtual OwnerNames ownerNames() const;

    std::optional<Value> getMember (const juce::String& name, Interpreter& interp) override;
    bool setMember (const juce::String& name, const Value& value, Interpreter& interp) override;
    std::optional<Value> callMember (const juce::String& name, std::vector<Value>& args, Interpreter& interp) override;

private:
    const HostMember* findRow (const juce::String& name, Interpreter& interp) const;

    juce::String owner;
};
} // namespace hostsim
