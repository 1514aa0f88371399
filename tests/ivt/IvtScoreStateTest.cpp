// The parts tool's score state: the part list read from the host's reply, the texts of its
// status and mode, and the counts the status line shows.
#include "products/ivt/ScoreState.h"

#include <gtest/gtest.h>

namespace
{
using ivt::ExportMode;
using ivt::ExportStatus;
using ivt::ScoreState;

// Flattens the whole state into one string, so a single comparison covers the score file, the
// order of the parts, their fields and the status. A part without a file keeps its last colon, as
// in "2:Oboe:".
juce::String describe (ScoreState& s)
{
    juce::StringArray parts;
    for (const auto& item : s.items())
        parts.add (juce::String (item.getPartIndex()) + ":" + item.getName() + ":" + item.getSibFile());
    return s.getScoreFile() + " [" + parts.joinIntoString (", ") + "] " + ScoreState::toText (s.getStatus());
}

// Decodes into a fresh state, so the status stays at its initial Pending unless the test or the
// decoding changes it.
ScoreState listOf (const juce::String& json)
{
    ScoreState s;
    s.decodePartList (juce::JSON::parse (json));
    return s;
}
} // namespace

TEST (IvtScoreState, ThePartListReplyReplacesTheListAndSkipsWhatIsNoPart)
{
    struct Case
    {
        const char* reply;
        const char* expected;
    };
    // Entries that are not objects are dropped one by one, while a partList that is text still
    // sets the score file and gives an empty list. An index of 1e30 is held at the largest int,
    // 2147483647, and the text "7" reads as 7.
    const Case cases[] = {
        { R"({"scoreFile": "/s/a.sib", "partList": [{"partIndex": 0, "name": "Flute", "sibFile": "/s/parts/Flute.sib", "staffNumList": [1]},
              {"partIndex": 1, "name": "Piano", "sibFile": "/s/parts/Piano.sib", "staffNumList": [2, 3]}]})",
          "/s/a.sib [0:Flute:/s/parts/Flute.sib, 1:Piano:/s/parts/Piano.sib] Pending" },
        { R"({"scoreFile": "/s/a.sib", "partList": [3, "x", null, [1], {"partIndex": 2, "name": "Oboe"}]})",
          "/s/a.sib [2:Oboe:] Pending" },
        { R"({"scoreFile": "/s/b.sib", "partList": "none"})", "/s/b.sib [] Pending" },
        { R"({"partList": [{"partIndex": 1e30, "name": "Big"}, {"partIndex": "7", "name": "Text"}]})",
          " [2147483647:Big:, 7:Text:] Pending" },
    };
    for (const auto& c : cases)
    {
        auto s = listOf (c.reply);
        EXPECT_EQ (describe (s), c.expected) << c.reply;
    }
}

TEST (IvtScoreState, AReplyThatIsNoObjectLeavesTheListAsItWas)
{
    auto s = listOf (R"({"scoreFile": "/s/a.sib", "partList": [{"partIndex": 0, "name": "Flute"}]})");
    // Finished differs from the initial Pending, so a decode that reset the status would show up
    // below.
    s.setStatus (ExportStatus::Finished);
    // Each reply is valid JSON but not an object. All of them go to the same state, so a change
    // made by one would also fail the later ones.
    for (const char* reply : { "null", "[1, 2]", "\"text\"", "true" })
    {
        s.decodePartList (juce::JSON::parse (reply));
        EXPECT_EQ (describe (s), "/s/a.sib [0:Flute:] Finished") << reply;
    }
}

TEST (IvtScoreState, StatusAndModeTextsReadUnknownTextsAsTheFirstValue)
{
    EXPECT_EQ (ScoreState::toText (ExportStatus::InProgress), "InProgress");
    // A value outside the enum gives empty text, whereas the reading direction falls back to the
    // first value; matching is case-sensitive.
    EXPECT_EQ (ScoreState::toText (static_cast<ExportStatus> (7)), "");
    EXPECT_EQ (ScoreState::statusFromText ("Finished"), ExportStatus::Finished);
    EXPECT_EQ (ScoreState::statusFromText ("finished"), ExportStatus::Pending);
    EXPECT_EQ (ScoreState::toText (ExportMode::MakePdfFullScore), "MakePdfFullScore");
    EXPECT_EQ (ScoreState::toText (static_cast<ExportMode> (-1)), "");
    EXPECT_EQ (ScoreState::modeFromText ("MakePdfs"), ExportMode::MakePdfs);
    EXPECT_EQ (ScoreState::modeFromText (""), ExportMode::CreateParts);
}

TEST (IvtScoreState, CountsFollowTheTicksAndTheCurrentPart)
{
    // Indices with a gap (no part 3) and part 1 unticked.
    auto s = listOf (R"({"partList": [{"partIndex": 0, "name": "A"}, {"partIndex": 1, "name": "B"},
                                      {"partIndex": 2, "name": "C"}, {"partIndex": 4, "name": "E"}]})");
    s.itemOf (1).setSelected (false);
    // Four parts are listed, but the highest index is 4, so the count is 5. Ticked are 0, 2 and 4.
    EXPECT_EQ (s.partCount(), 5);
    EXPECT_EQ (s.tickedCount(), 3);
    struct Case
    {
        int current, progress;
    };
    // Unticked part 1 adds nothing to the progress, the gap at 3 does add one, and the result
    // stops at the ticked count of 3, even for index 9.
    for (const auto c : { Case { 0, 1 }, Case { 1, 1 }, Case { 2, 2 }, Case { 3, 3 }, Case { 4, 3 }, Case { 9, 3 } })
    {
        s.setCurrentPartIndex (c.current);
        EXPECT_EQ (s.progressCount(), c.progress) << "current part " << c.current;
    }
    // Lookup goes by part index, not list position: E is fourth in the list but answers to 4.
    EXPECT_FALSE (s.itemOf (3).isValid());
    EXPECT_EQ (s.itemOf (4).getName(), "E");
    EXPECT_EQ (ScoreState().partCount(), 0);
}

TEST (IvtScoreState, APartsPdfIsItsScoreFileWithThePdfExtension)
{
    // "Fl. 1.sib" has a dot inside its name, so only the last suffix may be replaced.
    auto s = listOf (R"({"partList": [{"partIndex": 0, "sibFile": "/s/parts/Fl. 1.sib"}, {"partIndex": 1, "sibFile": ""},
                                      {"partIndex": 2, "sibFile": "parts/relative.sib"}]})");
    EXPECT_EQ (s.itemOf (0).getPdfFile(), "/s/parts/Fl. 1.pdf");
    EXPECT_EQ (s.itemOf (1).getPdfFile(), "");
    EXPECT_EQ (s.itemOf (2).getPdfFile(), "") << "a path the host gave that is not absolute opens nothing";
}
