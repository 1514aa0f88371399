#pragma once

namespace hostsim
{
class HostMemberTable;

/** Dynamic parts: the list, the part in view, creating parts and what they hold. */
class PartMembers
{
public:
    static void registerIn (HostMemberTable& table);
};
} // namespace hostsim
