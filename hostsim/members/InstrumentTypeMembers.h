#pragma once

namespace hostsim
{
class HostMemberTable;

/** A staff's initial instrument type and its category. */
class InstrumentTypeMembers
{
public:
    static void registerIn (HostMemberTable& table);
};
} // namespace hostsim
