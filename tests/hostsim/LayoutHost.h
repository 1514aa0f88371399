#pragma once

#include "hostsim/session/HostSession.h"

namespace ov::test
{
/** A strict host with the layout fixtures (tests/hostsim/layout): the plug-in Layout.plg and a
    30-bar, three-staff score laid out at four bars a system and three systems a page, with notes
    on staff 1 in bars 1-4, 10, 20 and 30. Trusts only the assumed members the fixtures use. */
struct LayoutHost
{
    static hostsim::HostConfig config()
    {
        auto c = hostsim::HostConfig::forProjectTests();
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

    static juce::File fixture (const juce::String& name)
    {
        return juce::File (OV_SOURCE_DIR).getChildFile ("tests/hostsim/layout").getChildFile (name);
    }

    LayoutHost() : host (config())
    {
        loadError = host.loadPluginFile (fixture ("Layout.plg"));
        scoreError = host.openScoreFile (fixture ("layout.json"));
    }

    /** Runs a method body in a plug-in of its own against the same score. */
    hostsim::RunResult runSnippet (const juce::String& body)
    {
        host.unloadPlugin ("Snippet");
        auto error = host.loadPluginText ("Snippet", "{\n\tRun \"() {\n" + body + "\n}\"\n}\n");
        if (error.isNotEmpty())
            return { hostsim::RunResult::Outcome::failed, {}, "load: " + error };
        return host.callMethod ("Snippet", "Run", {});
    }

    hostsim::HostSession host;
    juce::String loadError, scoreError;
};
} // namespace ov::test
