#pragma once

namespace hostsim
{
class HostMemberTable;

/** The language's built-in functions and constants (rows without an owner). */
class BuiltinFunctions
{
public:
    static void registerIn (HostMemberTable& table);
};
} // namespace hostsim
