/*
 * Registers the constant AllowCautionary, whose reader ignores the call and gives true, so that
 * scripts can name the flag they pass to Bar.AddTimeSignature.
 */
#include "hostsim/members/TimeSignatureConstants.h"

#include "hostsim/members/HostMemberTable.h"

namespace hostsim
{
using namespace evidence;

void TimeSignatureConstants::registerIn (HostMemberTable& t)
{
    t.addProperty ({}, "AllowCautionary", U, [] (HostCall&) { return Value (true); }, {},
                   "the third argument of Bar.AddTimeSignature asking for a cautionary signature; read as true, and the "
                   "stand-in draws no cautionaries");
}
} // namespace hostsim
