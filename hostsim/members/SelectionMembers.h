#pragma once

namespace hostsim
{
class HostMemberTable;

/** Members of the selection object. */
class SelectionMembers
{
public:
    static void registerIn (HostMemberTable& table);
};
} // namespace hostsim
