#pragma once

namespace hostsim
{
class HostMemberTable;

/** Members of the transport, the tempo map, solo and mute, and hit points. */
class PlaybackMembers
{
public:
    static void registerIn (HostMemberTable& table);
};
} // namespace hostsim
