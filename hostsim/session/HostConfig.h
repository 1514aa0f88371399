#pragma once

#include <juce_core/juce_core.h>

namespace hostsim
{
/** Settings of one simulated host. */
struct HostConfig
{
    /** year*10000 + minor*100 + revision*10, as the host encodes releases from 2020 on. */
    int programVersion = 20250300;
    /** The host's operating-system text; the host being simulated runs on Windows. */
    juce::String osVersionText = "Windows 10 Pro";
    /** Refuse reliance on unverified rules and assumed members. */
    bool strict = false;
    /** Assumed members the project has decided to rely on (qualified names, e.g. "utils.Pos"). */
    juce::StringArray trustedMembers;
    /** Really start programs on LaunchApplication (they are always logged). */
    bool launchForReal = true;
    /** Print a line to stdout as a program is launched, a call arrives and its reply is ready, so a
        measurement can date each step of an open. */
    bool logTimings = false;
    /** Answer given by YesNoMessageBox when no scripted answer is queued. */
    bool defaultYesNoAnswer = true;
    /** The playback clock also runs with the wall clock (the program; tests advance it). */
    bool realTimePlayback = false;
    long long maxSteps = 20'000'000;
    int maxDepth = 300;
    /** Wall time one call may run before it stops with an error: steps alone do not bound it,
        since a step may scan a long text. Far above the largest score's fetch in a Debug build. */
    int maxCallMs = 60'000;

    /** Strict, trusting exactly the assumed members the project's own plug-ins rely on, listed
        below by the tool that needs them (the companion's and the main product's first). */
    static HostConfig forProjectTests()
    {
        HostConfig c;
        c.strict = true;
        c.trustedMembers = { "Sibelius.GetUserSibeliusFolder", "utils.Pos", "utils.PosReverse", "Selection.FirstBarNumber",
                             "Selection.LastBarNumber", "Selection.TopStaff", "Selection.BottomStaff",
                             "Selection.FirstPosInFirstBar", "Sibelius.Execute", "Sibelius.Play", "Sibelius.Stop",
                             "Sibelius.GoToStart", "Sibelius.Playing", "Score.SetPlaybackPos", "Score.PlaybackBarNumber",
                             "Score.PlaybackPosition", "Score.GetLocationTime", "Score.HitPoints",
                             "HitPointList.CreateHitPoint", "HitPointList.Clear", "HitPoint.Time", "HitPoint.Label",
                             "HitPoint.BarNumber", "HitPoint.Position", "Staff.Solo", "Staff.MuteMode",
                             "Staff.SoundInfoAtPosition", "SoundInfo.SoundSetName", "BarObject.MagneticLayout",
                             "SuppressDodge", "BarObject.PlayedOnNthPass", "BarObject.SetPlayedOnNthPass",
                             "Selection.IncludeStaff", "Text.Text", "Bar.AddGraphic",
                             // The cello tool knows its own diagrams by the file they came from.
                             "Graphic.FileName",
                             // The walking bass reads the chord symbols' roots, basses and tones.
                             "GuitarFrame.ChromaticRoot", "GuitarFrame.DiatonicRoot", "GuitarFrame.ChromaticBass",
                             "GuitarFrame.DiatonicBass", "GuitarFrame.GetChromaticPitchesOfChordInClosePosition",
                             // The key modulator's; the harp's diagram writer reads key signatures too.
                             "Bar.AddKeySignatureFromText", "KeySignature.AsText", "Sibelius.CalculateDegree",
                             "Sibelius.CalculateInterval", "InstrumentType.Category",
                             // The harp tool's glissando and diagram writers.
                             "NoteRest.StemWeight", "Staff.ResetSpaceAroundStaff", "Note.SetPlayedOnNthPass",
                             "DefaultDodge", "AlwaysDodge",
                             // The assistant's bar, barline, selection and read routines, and the parts it
                             // leaves for the full score.
                             "Selection.SelectSystemPassage", "Selection.Copy", "Selection.PasteToPosition",
                             "Score.InsertBars", "Bar.Delete", "Default", "EndOfSystemOrPage", "EndOfPage",
                             "Bar.AddSpecialBarline", "SpecialBarlineStartRepeat", "SpecialBarlineEndRepeat",
                             "SpecialBarlineDashed", "SpecialBarlineDouble", "SpecialBarlineFinal",
                             "SpecialBarlineInvisible", "SpecialBarlineBetweenStaves", "SpecialBarlineNormal",
                             "SpecialBarlineTick", "SpecialBarlineShort", "SpecialBarlineDotted",
                             "SpecialBarlineTriple", "SpecialBarlineThick", "Barlines.AddBarline",
                             "DynamicPart.IsFullScore", "DynamicPart.IsScoreSubset", "DynamicPart.IncludesStaff",
                             "Score.TempoAt",
                             // The stem exporter's score folder and audio export.
                             "Sibelius.GetFolder", "Score.SaveAsAudio", "Score.SaveAsCompressedAudio",
                             // The flute tool's Nakai signature, new staff and diagrams in parts.
                             "Bar.AddKeySignature", "Score.CreateInstrumentReturnStave", "BarObject.ShowInParts",
                             // The parts tool opens, saves and exports scores and rebuilds a part's bars.
                             "Sibelius.Open", "Score.SaveAs", "Score.ShowMultiRests",
                             "AllowCautionary", "NoMultirest",
                             // The maqam signature tool's symbols, parts, barlines and playback texts.
                             "Bar.AddSymbol", "BarObject.ShowInScore",
                             "utils.CastToInt",
                             // The assistant's note routines.
                             "Selection.Transpose", "IntervalMajor", "IntervalMinor", "IntervalAugmented",
                             "IntervalDiminished", "IntervalPerfect", "Bar.ClearNotesAndModifiers", "Note.SlideStyleId",
                             // The assistant's written notes, rewritten from the staff's start.
                             "Staff.AddNote",
                             // The assistant's chord symbols.
                             "Bar.AddGuitarFrame", "GuitarFrame.VisibleComponents", "TextOnly", "FrameOnly",
                             "FrameAndText", "InstrumentDependent",
                             // The assistant's instrument, staff and ossia routines.
                             "Bar.AddInstrumentChange", "Score.CreateInstrumentAtTopReturnStave", "Staff.AddStaffAbove",
                             "Staff.AddStaffBelow", "utils.DeleteStaff", "Score.CreatePartFromStaff",
                             "DynamicPart.AddStaffToPart",
                             // The assistant's view, part, playback and bar-number routines.
                             "Sibelius.GoToEnd", "Sibelius.ShowDynamicPart", "Bar.AddBarNumber",
                             // The assistant's rehearsal marks.
                             "Bar.AddRehearsalMark", "RehearsalMark.Text" };
        return c;
    }
};
} // namespace hostsim
