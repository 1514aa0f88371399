#pragma once

namespace hostsim
{
class HostMemberTable;

/** Adding and deleting staves: extra staves, ossias, small staves and utils.DeleteStaff. */
class StaffMembers
{
public:
    static void registerIn (HostMemberTable& table);
};
} // namespace hostsim
