#pragma once

namespace hostsim
{
class HostMemberTable;

/** Symbols: Bar.AddSymbol and the index of a symbol object ("SymbolItem"). */
class SymbolMembers
{
public:
    static void registerIn (HostMemberTable& table);
};
} // namespace hostsim
