/*
 * Builds the one shared table of simulated host members and runs method calls and property writes
 * through the checks strict mode adds. Registration fills the rows, two passes then attach
 * citations, and from there the table is handed out as const. Lookups use an index from owner and
 * name to a row's position in the vector, so the index and the rows have to grow together. A call
 * or write sets its row in the HostCall for messages to name, checks counts and values under
 * strict mode, and then runs the row's own function.
 */
#include "hostsim/members/HostMemberTable.h"

#include "hostsim/language/Caseless.h"
#include "hostsim/language/Interpreter.h"
#include "hostsim/members/ApplicationMembers.h"
#include "hostsim/members/AttestedSources.h"
#include "hostsim/members/AudioExportMembers.h"
#include "hostsim/members/BarObjectMembers.h"
#include "hostsim/members/BarStructureMembers.h"
#include "hostsim/members/BarlineMembers.h"
#include "hostsim/members/BuiltinFunctions.h"
#include "hostsim/members/ChordAndLyricMembers.h"
#include "hostsim/members/InstrumentMembers.h"
#include "hostsim/members/LoopTypeWords.h"
#include "hostsim/members/PartMembers.h"
#include "hostsim/members/SymbolMembers.h"
#include "hostsim/members/PlaybackMembers.h"
#include "hostsim/members/RehearsalMarkMembers.h"
#include "hostsim/members/ScoreFileMembers.h"
#include "hostsim/members/ScoreMembers.h"
#include "hostsim/members/SelectionMembers.h"
#include "hostsim/members/StaffMembers.h"
#include "hostsim/members/TimeSignatureConstants.h"
#include "hostsim/members/TranspositionMembers.h"
#include "hostsim/members/UtilsMembers.h"
#include "hostsim/session/HostSession.h"

#include <cmath>

namespace hostsim
{
// The switch has no default, so a compiler can warn when a new enumerator lacks its word; a value
// outside the three gives empty text.
juce::String toString (Evidence e)
{
    switch (e)
    {
        case Evidence::attested: return "attested";
        case Evidence::inferred: return "inferred";
        case Evidence::assumed: return "assumed";
    }
    return {};
}

const HostMemberTable& HostMemberTable::standard()
{
    // Built once, on first use, and shared from then on. When two classes register the same owner
    // and name, the earlier one in this list answers lookups.
    static const HostMemberTable table = []
    {
        HostMemberTable t;
        BuiltinFunctions::registerIn (t);
        ApplicationMembers::registerIn (t);
        ScoreMembers::registerIn (t);
        BarObjectMembers::registerIn (t);
        SelectionMembers::registerIn (t);
        PlaybackMembers::registerIn (t);
        UtilsMembers::registerIn (t);
        BarStructureMembers::registerIn (t);
        BarlineMembers::registerIn (t);
        TranspositionMembers::registerIn (t);
        ChordAndLyricMembers::registerIn (t);
        ScoreFileMembers::registerIn (t);
        AudioExportMembers::registerIn (t);
        InstrumentMembers::registerIn (t);
        StaffMembers::registerIn (t);
        PartMembers::registerIn (t);
        TimeSignatureConstants::registerIn (t);
        SymbolMembers::registerIn (t);
        RehearsalMarkMembers::registerIn (t);
        LoopTypeWords::registerIn (t);
        // Both passes see just the rows already present, so they follow the last registration. In
        // this order a note gets its write citation ahead of its evidence citation.
        t.citeWrites();
        t.citeEvidence();
        return t;
    }();
    return table;
}

void HostMemberTable::citeEvidence()
{
    for (auto& m : members)
    {
        const auto citation = m.evidence == Evidence::attested ? AttestedSources::citationFor (m.qualifiedName()) : juce::String();
        // An attested row without a citation keeps its note unchanged; the semicolon is added only
        // when there is a note to join to.
        if (citation.isNotEmpty())
            m.note = m.note.isEmpty() ? AttestedSources::cite (citation) : m.note + "; " + AttestedSources::cite (citation);
    }
}

void HostMemberTable::citeWrites()
{
    // Gathered here and added after the loop, because addReading appends to the vector being
    // walked and could leave the loop's references dangling.
    std::vector<std::pair<juce::String, juce::String>> unseen;
    for (auto& m : members)
    {
        // Rows skipped here keep settable false, which does no harm: assign looks at that flag for
        // attested rows alone.
        if (! m.write || m.evidence != Evidence::attested)
            continue;
        const auto citation = AttestedSources::writeCitationFor (m.qualifiedName());
        m.settable = citation.isNotEmpty();
        // A reading already registered by hand as "Name:write" keeps its own note and is not added
        // a second time.
        if (m.settable)
            m.note = m.note.isEmpty() ? citation : m.note + "; " + citation;
        else if (find (m.owner, m.name + ":write") == nullptr)
            unseen.emplace_back (m.owner, m.name);
    }
    for (const auto& [owner, name] : unseen)
        addReading (owner, name, "write", "writable as the stand-in stores it (the evidence shows it read, not written)");
}

bool HostMemberTable::RowKey::operator== (const RowKey& other) const
{
    return Caseless::equal (owner, other.owner) && Caseless::equal (name, other.name);
}

// Keys that compare equal must hash alike, so this has to ignore case just as operator== does. The
// factor 31 makes the order count, so that swapping owner and name normally gives another hash.
size_t HostMemberTable::RowKeyHash::operator() (const RowKey& key) const
{
    return Caseless::hash (key.owner) * 31 + Caseless::hash (key.name);
}

size_t HostMemberTable::NameHash::operator() (const juce::String& name) const { return Caseless::hash (name); }

bool HostMemberTable::NameEqual::operator() (const juce::String& a, const juce::String& b) const
{
    return Caseless::equal (a, b);
}

// The index entry takes the vector's size before the push, which is the new row's position: with 5
// rows stored, the sixth gets 5. try_emplace leaves an existing entry alone, so a duplicate is
// stored as a row but find keeps returning the first. Positions, unlike pointers, stay right when
// the vector reallocates. The member is moved last because the lines above still read its names.
void HostMemberTable::add (HostMember member)
{
    hostNames.insert (member.owner);
    hostNames.insert (member.name);
    firstRows.try_emplace ({ member.owner, member.name }, members.size());
    members.push_back (std::move (member));
}

namespace
{
// Leaves read, write and call empty; HostObject tests these to learn what a row supports.
HostMember namedMember (const juce::String& owner, const juce::String& name, Evidence evidence, const juce::String& note)
{
    HostMember m;
    m.owner = owner;
    m.name = name;
    m.evidence = evidence;
    m.note = note;
    return m;
}
} // namespace

// The returned reference is for setting further details at once, as in addMethod (...).takes (1).
// The next row added may reallocate the vector and invalidate it.
HostMember& HostMemberTable::addMethod (const juce::String& owner, const juce::String& name, Evidence evidence,
                                 std::function<Value (HostCall&)> call, const juce::String& note)
{
    auto m = namedMember (owner, name, evidence, note);
    m.call = std::move (call);
    add (std::move (m));
    return members.back();
}

// Without a write function the property is read-only, and HostObject::setMember throws when a
// script sets it. The returned reference lasts only until the next row is added.
HostMember& HostMemberTable::addProperty (const juce::String& owner, const juce::String& name, Evidence evidence,
                                          std::function<Value (HostCall&)> read,
                                          std::function<void (HostCall&, const Value&)> write, const juce::String& note)
{
    auto m = namedMember (owner, name, evidence, note);
    m.read = std::move (read);
    m.write = std::move (write);
    add (std::move (m));
    return members.back();
}

void HostMemberTable::addReading (const juce::String& owner, const juce::String& name, const juce::String& reading,
                                  const juce::String& note)
{
    add (namedMember (owner, name + ":" + reading, Evidence::assumed, note));
}

// Looks up the reading's row and lets the interpreter decide on it, so nameAndReading must match a
// registered "Name:reading", apart from case.
void HostCall::relyOn (const juce::String& owner, const juce::String& nameAndReading) const
{
    const auto* row = interp.memberTable().find (owner, nameAndReading);
    jassert (row != nullptr); // every reading a member names is a row of the table
    if (row != nullptr)
        interp.requireVerified (*row);
}

// Does nothing outside strict mode, where such values go on to be converted. The value's text is
// cut to 40 characters to keep the message short, and the row's name is left out when no row is
// set.
void HostCall::requireWhole (const Value& value, const juce::String& what) const
{
    if (! host.config().strict || value.isNull())
        return;
    // Booleans read as 1 and 0, a fraction would be rounded, a text read by its leading number
    // ('2 bars' as 2) and a number past 32 bits clamped: the host's reading of each is unknown.
    if (! value.asHeldWhole())
        interp.requireVerifiedRule ("whole-number", (member != nullptr ? member->qualifiedName() + ": " : juce::String()) + what
                                                        + " " + value.toText().substring (0, 40) + " " + value.notHeldWholeReason());
}

// A call with one argument makes wholeArg (1, 7) return 7 with no check, since leaving an argument
// out is allowed. A null that was passed also ends as the fallback, but strict mode questions it
// first. Messages count arguments from 1, while i counts from 0.
int HostCall::wholeArg (size_t i, int fallback) const
{
    if (i >= args.size())
        return fallback;
    const auto what = "argument " + juce::String (i + 1);
    if (args[i].isNull())
    {
        if (host.config().strict)
            interp.requireVerifiedRule ("argument-kind", (member != nullptr ? member->qualifiedName() + ": " : juce::String()) + "null for "
                                                             + what + ", where the host takes a whole number");
        return fallback;
    }
    requireWhole (args[i], what);
    return args[i].toRoundedInt();
}

HostMember& HostMember::takes (int minCount, int maxCount)
{
    minArgs = minCount;
    maxArgs = maxCount;
    return *this;
}

// Both bounds are inclusive, and index counts from 0. Several ranges can be added to one row, and
// checkValues takes them in the order added.
HostMember& HostMember::range (size_t index, double low, double high, const juce::String& what)
{
    ranges.push_back ({ index, low, high, what });
    return *this;
}

// Having an answer here is what makes invoke ask the session about refusing; the session's reply,
// not this field, is what the script then gets.
HostMember& HostMember::refusesWith (Value answer)
{
    refusal = std::move (answer);
    return *this;
}

HostMember& HostMember::takesBoolean()
{
    boolean = true;
    return *this;
}

void HostMember::checkValues (HostCall& c, const std::vector<Value>& values) const
{
    for (const auto& r : ranges)
    {
        // An argument left out is no range error; invoke has already compared the count with what
        // the method takes.
        if (r.index >= values.size())
            continue;
        const auto& v = values[r.index];
        if (v.isNull())
        {
            c.interp.requireVerifiedRule ("argument-kind", qualifiedName() + ": null for the " + r.what + ", where the host takes a whole number");
            continue;
        }
        const auto n = v.asNumber();
        // For a range of 0 to 127, 64 passes both checks, 200 goes straight to the range refusal,
        // and 1.5 lies inside the range but is stopped by requireWhole. A value such as 130.5
        // meets requireWhole first, and the range check only if that returns.
        const bool inRange = n && *n >= r.low && *n <= r.high;
        // A whole number past the range is named as such, even past 32 bits.
        if (inRange || v.isBool() || ! n || *n != std::floor (*n))
            c.requireWhole (v, r.what);
        if (! inRange)
            c.interp.requireVerifiedRule ("argument-range", qualifiedName() + ": " + r.what + " " + v.toText().substring (0, 40)
                                                                   + " is outside " + Value::formatNumber (r.low) + " to "
                                                                   + Value::formatNumber (r.high));
    }
}

// The row must have a call function, which HostObject::callMember checks beforehand. The member is
// set first because the checks below use it in their messages.
Value HostMember::invoke (HostCall& c) const
{
    c.member = this;
    if (c.host.config().strict)
    {
        const auto count = static_cast<int> (c.args.size());
        // A row that never called takes has unknownCount and is not checked. With takes (2,
        // anyCount), one argument gives "takes 2 or more argument(s), got 1".
        if (minArgs != unknownCount && (count < minArgs || count > maxArgs))
            c.interp.requireVerifiedRule ("argument-count", qualifiedName() + " takes "
                                                                   + (minArgs == maxArgs ? juce::String (minArgs)
                                                                      : maxArgs == anyCount ? juce::String (minArgs) + " or more"
                                                                      : juce::String (minArgs) + " to " + juce::String (maxArgs))
                                                                   + " argument(s), got " + juce::String (count));
        checkValues (c, c.args);
    }
    // Asked after the strict checks and before the row's function, so a refused call never runs
    // it. An answer of null still counts as a refusal; only an empty optional lets the call go on.
    if (refusal)
        if (auto refused = c.host.refusalFor (*this))
            return *refused;
    return call (c);
}

void HostMember::assign (HostCall& c, const Value& value) const
{
    c.member = this;
    if (c.host.config().strict)
    {
        // Uses the "Name:write" row that citeWrites made sure exists. Rows with weaker evidence
        // need no such step, as HostObject::setMember has already passed them to requireVerified.
        if (! settable && evidence == Evidence::attested)
            c.relyOn (owner, name + ":write");
        // The written value stands as the only element, which is why a property's range uses index
        // 0.
        checkValues (c, { value });
        // A write has no missing value: null stored as 0, false or "" is the stand-in's reading.
        if (value.isNull())
            c.interp.requireVerifiedRule ("argument-kind", qualifiedName() + ": null written, where the host takes a value");
        else if (boolean && ! value.isBool())
            c.interp.requireVerifiedRule ("argument-kind", qualifiedName() + ": " + value.toText().substring (0, 40).quoted()
                                                               + " written, where the host takes True or False");
    }
    write (c, value);
}

// The pointer aims into the row vector and stays valid until another row is added; null means no
// row has that owner and name.
const HostMember* HostMemberTable::find (const juce::String& owner, const juce::String& name) const
{
    const auto row = firstRows.find ({ owner, name });
    return row == firstRows.end() ? nullptr : &members[row->second];
}

juce::StringArray HostMemberTable::assumedNames() const
{
    juce::StringArray names;
    for (auto& m : members)
        if (m.evidence == Evidence::assumed)
            names.add (m.qualifiedName());
    return names;
}

// Tells only that some row uses the word as its owner or its name, so both "Score" and
// "CreateInstrumentReturnStave" answer true.
bool HostMemberTable::isHostName (const juce::String& name) const
{
    return hostNames.contains (name);
}
} // namespace hostsim
