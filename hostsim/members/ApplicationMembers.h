#pragma once

namespace hostsim
{
class HostMemberTable;

/** Members of the application object "Sibelius": version, folders, text files, message boxes,
    launching programs, the active score. */
class ApplicationMembers
{
public:
    static void registerIn (HostMemberTable& table);
};
} // namespace hostsim
