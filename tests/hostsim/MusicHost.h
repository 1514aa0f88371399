#pragma once

#include "AssumedMemberLists.h"
#include "hostsim/session/HostSession.h"

namespace ov::test
{
/** A strict host with the fixtures of tests/hostsim/music: the plug-in Music.plg (transposition,
    intervals, chord symbols, lyrics) and the score music.json. Trusts the assumed members the
    fixture uses, so strict mode still names any other assumption. */
struct MusicHost
{
    static hostsim::HostConfig config()
    {
        auto c = ov::test::AssumedMemberLists::strictConfigForEveryKitPlugin();
        c.trustedMembers.addArray ({ "Sibelius.CalculateDegree", "Sibelius.CalculateInterval", "Selection.Transpose",
                                     "IntervalMinor", "IntervalDiminished", "IntervalMajor", "IntervalPerfect",
                                     "IntervalAugmented", "GuitarFrame.ChromaticRoot", "GuitarFrame.DiatonicRoot",
                                     "GuitarFrame.ChromaticBass", "GuitarFrame.DiatonicBass",
                                     "GuitarFrame.GetChromaticPitchesOfChordInClosePosition",
                                     "GuitarFrame.VisibleComponents", "Bar.ForEach:GuitarFrame", "InstrumentDependent", "TextOnly", "FrameOnly",
                                     "FrameAndText", "Bar.AddGuitarFrame", "utils.CastToInt", "NoteRest.Transpose",
                                     "LyricItem.NumNotes", "Note.Transpose:intervalCode" });
        return c;
    }

    static juce::File fixture (const juce::String& name)
    {
        return juce::File (OV_SOURCE_DIR).getChildFile ("tests/hostsim/music").getChildFile (name);
    }

    MusicHost() : host (config())
    {
        loadError = host.loadPluginFile (fixture ("Music.plg"));
        scoreError = host.openScoreFile (fixture ("music.json"));
    }

    hostsim::RunResult call (const juce::String& method, const juce::Array<juce::var>& args = {})
    {
        return host.callMethod ("Music", method, juce::var (args));
    }

    hostsim::HostSession host;
    juce::String loadError, scoreError;
};
} // namespace ov::test
