#pragma once

namespace hostsim
{
class HostMemberTable;

/** Instrument types, instrument changes and creating instruments. */
class InstrumentMembers
{
public:
    static void registerIn (HostMemberTable& table);
};
} // namespace hostsim
