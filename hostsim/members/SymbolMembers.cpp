/*
 * Lets a plug-in put a symbol into a bar and read its index back. AddSymbol fills a SimBarObject
 * and hands it to addToBar, and Index reads the same symbolIndex field.
 */
#include "hostsim/members/SymbolMembers.h"

#include "hostsim/members/ScoreCalls.h"
#include "hostsim/score/ScoreFile.h"

namespace hostsim
{
using namespace calls;

void SymbolMembers::registerIn (HostMemberTable& t)
{
    t.addMethod ("Bar", "AddSymbol", U, [] (HostCall& c) -> Value
    {
        // The fallback of -1 fails the range test below, so it gives null and adds nothing.
        const int index = intArg (c, 1, -1);
        if (index < 0 || index > ScoreFile::maxSymbolIndex)
            return {};
        SimBarObject o;
        o.type = "SymbolItem";
        o.position = intArg (c, 0);
        o.symbolIndex = index;
        return addToBar (c, std::move (o));
    }, "(pos, index): a SymbolItem of the host's symbol index (258 to 262 are the accidentals flat, quarter flat, "
       "natural, quarter sharp, sharp); position -1 is kept as given; null for an index outside 0 to 4095 or when "
       "refused").takes (2).refusesWith ({}).edits = true;
    t.addProperty ("SymbolItem", "Index", U, [] (HostCall& c) { return Value (self (c).object().symbolIndex); }, {}, "the host's symbol index, 0 to 4095");
}
} // namespace hostsim
