#pragma once

namespace hostsim
{
class HostMemberTable;

/** Members of a score object. */
class ScoreMembers
{
public:
    static void registerIn (HostMemberTable& table);
};
} // namespace hostsim
