// The two real programs: the host stand-in's menu entry hands the kit the score's folder and the
// stem list stored in the score, and the kit shows them in the stem-export panel; quitting the kit
// with the panel open keeps its options and hands the list back to be stored in the score.
#include "ProductKitHost.h"

#include <csignal>

namespace
{
class OstrelKitProcess : public ov::test::ProductKitHost
{
};
} // namespace

TEST_F (OstrelKitProcess, TheMenuEntryOpensThePanelOnTheScoresListAndQuittingStoresItBack)
{
    const auto folder = home.path().getChildFile ("scores");
    ASSERT_TRUE (folder.createDirectory());
    const auto scoreFile = folder.getChildFile ("Strings.sib");
    const juce::String stored = R"(<SCORE_STATE stemIdAutoIncr=\"1\"><STEM_LIST><STEM id=\"1\" name=\"Vla\" exportStatus=\"Exported\"/></STEM_LIST></SCORE_STATE>)";
    ASSERT_TRUE (scoreFile.replaceWithText (R"({"format": "hostsim-score", "version": 1, "fileName": ")" + scoreFile.getFullPathName()
                                            + R"(", "bars": [1024], "otherInformation": "[Ostrel:BEGIN]\n)" + stored
                                            + R"(\n[Ostrel:END]", "staves": [{"fullName": "Viola", "shortName": "Vla.", "objects": []}]})"));
    startHostAndKit ("OTR", scoreFile);
    ASSERT_FALSE (HasFatalFailure());
    EXPECT_TRUE (openFromMenu ("Ostrel 2025.9").contains ("\"returned\"")) << host->output();
    ASSERT_TRUE (kitSays ("Opening product OTR (first open)")) << kit->output() << host->output();

    ASSERT_TRUE (kit->signal (SIGTERM));
    ASSERT_TRUE (kit->waitForExit()) << kit->output();
    const auto find = [this] (const char* name) { return home.path().findChildFiles (juce::File::findFiles, true, name); };
    EXPECT_EQ (find ("Ostrel.xml").size(), 1) << "the panel's options are kept";
    const auto outbox = find ("guestOutbox.txt");
    ASSERT_EQ (outbox.size(), 1) << kit->output();
    // The stored stem, and the score's folder as the export folder, as the panel had them.
    const auto line = outbox[0].loadFileAsString();
    EXPECT_TRUE (line.contains ("KLE.StoreScoreState|Ostrel|")) << line;
    EXPECT_TRUE (line.contains ("exportFolder=\"" + folder.getFullPathName() + "\"")) << line;
    EXPECT_TRUE (line.contains (R"(<STEM id="1" name="Vla" exportStatus="Exported"/>)")) << line;
}
