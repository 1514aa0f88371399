#pragma once

#include "hostsim/language/Value.h"

#include <functional>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace hostsim
{
class Interpreter;
class HostSession;
struct HostMember;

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

    /** The row being run (set by HostMember::invoke and assign), for messages. */
    const HostMember* member = nullptr;

    Value arg (size_t i) const { return i < args.size() ? args[i] : Value(); }
    /** Under strict mode, refuses a fraction or a boolean where the member takes a whole number;
        `what` names the argument in the refusal. Null passes (a missing argument). */
    void requireWhole (const Value& value, const juce::String& what) const;
    /** Argument i as a whole number, or the fallback when the call leaves it out. Strict mode
        refuses null passed for it as well as what requireWhole refuses: the host's reading of
        `AddNote(0, null, 256)` or `Substring(s, 1.5)` is unknown. */
    int wholeArg (size_t i, int fallback = 0) const;
    /** Where a member's behaviour is the stand-in's own reading (an assumed row named
        "Member:reading" of the owner), strict mode refuses it unless the project trusts it. */
    void relyOn (const juce::String& owner, const juce::String& nameAndReading) const;
};

/** A whole-number argument's range as the host's documentation or the music gives it (MIDI 0 to
    127, voices 1 to 4): strict mode refuses a value outside it, a fraction and a boolean. */
struct ArgumentRange
{
    size_t index = 0;
    double low = 0, high = 0;
    juce::String what;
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
    /** Whether the evidence shows the property written (AttestedSources::writeCitationFor); an
        attested row written without it is the reading "Owner.Name:write" (HostMemberTable adds one
        for each), which strict mode refuses unless trusted. */
    bool settable = false;
    /** A method's argument count; strict mode refuses a call with fewer or more. */
    int minArgs = unknownCount, maxArgs = unknownCount;
    /** A property that holds True or False: strict mode refuses any other value written (a
        number or text would be stored as its truth, a reading the evidence does not show). */
    bool boolean = false;
    /** Ranges of numeric arguments (of the value written, index 0, for a property). */
    std::vector<ArgumentRange> ranges;
    /** What the method answers when the host will not do what it asks (null, false, an error
        text); only a method with one can be made to refuse (HostSession::refuseCalls). */
    std::optional<Value> refusal;

    static constexpr int unknownCount = -1, anyCount = 1 << 20;

    juce::String qualifiedName() const { return owner.isEmpty() ? name : owner + "." + name; }
    /** An assumed reading of another member (HostMemberTable::addReading): a row without code. */
    bool isReading() const { return name.containsChar (':'); }
    HostMember& takes (int minCount, int maxCount);
    HostMember& takes (int count) { return takes (count, count); }
    HostMember& range (size_t index, double low, double high, const juce::String& what);
    HostMember& refusesWith (Value answer);
    HostMember& takesBoolean();
    /** Runs the method; under strict mode only with a count and values it documents. */
    Value invoke (HostCall& c) const;
    /** Writes the property; under strict mode only a value in its range. */
    void assign (HostCall& c, const Value& value) const;

private:
    void checkValues (HostCall& c, const std::vector<Value>& values) const;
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
    HostMember& addProperty (const juce::String& owner, const juce::String& name, Evidence evidence,
                             std::function<Value (HostCall&)> read,
                             std::function<void (HostCall&, const Value&)> write = {}, const juce::String& note = {});
    /** An assumed reading of a member whose name has evidence: a row "Name:reading" with no code,
        which the member's code names through HostCall::relyOn where it acts on that reading. */
    void addReading (const juce::String& owner, const juce::String& name, const juce::String& reading, const juce::String& note);
    /** Case-insensitive, as the host resolves its own names. */
    const HostMember* find (const juce::String& owner, const juce::String& name) const;
    bool isHostName (const juce::String& name) const;
    /** The qualified names of the rows tagged assumed, readings included. */
    juce::StringArray assumedNames() const;
    const std::vector<HostMember>& rows() const { return members; }

private:
    /** Adds to each attested row's note where its evidence is written (AttestedSources). */
    void citeEvidence();
    /** Marks the properties the evidence shows written, and adds the reading "Owner.Name:write"
        for each other attested property that can be written. */
    void citeWrites();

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

    struct NameHash
    {
        size_t operator() (const juce::String& name) const;
    };
    struct NameEqual
    {
        bool operator() (const juce::String& a, const juce::String& b) const;
    };
    // The loader asks of every name in a plug-in whether the host has it: a scan of the table for
    // each made a load grow with names times rows, which a loaded machine stretched past a minute.
    std::unordered_set<juce::String, NameHash, NameEqual> hostNames;
};
} // namespace hostsim
