#pragma once

namespace hostsim
{
class HostMemberTable;

/** Chord symbols (GuitarFrame) and lyrics (LyricItem): reading them and adding them to bars. */
class ChordAndLyricMembers
{
public:
    static void registerIn (HostMemberTable& table);
};
} // namespace hostsim
