/*
 * Exercises a host that holds several scores at once: opening, switching, saving, closing and
 * undoing, driven by script snippets whose $DIR stands for the fixture's folder. Scripts report
 * their findings as one string, and some tests then read the saved files to confirm what reached
 * the disk. Opening a score brings it to the front, where ActiveScore, the dump and the undo
 * command act on it. Order therefore counts within a test, while each test builds its own
 * ScoreFilesHost.
 */
#include "ScoreFilesHost.h"

#include "hostsim/score/ScoreFile.h"

#include <gtest/gtest.h>

namespace
{
using ov::test::ScoreFilesHost;

juce::var openScoresFileJson (const juce::File& file) { return juce::JSON::parse (file); }

struct OpenScoresInfoCase
{
    const char* member;
    const char* value;
    // What the field reads in the fixture before the script assigns to it; an empty string means
    // it starts out blank.
    const char* before;
};

TEST (OpenScores, InfoFieldsAreReadWrittenAndKeptInTheScoreFile)
{
    const OpenScoresInfoCase cases[] = {
        { "Title", "Sonata (2nd) Été", "Layout" }, { "Subtitle", "for strings", "" }, { "Composer", "A. Composer", "" },
        { "Arranger", "B. Arranger", "" }, { "Dedication", "à Ré", "" }, { "Lyricist", "C. Poet", "" },
        { "PartName", "Violin I", "" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.member);
        // Built anew for each field, because the script leaves its score renamed and edited.
        ScoreFilesHost h;
        ASSERT_TRUE (h.openError.isEmpty()) << h.openError;
        const juce::String m (c.member);
        // Closing the score and opening the saved file again makes the last read come from disk,
        // not from the object still in memory. For Title the result is "Layout|true|" followed by
        // the new title.
        auto r = h.run ("s = Sibelius.ActiveScore;\nbefore = s." + m + ";\ns." + m + " = '" + c.value + "';\n"
                        "ok = s.SaveAs('$DIR/info.sib', 'SIBL');\nSibelius.CloseAllWindowsForScore(s, false);\n"
                        "Sibelius.Open('$DIR/info.sib', true);\nreturn before & '|' & ok & '|' & Sibelius.ActiveScore." + m + ";");
        ASSERT_TRUE (r.ok()) << r.message;
        EXPECT_EQ (r.value.toString(), juce::String (c.before) + "|true|" + c.value);
    }
}

TEST (OpenScores, GetFolderTextEndsWithTheSeparator)
{
    // The whole path is taken as a folder, even when it ends like a file name, and a separator is
    // added only where none is there. Relative and empty paths give no object, which the script
    // turns into 'null'.
    const std::pair<const char*, const char*> cases[] = {
        { "/scores/full.sib", "/scores/full.sib/" }, { "/scores/", "/scores/" }, { "/", "/" },
        { "scores/full.sib", "null" }, { "", "null" },
    };
    ScoreFilesHost h;
    for (const auto& [path, expected] : cases)
    {
        SCOPED_TRACE (path);
        auto r = h.run (juce::String ("f = Sibelius.GetFolder('") + path + "');\nif (IsObject(f)) {\nreturn f & '';\n}\nreturn 'null';");
        ASSERT_TRUE (r.ok()) << r.message;
        EXPECT_EQ (r.value.toString(), juce::String (expected));
    }
}

TEST (OpenScores, OpenSwitchWalkSaveAndCloseInOrder)
{
    // The steps build on each other. Opening full.sib a second time only brings it to the front,
    // so the count stays at 2. Score indexes start at 0, and closing score 1 invalidates the
    // staff, bar and selection taken from it. The last step closes with saving and leaves no
    // active score.
    const std::pair<const char*, const char*> steps[] = {
        { "return Sibelius.ScoreCount & ' ' & Sibelius.ActiveScore.Title;", "1 Layout" },
        { "ok = Sibelius.Open('$DIR/template.sib', true);\ns = Sibelius.ActiveScore;\n"
          "return ok & ' ' & Sibelius.ScoreCount & ' ' & s.Title & ' ' & (s.FileName = '$DIR/template.sib');",
          "true 2 Part template true" },
        { "t = '';\nfor each s in Sibelius {\nt = t & s.Title & ';';\n}\n"
          "return t & Sibelius.NthScore(0).Title & ';' & IsObject(Sibelius.NthScore(2)) & IsObject(Sibelius.NthScore(-1));",
          "Layout;Part template;Layout;falsefalse" },
        { "ok = Sibelius.Open('$DIR/full.sib', true);\nreturn ok & ' ' & Sibelius.ScoreCount & ' ' & Sibelius.ActiveScore.Title;",
          "true 2 Layout" },
        { "s = Sibelius.NthScore(1);\ns.Title = 'Changed';\nreturn s.Save() & '';", "true" },
        { "s = Sibelius.NthScore(1);\nok = s.SaveAs('$DIR/copy.sib', 'SIBL');\nreturn ok & ' ' & (s.FileName = '$DIR/copy.sib');",
          "true true" },
        { "s = Sibelius.NthScore(1);\nstaff = s.NthStaff(1);\nbar = staff.NthBar(1);\nsel = s.Selection;\n"
          "ok = Sibelius.CloseAllWindowsForScore(s, false);\n"
          "return ok & ' ' & IsValid(s) & IsValid(staff) & IsValid(bar) & IsValid(sel) & ' ' & Sibelius.ScoreCount & ' ' & Sibelius.ActiveScore.Title;",
          "true falsefalsefalsefalse 1 Layout" },
        { "s = Sibelius.ActiveScore;\nfor each NoteRest nr in s.NthStaff(1).NthBar(1) {\nif (nr.NoteCount > 0) {\nr = nr;\n}\n}\nn = r.Lowest;\n"
          "ok = Sibelius.CloseAllWindowsForScore(s, true);\n"
          "return ok & ' ' & IsValid(s) & IsValid(r) & IsValid(n) & ' ' & Sibelius.ScoreCount & ' ' & IsObject(Sibelius.ActiveScore);",
          "true falsefalsefalse 0 false" },
    };
    // Shared by all the steps, unlike the per-case hosts above, since each step continues from the
    // scores the one before left open.
    ScoreFilesHost h;
    ASSERT_TRUE (h.openError.isEmpty()) << h.openError;
    for (const auto& [body, expected] : steps)
    {
        SCOPED_TRACE (body);
        auto r = h.run (body);
        ASSERT_TRUE (r.ok()) << r.message;
        EXPECT_EQ (r.value.toString(), juce::String (expected));
    }
    // Save wrote the template under its own name, SaveAs a copy naming itself, and closing with
    // save the full score.
    EXPECT_EQ (openScoresFileJson (h.templateFile())["title"].toString(), "Changed");
    EXPECT_EQ (openScoresFileJson (h.folder.getChildFile ("copy.sib"))["fileName"].toString(), h.folder.getChildFile ("copy.sib").getFullPathName());
    EXPECT_EQ (openScoresFileJson (h.fullFile())["fileName"].toString(), h.fullFile().getFullPathName());
    // With the last score closed there is nothing to dump, so the result is void.
    EXPECT_TRUE (h.host.dumpScore().isVoid());
}

TEST (OpenScores, AClosedScoresMembersStopThePlugInWithAnError)
{
    ScoreFilesHost h;
    auto r = h.run ("s = Sibelius.ActiveScore;\nSibelius.CloseAllWindowsForScore(s, false);\nreturn s.Title;");
    EXPECT_EQ (r.outcome, hostsim::RunResult::Outcome::failed);
    // The close took effect before the script failed, and the failure does not bring the score
    // back.
    EXPECT_TRUE (h.host.dumpScore().isVoid());
}

TEST (OpenScores, APartsCreatorRoadLeavesTheTemplateFileUnchanged)
{
    ScoreFilesHost h;
    ASSERT_TRUE (h.openError.isEmpty()) << h.openError;
    juce::MemoryBlock templateBefore;
    ASSERT_TRUE (h.templateFile().loadFileAsData (templateBefore));
    // SaveAs comes before the part is edited: it gives the open score its new file name, so the
    // later Save writes to the parts folder and not over the template. The passage is copied
    // before the template is opened, which shows that the clipboard carries over from one score to
    // another.
    auto r = h.run ("full = Sibelius.ActiveScore;\nfull.Composer = 'A. Composer';\n"
                    "full.Selection.SelectPassage(1, 1, 1, 1);\nfull.Selection.Copy(1);\n"
                    "if (not Sibelius.Open('$DIR/template.sib', true)) {\nreturn 'not opened';\n}\n"
                    "part = null;\nfor each s in Sibelius {\nif (s.FileName = '$DIR/template.sib') {\npart = s;\n}\n}\n"
                    "Sibelius.CreateFolder('$DIR/parts');\npart.SaveAs('$DIR/parts/Violin I.sib', 'SIBL');\n"
                    "part.PartName = 'Violin I';\npart.Title = full.Title;\npart.Composer = full.Composer;\n"
                    "part.Selection.PasteToPosition(1, 1, 0, 1);\nok = part.Save();\n"
                    "Sibelius.CloseAllWindowsForScore(part, false);\n"
                    "return ok & ' ' & Sibelius.ScoreCount & ' ' & Sibelius.ActiveScore.Title;");
    ASSERT_TRUE (r.ok()) << r.message;
    EXPECT_EQ (r.value.toString(), "true 1 Layout");

    juce::MemoryBlock templateAfter;
    ASSERT_TRUE (h.templateFile().loadFileAsData (templateAfter));
    EXPECT_TRUE (templateAfter == templateBefore);

    const auto partFile = h.folder.getChildFile ("parts").getChildFile ("Violin I.sib");
    hostsim::SimScore part;
    juce::String error;
    ASSERT_TRUE (hostsim::ScoreFile::read (openScoresFileJson (partFile), part, error)) << error;
    EXPECT_EQ (part.fileName, partFile.getFullPathName());
    EXPECT_EQ (part.info.partName, "Violin I");
    EXPECT_EQ (part.info.composer, "A. Composer");
    EXPECT_EQ (part.title, "Layout");
    auto* bar1 = part.barObjects (part.staffByNumber (1)->id, 1);
    ASSERT_NE (bar1, nullptr);
    // Skips entries without notes, such as rests, to reach the first one that has a pitch.
    auto pasted = std::find_if (bar1->begin(), bar1->end(), [] (auto& o) { return ! o.notes.empty(); });
    ASSERT_NE (pasted, bar1->end());
    // The pitch of bar 1 in the full score, so the note came through the clipboard.
    EXPECT_EQ (pasted->notes.front().pitch, 61);
}

TEST (OpenScores, AnUndoAfterOpeningAnotherScoreBelongsToTheScoreThatWasChanged)
{
    ScoreFilesHost h;
    ASSERT_TRUE (h.run ("Sibelius.ActiveScore.Title = 'Edited';\nSibelius.Open('$DIR/template.sib', true);").ok());
    h.host.runCommand ("undo"); // the template in front has nothing to take back
    EXPECT_EQ (h.host.dumpScore()["title"].toString(), "Part template");
    // The score is still open, so this switches back to it with its unsaved title instead of
    // reading the file again.
    ASSERT_TRUE (h.run ("Sibelius.Open('$DIR/full.sib', true);").ok());
    EXPECT_EQ (h.host.dumpScore()["title"].toString(), "Edited");
    h.host.runCommand ("undo");
    EXPECT_EQ (h.host.dumpScore()["title"].toString(), "Layout");
}

TEST (OpenScores, SavingUnderAnotherNameIsNoUndoStep)
{
    ScoreFilesHost h;
    ASSERT_TRUE (h.run ("Sibelius.ActiveScore.Title = 'Edited';").ok());
    auto r = h.run ("return Sibelius.ActiveScore.SaveAs('$DIR/moved.sib', 'SIBL');");
    ASSERT_TRUE (r.ok()) << r.message;
    h.host.runCommand ("undo"); // takes back the title, not the save
    EXPECT_EQ (h.host.dumpScore()["title"].toString(), "Layout");
    // The undo restores the title but leaves the new file name, so a later save would still go to
    // moved.sib.
    EXPECT_EQ (h.host.dumpScore()["fileName"].toString(), h.folder.getChildFile ("moved.sib").getFullPathName());
}
} // namespace
