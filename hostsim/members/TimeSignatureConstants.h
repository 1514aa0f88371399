#pragma once

namespace hostsim
{
class HostMemberTable;

/** The flag constants that Bar.AddTimeSignature takes. */
class TimeSignatureConstants
{
public:
    static void registerIn (HostMemberTable& table);
};
} // namespace hostsim
