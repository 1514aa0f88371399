#pragma once

namespace hostsim
{
class HostMemberTable;

/** Members of a score object, its system staff and its bars. */
class ScoreMembers
{
public:
    static void registerIn (HostMemberTable& table);
};
} // namespace hostsim
