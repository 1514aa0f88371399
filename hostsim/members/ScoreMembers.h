#pragma once

namespace hostsim
{
class HostMemberTable;

/** Members of a score object, its staves and their bars. */
class ScoreMembers
{
public:
    static void registerIn (HostMemberTable& table);
};
} // namespace hostsim
