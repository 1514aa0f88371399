#pragma once

namespace hostsim
{
class HostMemberTable;

/** The routines of the host's shipped "utils" plug-in that the project's plug-ins call. */
class UtilsMembers
{
public:
    static void registerIn (HostMemberTable& table);
};
} // namespace hostsim
