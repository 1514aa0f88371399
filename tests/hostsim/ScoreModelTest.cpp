/*
 * Runs plug-in methods against a small fixture score in a strict host and compares the text they
 * return with an exact expected string. The table calls methods of the Chunks plug-in, one test
 * per method; the two tests after it load short plug-ins of their own to check the object limit of
 * a bar and calls the host is told to refuse. Each test builds its own ScoreModelHost, so edits
 * made to the score by one cannot reach another.
 */
#include "ScoreModelHost.h"

#include <gtest/gtest.h>

namespace
{
struct ChunkCase
{
    // Also becomes the test's name, so it has to be unique in the table and use only characters
    // GoogleTest accepts there.
    const char* method;
    // Compared whole, so spaces count, even one at the end.
    const char* expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ChunkCase.
void PrintTo (const ChunkCase& c, std::ostream* os) { *os << c.method; }

class ScoreModelChunks : public testing::TestWithParam<ChunkCase>
{
};

TEST_P (ScoreModelChunks, FixtureMethodGivesTheExpectedDescription)
{
    ov::test::ScoreModelHost h;
    ASSERT_TRUE (h.loadError.isEmpty()) << h.loadError;
    ASSERT_TRUE (h.scoreError.isEmpty()) << h.scoreError;
    auto r = h.host.callMethod ("Chunks", GetParam().method, {});
    ASSERT_TRUE (r.ok()) << r.message;
    EXPECT_EQ (r.value.toString(), juce::String (GetParam().expected));
}

// Notes and rests read as position/duration in ticks. In the Tuplets row three equal notes share
// 256 ticks: their ends, 85.3, 170.7 and 256, round to 85, 171 and 256, which gives durations of
// 85, 86 and 85.
INSTANTIATE_TEST_SUITE_P (Table, ScoreModelChunks, testing::Values (
    ChunkCase { "WalkBars", "2 staves; 1:Flute/1 |1(1024) NoteRest@0/256[72C] NoteRest@256/512[76E~79G] NoteRest@768/256  |2(1024) NoteRest@0/85[76E] NoteRest@0/512v2 NoteRest@85/171 NoteRest@256/768 NoteRest@512/256v2[64E] NoteRest@768/256v2  |3(768) BarRest@0/768  2:Cello/1 |1(1024) BarRest@0/1024  |2(1024) BarRest@0/1024  |3(768) NoteRest@0/768[48C] " },
    ChunkCase { "IndexedAccess", "4: NoteRest Text NoteRest NoteRest | 76,79,true | 76-79 | truetruetrue" },
    ChunkCase { "AddAndDelete", "NoteRest@0/256 NoteRest@256/256[50D] NoteRest@512/128[52E~] NoteRest@640/384 | NoteRest@0/512 NoteRest@512/128[52E~] NoteRest@640/384 | falsetrue| BarRest@0/1024 | false" },
    ChunkCase { "Overwrite", "NoteRest@0/128[72C] NoteRest@128/256[74D] NoteRest@384/640 " },
    ChunkCase { "Chords", "NoteRest@0/256[67G72C79G] top=79 NoteRest@0/128[60C67G72C79G] NoteRest@0/128[60C67G72C79G] NoteRest@128/128 NoteRest@256/512[76E~79G] NoteRest@768/256 " },
    ChunkCase { "Tuplets", "3:2 256 NoteRest@0/85[76E]in3 NoteRest@85/86[77F]in3 NoteRest@171/85in3 | true 43 3" },
    ChunkCase { "Signatures", "1:4/4 Ebtrue-3; 2:4/4 Ebtrue-3; 3:3/4 Bfalse2; trueclef.bass clef.tenor clef.tenor | EEb" },
    ChunkCase { "TextCodes", "~[stem_id:3]\\n\\two | 5:\\fArial\\\\s32\\ | text.staff.technique | SystemTextItem:rit.:rit. Text" },
    ChunkCase { "Lines", "RitardLine line.system.tempo.rit 3/0 | Slur 3/256 | CrescendoLine 43" },
    ChunkCase { "Passage", "true 1-2 1-2 @256: 1.1.256 1.1.768 1.2.0 1.2.0 1.2.85 1.2.256 s1 s2 | false true12" },
    ChunkCase { "ListSelection", "false: 2.3 1.1 n48 n72 s1 s2" },
    ChunkCase { "DeleteInLoop", "BarRest@0/1024 " },
    ChunkCase { "Meter", "cannot use the meter 3/5 [] 1024:4 512:2 768:3 NoteRest@0/85[76E] NoteRest@85/171 NoteRest@256/256 " }),
    [] (const auto& info) { return std::string (info.param.method); });
} // namespace

TEST (ScoreModel, APluginCannotGrowABarWithoutBound)
{
    ov::test::ScoreModelHost h;
    // The loop's end value is excluded, so this makes 2500 attempts; only answers that are objects
    // are counted, and the last 500 are not.
    ASSERT_EQ (h.host.loadPluginText ("Flood", "{\n\tRun \"() {\nbar = Sibelius.ActiveScore.NthStaff(2).NthBar(1);\nadded = 0;\n"
                                               "for i = 0 to 2500 {\n\tif (IsObject(bar.AddText(0, 'x', 'text.staff.plain'))) {\n"
                                               "\t\tadded = added + 1;\n\t}\n}\nreturn added & ' ' & bar.BarObjectCount;\n}\"\n}\n"),
               "");
    auto r = h.host.callMethod ("Flood", "Run", {});
    ASSERT_TRUE (r.ok()) << r.message;
    EXPECT_EQ (r.value.toString(), "2000 2001"); // 2000 texts fill the bar; its bar rest counts toward no budget
}

TEST (ScoreModel, ARefusedCallAnswersAsTheHostRefusesAndChangesNothing)
{
    ov::test::ScoreModelHost h;
    // Calls are numbered from 1, so only the second AddText is refused, hence "true false true".
    ASSERT_TRUE (h.host.refuseCalls ("Bar.AddText", { 2 }));
    // The lower-case spelling shows that member names match regardless of case.
    ASSERT_TRUE (h.host.refuseCalls ("bar.addtimesignature", { 1 }));
    EXPECT_FALSE (h.host.refuseCalls ("Bar.Length", { 1 })) << "a property has no refusal";
    EXPECT_FALSE (h.host.refuseCalls ("Bar.NoSuchMember", { 1 }));
    ASSERT_EQ (h.host.loadPluginText ("Refused", "{\n\tRun \"() {\nbar = Sibelius.ActiveScore.NthStaff(2).NthBar(1);\nanswers = '';\n"
                                                 "for i = 0 to 3 {\n\tanswers = answers & IsObject(bar.AddText(0, 'x' & i, 'text.staff.plain')) & ' ';\n}\n"
                                                 "return answers & bar.BarObjectCount & ' ' & Sibelius.ActiveScore.SystemStaff.NthBar(1).AddTimeSignature(3, 4, True, False) "
                                                 "& ' ' & Sibelius.ActiveScore.SystemStaff.NthBar(1).Length;\n}\"\n}\n"),
               "");
    auto r = h.host.callMethod ("Refused", "Run", {});
    ASSERT_TRUE (r.ok()) << r.message;
    // The length shows that nothing changed: a 3/4 bar would be 768 ticks long, not 1024.
    EXPECT_EQ (r.value.toString(), "true false true 3 cannot add a time signature here 1024"); // the bar rest and two texts
}
