#include "hostsim/members/AttestedSources.h"

#include "hostsim/language/Caseless.h"

#include <map>

namespace hostsim
{
namespace
{
// Public plug-ins written for the host (read-only copies were consulted; none is part of this
// project): a form one uses is evidence that the host accepts it.
constexpr auto expandCompress = "public plug-in Expand-Compress-intervals (GitHub Nanotk303/Sibelius-Plugins), written on a new note";
constexpr auto bracketHelper = "public plug-in cmoBracketInputHelper (GitHub maxweberstiftung/cmo_sibmei, lib/cmoBracketInputHelper.plg), "
                                   "a symbol's offsets";
constexpr auto handbells = "public plug-in HandbellsUsedChart (GitHub ThePrismSystem/handbells-used-chart-sibelius-plugin, "
                               "build/HandbellsUsedChart.plg), a text it adds";
constexpr auto handbellsBars = "public plug-in HandbellsUsedChart (GitHub ThePrismSystem/handbells-used-chart-sibelius-plugin, "
                                "build/HandbellsUsedChart.plg): inserts its chart bars and an invisible special barline, then deletes "
                                "the bars and staves again";
constexpr auto publicNote = "public plug-in Expand-Compress-intervals (GitHub Nanotk303/Sibelius-Plugins), read and written on a note";
} // namespace

juce::String AttestedSources::citationFor (const juce::String& qualifiedName)
{
    // Section of the evidence note, then what it shows when the section lists many things.
    static const std::map<juce::String, juce::String, Caseless> sources {
        { "AddToPluginsMenu", "2.6 built-ins" },
        { "Length", "2.6 built-ins" },
        { "Substring", "2.6 built-ins" },
        { "CharAt", "2.2 character, 2.6 built-ins" },
        { "Chr", "2.6 built-ins" },
        { "Asc", "2.6 built-ins" },
        { "SplitString", "2.2 TreeNode arrays, 2.6 built-ins" },
        { "JoinStrings", "2.2 old-style arrays, 2.6 built-ins" },
        { "Round", "2.6 built-ins" },
        { "RoundUp", "2.6 built-ins" },
        { "RoundDown", "2.6 built-ins" },
        { "IsObject", "2.6 built-ins" },
        { "IsValid", "2.6 built-ins (with a score)" },
        { "CreateSparseArray", "2.2 SparseArray" },
        { "CreateArray", "2.2 old-style arrays" },
        { "CreateHash", "2.2 Hash" },
        { "CreateDictionary", "2.2 Dictionary" },
        { "Trace", "2.6 built-ins" },
        { "StopPlugin", "2.3 ending a run" },
        { "ExitPlugin", "2.3 ending a run" },
        { "SetInterpreterOption", "2.6 built-ins" },
        { "LowerCase", "2.6 built-ins (one source)" },
        { "UpperCase", "2.6 built-ins (one source)" },
        { "TreatSingleCharacterAsString", "2.2 character, 2.6 interpreter options" },
        { "SupportHalfSemitonePitchValues", "2.6 interpreter options" },
        { "utils.IsNumeric", "2.6 the utils plug-in" },
        { "utils.AbsoluteValue", "2.6 the utils plug-in" },

        { "Sibelius.ProgramVersion", "3.1 application" },
        { "Sibelius.OSVersionString", "3.1 application" },
        { "Sibelius.PathSeparator", "3.1 application" },
        { "Sibelius.ApplicationLanguage", "3.1 application" },
        { "Sibelius.CurrentDate", "3.1 application" },
        { "Date.Year", "3.7 Date" },
        { "Date.Month", "3.7 Date" },
        { "Date.DayOfMonth", "3.7 Date" },
        { "Date.Hours", "3.7 Date" },
        { "Date.Minutes", "3.7 Date" },
        { "Date.Seconds", "3.7 Date" },
        { "Sibelius.ActiveScore", "3.1 application" },
        { "Sibelius.GetUserApplicationDataFolder", "3.1 application" },
        { "Sibelius.GetDocumentsFolder", "3.1 application" },
        { "Sibelius.MessageBox", "3.1 application" },
        { "Sibelius.YesNoMessageBox", "3.1 application" },
        { "Sibelius.CreateTextFile", "3.1 application, files" },
        { "Sibelius.AppendTextFile", "3.1 application, files" },
        { "Sibelius.AppendLineToFile", "3.1 application, files" },
        { "Sibelius.ReadTextFile", "3.1 application, files" },
        { "Sibelius.FileExists", "3.1 application, files" },
        { "Sibelius.FolderExists", "3.1 application, files" },
        { "Sibelius.CreateFolder", "3.1 application, files" },
        { "Sibelius.LaunchApplication", "3.1 application" },
        { "Sibelius.SelectFolder", "3.1 application, files" },
        { "Sibelius.Plugins", "3.1 application, 2.3 loops (for each plugin in Sibelius.Plugins)" },
        { "PluginList.Contains", "3.1 application (Plugins)" },
        { "Sibelius.ScoreCount", "3.1 application, open scores" },
        { "Sibelius.NthScore", "3.1 application, open scores (0-based)" },

        { "Score.OtherInformation", "3.2 Score" },
        { "Score.Title", "3.2 Score" },
        { "Score.Subtitle", "3.2 Score" },
        { "Score.Composer", "3.2 Score" },
        { "Score.Copyright", "3.2 Score" },
        { "Score.Artist", "3.2 Score" },
        { "Score.Publisher", "3.2 Score" },
        { "Score.OpusNumber", "3.2 Score" },
        { "Score.YearOfComposition", "3.2 Score" },
        { "Score.ComposerDates", "3.2 Score" },
        { "Score.Arranger", "3.2 Score" },
        { "Score.Dedication", "3.2 Score" },
        { "Score.Lyricist", "3.2 Score" },
        { "Score.FileName", "3.2 Score" },
        { "Score.Redraw", "3.2 Score" },
        { "Score.SystemStaff", "3.2 Score" },
        { "Score.StaffCount", "3.2 Score" },
        { "Score.NthStaff", "3.2 Score (1-based)" },
        { "Score.Selection", "3.2 Score" },
        { "Score.AddBars", "3.2 Score" },
        { "Score.EngravingRules", "3.2 Score" },
        { "Score.DynamicParts", "3.2 Score" },
        { "Score.CreateInstrumentAtBottomReturnStave", "3.2 Score" },

        { "Staff.StaffNum", "3.3 Staff" },
        { "Staff.BarCount", "3.3 Staff" },
        { "Staff.NthBar", "3.3 Staff (1-based)" },
        { "Staff.FullInstrumentName", "3.3 Staff" },
        { "Staff.ShortInstrumentName", "3.3 Staff" },
        { "Staff.NumStavesInSameInstrument", "3.3 Staff" },
        { "Staff.InitialClefStyleId", "3.3 Staff" },
        { "Staff.InitialStyleId", "3.3 Staff" },
        { "Staff.InitialInstrumentType", "3.3 Staff" },
        { "Staff.CurrentKeySignature", "3.3 Staff" },
        { "Staff.CurrentTimeSignature", "3.3 Staff" },
        { "Staff.Small", "3.3 Staff" },

        { "Bar.BarNumber", "3.4 Bar" },
        { "Bar.ExternalBarNumberString", "3.4 Bar" },
        { "Bar.Length", "3.4 Bar" },
        { "Bar.ParentStaff", "3.4 Bar" },
        { "Bar.BarObjectCount", "3.4 Bar" },
        { "Bar.NthBarObject", "3.4 Bar" },
        { "Bar.AddNote", "3.4 Bar (six arguments seen, the seventh from a research note)" },
        { "Bar.AddText", "3.4 Bar" },
        { "Bar.AddLine", "3.4 Bar (the optional arguments from a research note)" },
        { "Bar.AddClef", "3.4 Bar" },
        { "Bar.AddLyric", "3.4 Bar" },
        { "Bar.BreakType", "3.4 Bar (the constants' values are not seen)" },
        { "EndOfSystem", "3.4 Bar (BreakType; its value is not seen)" },

        { "BarObject.Type", "3.5 common members" },
        { "BarObject.Position", "3.5 common members" },
        { "BarObject.Duration", "3.5 common members" },
        { "BarObject.ParentBar", "3.5 common members" },
        { "BarObject.VoiceNumber", "3.5 common members" },
        { "BarObject.Hidden", "3.5 common members" },
        { "BarObject.Dx", "3.5 common members" },
        { "BarObject.Dy", "3.5 common members" },
        { "BarObject.Delete", "3.5 common members" },
        { "InstrumentChange.StyleId", "3.5 common members (StyleId), 2.3 type words (InstrumentChange)" },
        { "NoteRest.NoteCount", "3.5 NoteRest" },
        { "NoteRest.ParentTupletIfAny", "3.5 NoteRest" },
        { "NoteRest.Beam", "3.5 NoteRest" },
        { "NoteRest.CrossStaff", "3.5 NoteRest" },
        { "NoteRest.GraceNote", "3.5 NoteRest" },
        { "Note.Pitch", "3.5 Note" },
        { "Note.DiatonicPitch", "3.5 Note" },
        { "Note.WrittenPitch", "3.5 Note" },
        { "Note.WrittenDiatonicPitch", "3.5 Note" },
        { "Note.Name", "3.5 Note" },
        { "Note.Accidental", "3.5 Note" },
        { "Note.Tied", "3.5 Note" },
        { "Note.AccidentalStyle", "3.5 Note" },
        { "HiddenAcc", "3.5 Note (AccidentalStyle)" },
        { "CautionaryAcc", "3.5 Note (AccidentalStyle)" },
        { "Note.NoteStyle", "3.5 Note" },
        { "NormalNoteStyle", "3.5 Note (NoteStyle)" },
        { "DiamondNoteStyle", "3.5 Note (NoteStyle)" },
        { "StemlessNoteStyle", "3.5 Note (NoteStyle)" },
        { "HeadlessNoteStyle", "public plug-in sibmei (GitHub music-encoding/sibmei), its note-style table, beside StemlessNoteStyle" },
        { "StartBeam", "3.5 NoteRest (Beam)" },
        { "Note.ColorRed", "3.5 Note" },
        { "Note.OriginalVelocity", "3.5 Note" },
        { "Note.UseOriginalVelocityForPlayback", "3.5 Note" },
        { "Note.ParentNoteRest", "3.5 Note" },
        { "Note.Transpose", "3.5 Note" },
        { "Text.TextWithFormattingAsString", "3.5 Text" },
        { "Text.StyleId", "3.5 Text" },
        { "Clef.StyleId", "3.5 Clef" },
        { "Line.StyleId", "3.5 Line" },
        { "Line.EndBarNumber", "3.5 Line" },
        { "Line.EndPosition", "3.5 Line" },
        { "KeySignature.Sharps", "3.5 KeySignature" },
        { "TimeSignature.Numerator", "3.5 TimeSignature" },
        { "TimeSignature.Denominator", "3.5 TimeSignature" },
        { "GuitarFrame.StyleId", "3.5 common members" },
        { "GuitarFrame.ChordNameAsPlainText", "3.5 ChordSymbol (the stand-in's chord symbol is a GuitarFrame)" },
        { "LyricItem.Text", "3.5 LyricItem" },
        { "LyricItem.SyllableType", "3.5 LyricItem" },

        { "Note.Hidden", publicNote },
        { "Note.OriginalDuration", publicNote },
        { "Note.UseOriginalDurationForPlayback", publicNote },
        { "Note.OriginalDeltaSr", publicNote },
        { "Note.UseOriginalDeltaSrForPlayback", publicNote },
        { "NoteRest.Highest", "public plug-in Expand-Compress-intervals (GitHub Nanotk303/Sibelius-Plugins), read on a note-rest" },

        { "Sibelius.ShowDialog", "3.1 Sibelius" },
        { "Score.InsertBars", handbellsBars },
        { "Bar.Delete", handbellsBars },
        { "utils.DeleteStaff", handbellsBars },
        { "Bar.AddSpecialBarline", handbellsBars },
        { "SpecialBarlineInvisible", handbellsBars },

        { "Selection.IsPassage", "3.6 Selection" },
        { "Selection.Clear", "3.6 Selection" },
        { "Selection.StoreCurrentSelection", "3.6 Selection" },
        { "Selection.RestoreSelection", "3.6 Selection" },
    };
    const auto found = sources.find (qualifiedName);
    return found == sources.end() ? juce::String() : found->second;
}


juce::String AttestedSources::writeCitationFor (const juce::String& qualifiedName)
{
    static const std::map<juce::String, juce::String, Caseless> writes {
        { "Score.Title", "host-language 3.2 Score (read/write text)" },
        { "Score.Subtitle", "host-language 3.2 Score (read/write text)" },
        { "Score.Composer", "host-language 3.2 Score (read/write text)" },
        { "Score.Copyright", "host-language 3.2 Score (read/write text)" },
        { "Score.Artist", "host-language 3.2 Score (read/write text)" },
        { "Score.Publisher", "host-language 3.2 Score (read/write text)" },
        { "Score.OpusNumber", "host-language 3.2 Score (read/write text)" },
        { "Score.YearOfComposition", "host-language 3.2 Score (read/write text)" },
        { "Score.ComposerDates", "host-language 3.2 Score (read/write text)" },
        { "Score.Arranger", "host-language 3.2 Score (read/write text)" },
        { "Score.Dedication", "host-language 3.2 Score (read/write text)" },
        { "Score.Lyricist", "host-language 3.2 Score (read/write text)" },
        { "Score.OtherInformation", "host-language 3.2 Score (read/write text)" },
        { "Score.Redraw", "host-language 3.2 Score (settable)" },
        { "NoteRest.Beam", "host-language 3.5 NoteRest (settable)" },
        { "Note.AccidentalStyle", "host-language 3.5 Note (settable)" },
        { "Note.NoteStyle", "host-language 3.5 Note (settable)" },
        { "Note.ColorRed", "host-language 3.5 Note (settable)" },
        { "BarObject.Hidden", handbells },
        { "Bar.BreakType", "public plug-in HandbellsUsedChart (GitHub ThePrismSystem/handbells-used-chart-sibelius-plugin, "
                           "build/HandbellsUsedChart.plg): BreakType = EndOfSystem" },
        { "BarObject.Dx", bracketHelper },
        { "BarObject.Dy", bracketHelper },
        { "Note.Hidden", expandCompress },
        { "Note.OriginalVelocity", expandCompress },
        { "Note.UseOriginalVelocityForPlayback", expandCompress },
        { "Note.OriginalDuration", expandCompress },
        { "Note.UseOriginalDurationForPlayback", expandCompress },
        { "Note.OriginalDeltaSr", expandCompress },
        { "Note.UseOriginalDeltaSrForPlayback", expandCompress },
    };
    const auto found = writes.find (qualifiedName);
    return found == writes.end() ? juce::String() : "written: " + found->second;
}
} // namespace hostsim
