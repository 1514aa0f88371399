#include "hostsim/members/HostMemberTable.h"

#include "hostsim/language/Caseless.h"
#include "hostsim/members/ApplicationMembers.h"
#include "hostsim/members/AudioExportMembers.h"
#include "hostsim/members/BarObjectMembers.h"
#include "hostsim/members/BarStructureMembers.h"
#include "hostsim/members/BarlineMembers.h"
#include "hostsim/members/BuiltinFunctions.h"
#include "hostsim/members/ChordAndLyricMembers.h"
#include "hostsim/members/InstrumentMembers.h"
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

namespace hostsim
{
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
        return t;
    }();
    return table;
}

bool HostMemberTable::RowKey::operator== (const RowKey& other) const
{
    return Caseless::equal (owner, other.owner) && Caseless::equal (name, other.name);
}

size_t HostMemberTable::RowKeyHash::operator() (const RowKey& key) const
{
    return Caseless::hash (key.owner) * 31 + Caseless::hash (key.name);
}

void HostMemberTable::add (HostMember member)
{
    firstRows.try_emplace ({ member.owner, member.name }, members.size());
    members.push_back (std::move (member));
}

namespace
{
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

HostMember& HostMemberTable::addMethod (const juce::String& owner, const juce::String& name, Evidence evidence,
                                 std::function<Value (HostCall&)> call, const juce::String& note)
{
    auto m = namedMember (owner, name, evidence, note);
    m.call = std::move (call);
    add (std::move (m));
    return members.back();
}

void HostMemberTable::addProperty (const juce::String& owner, const juce::String& name, Evidence evidence,
                                   std::function<Value (HostCall&)> read,
                                   std::function<void (HostCall&, const Value&)> write, const juce::String& note)
{
    auto m = namedMember (owner, name, evidence, note);
    m.read = std::move (read);
    m.write = std::move (write);
    add (std::move (m));
}

const HostMember* HostMemberTable::find (const juce::String& owner, const juce::String& name) const
{
    const auto row = firstRows.find ({ owner, name });
    return row == firstRows.end() ? nullptr : &members[row->second];
}

bool HostMemberTable::isHostName (const juce::String& name) const
{
    for (auto& m : members)
        if (m.name.equalsIgnoreCase (name) || m.owner.equalsIgnoreCase (name))
            return true;
    return false;
}
} // namespace hostsim
