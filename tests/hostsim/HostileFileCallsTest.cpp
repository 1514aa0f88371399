/*
 * Runs short plug-in scripts that open, save, export or close scores with unusable arguments, and
 * checks that the host turns them down without side effects. A table of snippets feeds one
 * parameterised test, which compares the folder listing and the number of open scores after the
 * call with the state before it. Two separate tests cover cases that need a setup of their own: an
 * export that is too long, and a save that fails while the score is being closed.
 */
#include "BoundedCall.h"
#include "ScoreFilesHost.h"

#include <gtest/gtest.h>

namespace
{
using ov::test::ScoreFilesHost;

struct HostileFileCall
{
    const char* name;
    // The long text reaches a snippet as the script variable long, which the test body defines
    // ahead of it.
    const char* body;      // a snippet; $LONG is a text of 10,000 characters
    bool stopsThePlugIn;   // an error rather than a false or null answer
};

// GoogleTest finds this through the parameter's namespace, so it must stay beside the struct;
// failures then show the name instead of raw bytes.
void PrintTo (const HostileFileCall& c, std::ostream* os) { *os << c.name; }

class HostileFileCalls : public testing::TestWithParam<HostileFileCall>
{
};

TEST_P (HostileFileCalls, AnswerFalseOrStopAndWriteNothing)
{
    const auto& c = GetParam();
    ScoreFilesHost h;
    ASSERT_TRUE (h.openError.isEmpty()) << h.openError;
    h.folder.getChildFile ("notes.txt").replaceWithText ("not a score\n");
    // This parses as JSON and has the format and version of a real score file, so a check of those
    // two alone would not turn it down.
    h.folder.getChildFile ("broken.sib").replaceWithText ("{\"format\": \"hostsim-score\", \"version\": 1, \"bars\": [0]}");
    // Taken after the two files above are written, so that they do not count as a change.
    const auto before = h.listing();
    // A relative path would resolve against the working directory, which the listing of the test
    // folder does not cover.
    const auto cwdFile = juce::File::getCurrentWorkingDirectory().getChildFile ("relative.sib");

    auto r = ov::test::callWithin (h.host, 0, juce::String ("the refusal of ") + c.name, [&] {
        // The loop stops before its end value: 1 to 1001 makes 1,000 passes of 10 characters,
        // 10,000 in all.
        return h.run (juce::String ("long = '';\nfor i = 1 to 1001 {\nlong = long & 'aaaaaaaaaa';\n}\n") + c.body);
    });
    if (c.stopsThePlugIn)
        EXPECT_EQ (r.outcome, hostsim::RunResult::Outcome::failed) << r.value.toString().toStdString();
    else
    {
        ASSERT_TRUE (r.ok()) << r.message;
        EXPECT_TRUE (r.value.toString() == "false" || r.value.isVoid() || ! static_cast<bool> (r.value)) << r.value.toString();
    }
    EXPECT_EQ (h.listing(), before);
    EXPECT_FALSE (cwdFile.exists());
    // The one score is that which the host started with: a refused Open must not leave a second
    // one behind, nor a refused close remove it.
    EXPECT_EQ (h.host.openScoreObjects().size(), 1u);
}

// The row's name becomes the test's suffix, as in
// Table/HostileFileCalls.AnswerFalseOrStopAndWriteNothing/OpenATextFile, so names must be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P (Table, HostileFileCalls, testing::Values (
    HostileFileCall { "OpenATextFile", "return Sibelius.Open('$DIR/notes.txt', true);", false },
    HostileFileCall { "OpenABrokenScore", "return Sibelius.Open('$DIR/broken.sib', true);", false },
    HostileFileCall { "OpenAFolder", "return Sibelius.Open('$DIR', true);", false },
    HostileFileCall { "OpenAMissingFile", "return Sibelius.Open('$DIR/missing.sib', true);", false },
    HostileFileCall { "OpenARelativePath", "return Sibelius.Open('relative.sib', true);", false },
    HostileFileCall { "OpenADevice", "return Sibelius.Open('/dev/zero', true);", false },
    HostileFileCall { "OpenALongPath", "return Sibelius.Open('$DIR/' & long, true);", false },
    HostileFileCall { "SaveAsIntoAMissingFolder", "return Sibelius.ActiveScore.SaveAs('$DIR/missing/x.sib', 'SIBL');", false },
    HostileFileCall { "SaveAsOntoAFolder", "return Sibelius.ActiveScore.SaveAs('$DIR', 'SIBL');", false },
    HostileFileCall { "SaveAsALongName", "return Sibelius.ActiveScore.SaveAs('$DIR/' & Substring(long, 0, 300), 'SIBL');", false },
    HostileFileCall { "SaveAsALongPath", "return Sibelius.ActiveScore.SaveAs('$DIR/' & long, 'PDF');", false },
    HostileFileCall { "SaveAsARelativePath", "return Sibelius.ActiveScore.SaveAs('relative.sib', 'SIBL');", false },
    HostileFileCall { "SaveAsAnUnknownType", "return Sibelius.ActiveScore.SaveAs('$DIR/x.doc', 'DOCX');", false },
    HostileFileCall { "SaveAsANulInThePath", "return Sibelius.ActiveScore.SaveAs('$DIR/x' & Chr(0) & '.sib', 'SIBL');", true },
    HostileFileCall { "AudioOfAnUnknownDepth", "return Sibelius.ActiveScore.SaveAsAudio('$DIR/a.wav', false, true, '12bit', '44.1khz');", false },
    HostileFileCall { "AudioOfAnUnknownRate", "return Sibelius.ActiveScore.SaveAsAudio('$DIR/a.wav', false, true, '16bit', '96khz');", false },
    HostileFileCall { "AudioIntoAMissingFolder", "return Sibelius.ActiveScore.SaveAsAudio('$DIR/missing/a.wav', false, true, '16bit', '44.1khz');", false },
    HostileFileCall { "AudioOntoAFolder", "return Sibelius.ActiveScore.SaveAsAudio('$DIR', false, true, '16bit', '44.1khz');", false },
    HostileFileCall { "AudioAtALongPath", "return Sibelius.ActiveScore.SaveAsAudio('$DIR/' & long, false, true, '16bit', '44.1khz');", false },
    HostileFileCall { "CompressedOfAnUnknownBitRate", "return Sibelius.ActiveScore.SaveAsCompressedAudio('$DIR/a.mp3', false, true, '999kbps', 'Default');", false },
    HostileFileCall { "CompressedOfAnUnknownRate", "return Sibelius.ActiveScore.SaveAsCompressedAudio('$DIR/a.mp3', false, true, '128kbps', '8khz');", false },
    HostileFileCall { "CloseSomethingElse", "return Sibelius.CloseAllWindowsForScore(Sibelius, false);", false },
    HostileFileCall { "GetFolderOfALongPath", "return Sibelius.GetFolder('/' & long);", false }),
    [] (const auto& info) { return std::string (info.param.name); });

// A plain TEST can share the suite name because the parameterised tests are registered under the
// Table/ prefix.
TEST (HostileFileCalls, AnExportLongerThanTenMinutesIsRefused)
{
    ScoreFilesHost h;
    // 30 bars at a quarter a minute: two hours.
    auto json = ScoreFilesHost::fixtureJson ("layout/layout.json");
    // getArray points into json itself, so the mark is added in place. At 1 quarter a minute, 30
    // bars of four quarters last 120 minutes, twelve times the limit.
    json["system"].getArray()->add (ScoreFilesHost::tempoMark (1));
    h.openFull (json);
    ASSERT_TRUE (h.openError.isEmpty()) << h.openError;
    const auto before = h.listing();
    auto r = h.run ("return Sibelius.ActiveScore.SaveAsAudio('$DIR/long.wav', false, true, '16bit', '44.1khz');");
    ASSERT_TRUE (r.ok()) << r.message;
    EXPECT_FALSE (static_cast<bool> (r.value));
    EXPECT_EQ (h.listing(), before);
}

TEST (HostileFileCalls, AFailedSaveOnClosingKeepsTheScoreOpen)
{
    ScoreFilesHost h;
    // The first SaveAs fails, as the folder is missing, and its answer is ignored; the second,
    // after CreateFolder, gives the score a file. The title is changed after that, so it exists in
    // memory alone.
    auto r = h.run ("s = Sibelius.ActiveScore;\ns.SaveAs('$DIR/sub/x.sib', 'SIBL');\nSibelius.CreateFolder('$DIR/sub');\n"
                    "s.SaveAs('$DIR/sub/x.sib', 'SIBL');\nSibelius.ActiveScore.Title = 'Kept';\nreturn 'ok';");
    ASSERT_TRUE (r.ok()) << r.message;
    // With its folder gone, the score can no longer be saved to its file, which makes the save on
    // closing fail.
    ASSERT_TRUE (h.folder.getChildFile ("sub").deleteRecursively());
    r = h.run ("s = Sibelius.ActiveScore;\nok = Sibelius.CloseAllWindowsForScore(s, true);\nreturn ok & ' ' & IsValid(s) & ' ' & s.Title;");
    ASSERT_TRUE (r.ok()) << r.message;
    // The three parts say that the close was refused, that the script's score object is still
    // valid and that the unsaved title survived.
    EXPECT_EQ (r.value.toString(), "false true Kept");
}
} // namespace
