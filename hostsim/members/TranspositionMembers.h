#pragma once

namespace hostsim
{
class HostMemberTable;

/** Transposition of note-rests and selections, interval arithmetic between note or key names and
    the interval-type constants. */
class TranspositionMembers
{
public:
    static void registerIn (HostMemberTable& table);
};
} // namespace hostsim
