#pragma once

#include "hostsim/language/Value.h"

#include <functional>
#include <unordered_map>
#include <vector>

namespace hostsim
{
class Interpreter;
class HostSession;

/** How sure we are that the real host has a member and behaves as simulated. */
enum class Evidence
{
    attested, // seen in public plug-in code or documentation
    inferred, // follows from how working code uses it
    assumed   // the project's own choice; strict mode refuses it unless trusted
};

/** The short names the member tables use, one per entry. */
namespace evidence
{
constexpr auto A = Evidence::attested;
constexpr auto I = Evidence::inferred;
constexpr auto U = Evidence::assumed;
} // namespace evidence

juce::String toString (Evidence e);

/** What a host member's code gets: the object it was called on (null for built-in functions)
    and the arguments (missing ones read as null). */
struct HostCall
{
    Interpreter& interp;
    HostSession& host;
    ObjectPtr self;
    std::vector<Value>& args;

    Value arg (size_t i) const { return i < args.size() ? args[i] : Value(); }
};

/** One member of the simulated host: a property (read, optionally write) or a method (call). */
struct HostMember
{
    juce::String owner; // "Sibelius", "Score", "utils"; empty for built-in functions and constants
    juce::String name;
    Evidence evidence = Evidence::assumed;
    juce::String note;
    std::function<Value (HostCall&)> read;
    std::function<void (HostCall&, const Value&)> write;
    std::function<Value (HostCall&)> call;
    bool edits = false; // a method that changes the score (writes always count as edits)

    juce::String qualifiedName() const { return owner.isEmpty() ? name : owner + "." + name; }
};

/** Every member the stand-in simulates, one row each, with the evidence for it. The table is
    also the list of host assumptions the project's plug-ins may rely on. */
class HostMemberTable
{
public:
    /** The table with every row the stand-in knows. */
    static const HostMemberTable& standard();

    void add (HostMember member);
    HostMember& addMethod (const juce::String& owner, const juce::String& name, Evidence evidence,
                           std::function<Value (HostCall&)> call, const juce::String& note = {});
    void addProperty (const juce::String& owner, const juce::String& name, Evidence evidence,
                      std::function<Value (HostCall&)> read,
                      std::function<void (HostCall&, const Value&)> write = {}, const juce::String& note = {});
    /** Case-insensitive, as the host resolves its own names. */
    const HostMember* find (const juce::String& owner, const juce::String& name) const;
    bool isHostName (const juce::String& name) const;
    const std::vector<HostMember>& rows() const { return members; }

private:
    /** Owner and name, compared and hashed without regard to case. */
    struct RowKey
    {
        juce::String owner, name;
        bool operator== (const RowKey& other) const;
    };
    struct RowKeyHash
    {
        size_t operator() (const RowKey& key) const;
    };

    std::vector<HostMember> members;
    // Scripts look members up on every access; the first row of each name answers, as a scan would.
    std::unordered_map<RowKey, size_t, RowKeyHash> firstRows;
};
} // namespace hostsim
