/*
 * Fills the member table with what plug-ins can reach in a score: its text fields and redraw flag,
 * the system staff, and that staff's bars. The handlers hold no data of their own; they reach the
 * score through the object the call was made on. Staff and bar objects are made afresh at each
 * access and share the score's weak pointer, so they expire along with it.
 */
#include "hostsim/ScoreMembers.h"

#include "hostsim/HostMemberTable.h"
#include "hostsim/ScoreObject.h"

namespace hostsim
{
namespace
{
constexpr auto A = Evidence::attested;
const juce::String owner = "Score";

// The cast is unchecked: an object whose owner is "Score", "Staff" or "Bar" must be a ScoreObject.
ScoreObject& objectOf (HostCall& c) { return static_cast<ScoreObject&> (*c.self); }
SimScore& scoreOf (HostCall& c) { return objectOf (c).score(); }

void textProperty (HostMemberTable& t, const char* name, juce::String SimScore::*field, bool writable)
{
    // Left empty, it makes the property read-only: HostObject::setMember() then throws.
    std::function<void (HostCall&, const Value&)> write;
    if (writable)
        write = [field] (HostCall& c, const Value& v) { scoreOf (c).*field = v.toText(); };
    t.addProperty (owner, name, A, [field] (HostCall& c) { return Value (scoreOf (c).*field); }, write);
}
} // namespace

void ScoreMembers::registerIn (HostMemberTable& t)
{
    textProperty (t, "OtherInformation", &SimScore::otherInformation, true);
    textProperty (t, "Title", &SimScore::title, true);
    textProperty (t, "FileName", &SimScore::fileName, false);
    t.addProperty (owner, "SystemStaff", A, [] (HostCall& c)
    { return Value (std::make_shared<ScoreObject> (objectOf (c).scoreData(), "Staff")); });
    t.addProperty ("Staff", "BarCount", A, [] (HostCall& c) { return Value (static_cast<int> (scoreOf (c).barLengths.size())); });
    t.addMethod ("Staff", "NthBar", A, [] (HostCall& c)
    {
        // The number is a double and is cut, not rounded: 2.7 gives bar 2.
        const auto n = c.arg (0).toNumber();
        if (n < 1 || n > static_cast<double> (scoreOf (c).barLengths.size()))
            return Value();
        return Value (std::make_shared<ScoreObject> (objectOf (c).scoreData(), "Bar", static_cast<int> (n)));
    }, "null outside 1 .. BarCount (assumed)");
    // Bars count from 1, the vector from 0. at() throws if the score has fewer bars by now, for
    // example after an undo, and the run then fails.
    t.addProperty ("Bar", "Length", A, [] (HostCall& c)
    { return Value (scoreOf (c).barLengths.at (static_cast<size_t> (objectOf (c).barNumber() - 1))); });
    t.addProperty ("Bar", "BarNumber", A, [] (HostCall& c) { return Value (objectOf (c).barNumber()); });
    t.addProperty (owner, "Redraw", A, [] (HostCall& c) { return Value (scoreOf (c).redraw); },
                   [] (HostCall& c, const Value& v) { scoreOf (c).redraw = v.toBool(); });
}
} // namespace hostsim
