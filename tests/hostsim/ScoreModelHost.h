#pragma once

#include "AssumedMemberLists.h"
#include "hostsim/session/HostSession.h"

namespace ov::test
{
/** A strict host with the score-model fixtures: the plug-in Chunks.plg and the score small.json
    (tests/hostsim/scoremodel). Trusts the assumed members the fixtures rely on, so strict mode
    still names any other assumption. */
struct ScoreModelHost
{
    static hostsim::HostConfig config()
    {
        auto c = ov::test::AssumedMemberLists::strictConfigForEveryKitPlugin();
        c.trustedMembers.addArray ({ "KeySignature.AsText", "Bar.AddKeySignature", "Staff.AddNote", "Sibelius.Execute",
                                     "NoteRest.GetArticulation", "Staff.CurrentKeySignature:anyStaff" });
        c.trustedMembers.addArray (playbackMembers());
        return c;
    }

    /** The transport, timing, solo/mute and hit-point members (all chosen by the project). */
    static juce::StringArray playbackMembers()
    {
        return { "Sibelius.Play", "Sibelius.Stop", "Sibelius.Playing", "Score.SetPlaybackPos", "Score.PlaybackBarNumber",
                 "Score.PlaybackPosition", "Score.GetLocationTime", "Score.TempoAt", "Staff.Solo", "Staff.MuteMode",
                 "Staff.SoundInfoAtPosition", "SoundInfo.SoundSetName", "Score.HitPoints", "HitPointList.NumChildren",
                 "HitPointList.CreateHitPoint", "HitPoint.Time", "HitPoint.Label", "HitPoint.BarNumber",
                 "HitPoint.Position", "HitPoint.Delete" };
    }

    static juce::File fixture (const juce::String& name)
    {
        return juce::File (OV_SOURCE_DIR).getChildFile ("tests/hostsim/scoremodel").getChildFile (name);
    }

    ScoreModelHost() : host (config())
    {
        loadError = host.loadPluginFile (fixture ("Chunks.plg"));
        scoreError = host.openScoreFile (fixture ("small.json"));
    }

    hostsim::HostSession host;
    juce::String loadError, scoreError;
};
} // namespace ov::test
