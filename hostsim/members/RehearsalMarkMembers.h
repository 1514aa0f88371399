#pragma once

namespace hostsim
{
class HostMemberTable;

/** Rehearsal marks: Bar.AddRehearsalMark and the mark's text. */
class RehearsalMarkMembers
{
public:
    static void registerIn (HostMemberTable& table);
};
} // namespace hostsim
