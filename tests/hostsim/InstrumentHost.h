#pragma once

#include "AssumedMemberLists.h"
#include "FixtureHost.h"

namespace ov::test
{
/** A strict host with the instrument fixtures (tests/hostsim/instruments): the plug-in
    Instruments.plg and an eight-bar score of a flute, a B flat clarinet, a two-staff piano, a
    violin and a cello (barlines joined in pairs; parts: Flute, Piano, and a Strings subset).
    Trusts only the assumed members the fixtures use. */
struct InstrumentHost : FixtureHost
{
    static hostsim::HostConfig config()
    {
        auto c = ov::test::AssumedMemberLists::strictConfigForEveryKitPlugin();
        c.maxSteps = 2000000;
        c.trustedMembers.addArray ({ "Sibelius.Execute", "Score.InsertBars", "Selection.TopStaff", "Selection.BottomStaff",
                                     "InstrumentType.Category", "Bar.AddInstrumentChange", "Score.CreateInstrumentAtTopReturnStave",
                                     "Score.CreateInstrumentReturnStave", "Staff.AddStaffAbove", "Staff.AddStaffBelow",
                                     "utils.DeleteStaff", "DynamicPartList.NumChildren", "Score.CreatePartFromStaff",
                                     "Sibelius.ShowDynamicPart", "DynamicPart.IsFullScore", "DynamicPart.IsScoreSubset",
                                     "DynamicPart.IncludesStaff", "DynamicPart.AddStaffToPart", "BarObject.ShowInScore",
                                     "BarObject.ShowInParts", "DynamicPart.ForEach:untyped", "Score.ForEach:untyped" });
        return c;
    }

    InstrumentHost() : FixtureHost (config(), "instruments", "Instruments.plg", "instruments.json") {}

    hostsim::RunResult call (const char* method) { return host.callMethod ("Instruments", method, {}); }

    juce::String dump() const { return juce::JSON::toString (host.dumpScore()); }
    /** The dump without the selection, which undo and redo leave as it is. */
    juce::String contentDump() const
    {
        auto score = host.dumpScore();
        if (auto* o = score.getDynamicObject())
            o->removeProperty ("selection");
        return juce::JSON::toString (score);
    }
};
} // namespace ov::test
