#pragma once

namespace hostsim
{
class HostMemberTable;

/** Members of the objects a bar holds. */
class BarObjectMembers
{
public:
    static void registerIn (HostMemberTable& table);
};
} // namespace hostsim
