#include "hostsim/ScoreMembers.h"

#include "hostsim/HostMemberTable.h"
#include "hostsim/ScoreObject.h"

namespace hostsim
{
namespace
{
constexpr auto A = Evidence::attested;
const juce::String owner = "Score";

SimScore& scoreOf (HostCall& c) { return static_cast<ScoreObject&> (*c.self).score(); }

void textProperty (HostMemberTable& t, const char* name, juce::String SimScore::*field, bool writable)
{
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
    t.addProperty (owner, "Redraw", A, [] (HostCall& c) { return Value (scoreOf (c).redraw); },
                   [] (HostCall& c, const Value& v) { scoreOf (c).redraw = v.toBool(); });
}
} // namespace hostsim
