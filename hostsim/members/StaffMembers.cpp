/*
 * Registers the members that add a staff beside another, tell whether a staff is small, and delete
 * one by number. The handlers only translate between script values and staff ids; StaffStructure
 * does the work on the score and decides whether a request is refused.
 */
#include "hostsim/members/StaffMembers.h"

#include "hostsim/language/ScriptError.h"
#include "hostsim/members/ScoreCalls.h"
#include "hostsim/score/StaffStructure.h"

namespace hostsim
{
using namespace calls;

namespace
{
// Both directions share this registration, and each row's handler keeps its own copy of the flag.
void addStaffMember (HostMemberTable& t, const char* name, bool below)
{
    t.addMethod ("Staff", name, U, [below] (HostCall& c)
    {
        auto& s = scoreOf (c);
        const int id = StaffStructure::addStaff (s, self (c).id(), below, boolArg (c, 0), intArg (c, 1), intArg (c, 2));
        // An id of 0 means that no staff was added, which the script sees as null.
        return id != 0 ? Value (self (c).staffRef (id)) : Value();
    }, juce::String ("(ossia[, fromBar, toBar]): a staff of the same instrument ") + (below ? "below" : "above")
           + " this one; an ossia is a Small staff shown over the bars only, by instrument changes to and from "
             "\"instrument.other.none.hidden\" at its first bar and after its last; null for the system staff, bars "
             "outside the score or a score of 128 staves").takes (1, 3).edits = true;
}

/** utils.DeleteStaff(score, staffNum, flag): the staff's number is read in the given score. */
Value deleteStaffByNumber (HostCall& c)
{
    // The cast gives null for objects of other classes, and the kind test then turns away
    // ScoreObjects that stand for something other than a score. A wrong first argument is an
    // error, while a wrong staff number only returns false.
    auto* scoreRef = c.arg (0).isObject() ? dynamic_cast<ScoreObject*> (c.arg (0).toObject().get()) : nullptr;
    if (scoreRef == nullptr || scoreRef->kind() != ScoreObject::Kind::score)
        throw ScriptError ("utils.DeleteStaff needs a score as its first argument");
    auto& s = scoreRef->score();
    // Numbers below 1 never reach the lookup. The script names a staff by number, but deleteStaff
    // wants its id.
    auto* staff = intArg (c, 1) >= 1 ? s.staffByNumber (intArg (c, 1)) : nullptr;
    return Value (staff != nullptr && StaffStructure::deleteStaff (s, staff->id) > 0);
}
} // namespace

void StaffMembers::registerIn (HostMemberTable& t)
{
    addStaffMember (t, "AddStaffAbove", false);
    addStaffMember (t, "AddStaffBelow", true);
    t.addProperty ("Staff", "Small", A, [] (HostCall& c) { return Value (self (c).staff().small); }, {},
                   "true for an ossia (a staff added with the ossia flag) or a small staff of the score file");
    t.addMethod ("utils", "DeleteStaff", A, deleteStaffByNumber,
                 "(score, staffNum, flag): deletes the staff, or the whole instrument with its ossias when the staff "
                 "is the instrument's only normal staff; the flag is not simulated; false for a staff outside the score "
                 "or when no staff would be left").takes (3).edits = true;
}
} // namespace hostsim
