#pragma once

namespace hostsim
{
class HostMemberTable;

/** Members for the bar structure and the page layout: adding, inserting and deleting bars, breaks,
    gaps, multirests, where a bar lies, special barlines and the engraving rules. */
class BarStructureMembers
{
public:
    static void registerIn (HostMemberTable& table);
};
} // namespace hostsim
