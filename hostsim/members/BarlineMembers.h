#pragma once

namespace hostsim
{
class HostMemberTable;

/** Members of the score's barline groups (Score.Barlines). */
class BarlineMembers
{
public:
    static void registerIn (HostMemberTable& table);
};
} // namespace hostsim
