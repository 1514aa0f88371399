/*
 * Registers the step from a staff to its initial instrument type, and the type's category and
 * style id. The type object is made from the staff's id, and both values are read from that
 * staff's data at each access.
 */
#include "hostsim/members/InstrumentTypeMembers.h"

#include "hostsim/members/ScoreCalls.h"

namespace hostsim
{
using namespace calls;

void InstrumentTypeMembers::registerIn (HostMemberTable& t)
{
    t.addProperty ("Staff", "InitialInstrumentType", A, [] (HostCall& c)
    {
        return Value (self (c).make (ScoreObject::Kind::instrumentType, self (c).id()));
    }, {}, "the instrument type the staff starts with; it follows the staff's instrument data");
    t.addProperty ("InstrumentType", "Category", U, [] (HostCall& c) { return Value (self (c).staff().category); }, {},
                   "the score file's \"category\" of the staff (0 when absent); 1 is percussion");
    t.addProperty ("InstrumentType", "StyleId", A, [] (HostCall& c) { return Value (self (c).staff().instrumentStyleId); });
}
} // namespace hostsim
