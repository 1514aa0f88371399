#pragma once

#include "AssumedMemberLists.h"
#include "FixtureHost.h"

namespace ov::test
{
/** A strict host with the layout fixtures (tests/hostsim/layout): the plug-in Layout.plg and a
    30-bar, three-staff score laid out at four bars a system and three systems a page, with notes
    on staff 1 in bars 1-4, 10, 20 and 30. Trusts only the assumed members the fixtures use. */
struct LayoutHost : FixtureHost
{
    static hostsim::HostConfig config()
    {
        auto c = ov::test::AssumedMemberLists::strictConfigForEveryKitPlugin();
        c.maxSteps = 2000000;
        c.trustedMembers.addArray ({ "Sibelius.Execute", "Selection.SelectSystemPassage", "Score.InsertBars", "Bar.Delete", "Score.ShowMultiRests",
                                     "Staff.ResetSpaceAroundStaff", "Bar.AddSpecialBarline", "Barlines.NumChildren",
                                     "Barlines.AddBarline", "Selection.Copy", "Selection.PasteToPosition", "Default", "MiddleOfSystem", "EndOfSystem", "EndOfSystemOrPage",
                                     "MiddleOfPage", "EndOfPage", "NoMultirest" });
        for (auto* kind : { "StartRepeat", "EndRepeat", "Dashed", "Double", "Final", "Invisible", "Normal", "Dotted", "Short",
                            "Tick", "BetweenStaves", "Triple", "Thick" })
            c.trustedMembers.add (juce::String ("SpecialBarline") + kind);
        return c;
    }

    static juce::File fixture (const juce::String& name) { return fixtureFile ("layout", name); }

    LayoutHost() : FixtureHost (config(), "layout", "Layout.plg", "layout.json") {}
};
} // namespace ov::test
