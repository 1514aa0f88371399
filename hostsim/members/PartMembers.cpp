#include "hostsim/members/PartMembers.h"

#include "hostsim/language/ScriptError.h"
#include "hostsim/members/ScoreCalls.h"
#include "hostsim/session/HostSession.h"

namespace hostsim
{
using namespace calls;

namespace
{
/** Parts a score may hold besides the full score: beyond it creating fails. */
constexpr size_t maxDynamicParts = 1000;

ScoreObject* scoreObjectArg (HostCall& c, size_t i, ScoreObject::Kind kind)
{
    auto* o = c.arg (i).isObject() ? dynamic_cast<ScoreObject*> (c.arg (i).toObject().get()) : nullptr;
    return o != nullptr && o->kind() == kind && o->isValid() ? o : nullptr;
}

/** The id of a staff (not the system staff) of the called object's score given as argument i; 0 otherwise. */
int staffIdArg (HostCall& c, size_t i)
{
    auto* staff = scoreObjectArg (c, i, ScoreObject::Kind::staff);
    if (staff == nullptr || staff->scoreData().lock().get() != &scoreOf (c) || staff->id() == scoreOf (c).systemStaff.id)
        return 0;
    return staff->id();
}

bool partHolds (HostCall& c, int staffId)
{
    if (self (c).id() == 0)
        return staffId != 0;
    auto& ids = self (c).dynamicPart().staffIds;
    return std::find (ids.begin(), ids.end(), staffId) != ids.end();
}

Value createPartFromStaff (HostCall& c)
{
    auto& s = scoreOf (c);
    const int staffId = staffIdArg (c, 0);
    if (staffId == 0 || s.parts.size() >= maxDynamicParts)
        return Value();
    s.parts.push_back ({ s.nextPartId++, s.staffById (staffId)->fullName, { staffId }, false });
    return Value (self (c).make (ScoreObject::Kind::dynamicPart, s.parts.back().id));
}

Value addStaffToPart (HostCall& c)
{
    const int staffId = staffIdArg (c, 0);
    if (self (c).id() == 0 || staffId == 0 || partHolds (c, staffId))
        return Value (false);
    auto& s = scoreOf (c);
    auto& ids = self (c).dynamicPart().staffIds;
    ids.push_back (staffId);
    std::sort (ids.begin(), ids.end(), [&s] (int a, int b) { return s.staffNumber (a) < s.staffNumber (b); });
    return Value (true);
}

void setCurrentPart (HostCall& c, const Value& v)
{
    auto* part = v.isObject() ? dynamic_cast<ScoreObject*> (v.toObject().get()) : nullptr;
    if (part == nullptr || part->kind() != ScoreObject::Kind::dynamicPart || ! part->isValid()
        || part->scoreData().lock().get() != &scoreOf (c))
        throw ScriptError ("Score.CurrentDynamicPart takes a dynamic part of the same score");
    scoreOf (c).currentPart = part->id();
}

Value showDynamicPart (HostCall& c)
{
    auto* part = scoreObjectArg (c, 0, ScoreObject::Kind::dynamicPart);
    if (part == nullptr)
        throw ScriptError ("Sibelius.ShowDynamicPart needs a dynamic part");
    part->score().currentPart = part->id();
    // What the view shows is no score content: the command log keeps it for tests to follow.
    c.host.logLayoutCall ("ShowDynamicPart(" + (part->id() == 0 ? juce::String ("full score") : part->dynamicPart().name) + ")");
    return Value (true);
}

void registerPartList (HostMemberTable& t)
{
    t.addProperty ("Score", "DynamicParts", A, [] (HostCall& c) { return Value (self (c).make (ScoreObject::Kind::dynamicParts)); },
                   {}, "the full score first, then the parts in the order they were made (for each, [i], NumChildren)");
    t.addProperty ("DynamicPartList", "NumChildren", U,
                   [] (HostCall& c) { return Value (static_cast<int> (scoreOf (c).parts.size()) + 1); }, {}, "the parts and the full score");
    t.addProperty ("Score", "CurrentDynamicPart", U,
                   [] (HostCall& c) { return Value (self (c).make (ScoreObject::Kind::dynamicPart, scoreOf (c).currentPart)); },
                   setCurrentPart,
                   "the part in view; switching it changes which staves for each Staff visits and makes new objects show "
                   "in the parts only");
    t.addProperty ("Score", "IsDynamicPart", U, [] (HostCall& c) { return Value (scoreOf (c).currentPart != 0); }, {},
                   "true while a part other than the full score is in view");
    t.addMethod ("Score", "CreatePartFromStaff", U, createPartFromStaff,
                 "(staff): a new part holding the staff, named after its instrument; null for the system staff, a staff "
                 "of another score or a score of 1000 parts").takes (1).edits = true;
    t.addMethod ("Sibelius", "ShowDynamicPart", U, showDynamicPart,
                 "(part): shows the part's tab and makes it the score's current part; true; logged in the command log as "
                 "ShowDynamicPart(<part name or full score>); anything but a part stops the plug-in with an error").takes (1);
}

void registerPart (HostMemberTable& t)
{
    t.addProperty ("DynamicPart", "IsFullScore", U, [] (HostCall& c) { return Value (self (c).id() == 0); }, {}, "true for the first entry, the full score");
    t.addProperty ("DynamicPart", "IsScoreSubset", U,
                   [] (HostCall& c) { return Value (self (c).id() != 0 && self (c).dynamicPart().scoreSubset); }, {},
                   "a part made as a subset of the full score (the score file's \"scoreSubset\"); false for the full score");
    t.addMethod ("DynamicPart", "IncludesStaff", U, [] (HostCall& c) { return Value (partHolds (c, staffIdArg (c, 0))); },
                 "(staff): whether the part holds the staff (the full score holds every staff); also for each Staff s in part "
                 "(no attested name)").takes (1);
    t.addMethod ("DynamicPart", "AddStaffToPart", U, addStaffToPart,
                 "(staff): true when added; false for the full score, a staff it already holds or one of another score")
        .takes (1)
        .edits = true;
    for (auto* name : { "ShowInScore", "ShowInParts" })
    {
        const bool score = juce::String (name) == "ShowInScore";
        t.addProperty ("BarObject", name, U,
                       [score] (HostCall& c) { return Value (score ? self (c).object().showInScore : self (c).object().showInParts); },
                       [score] (HostCall& c, const Value& v) { (score ? self (c).object().showInScore : self (c).object().showInParts) = v.toBool(); },
                       "objects made while a part is in view show in the parts only").takesBoolean();
    }
}
} // namespace

void PartMembers::registerIn (HostMemberTable& t)
{
    registerPartList (t);
    registerPart (t);
}
} // namespace hostsim
