// The plug-in as installed: its menu entry, and the requests that have no working score yet.
#include "LumivarHost.h"

#include "core/KitFolders.h"

namespace
{
using ov::test::json;
using ov::test::LumivarHost;

// Runs the plug-in inside the simulated host and checks what it does before a score has been
// fetched. The first test ties the installed text and the menu entry to the source tree and to the
// trigger message that a click sends. The other two walk tables of requests: with complete
// arguments the plug-in answers false, and with a required field absent it ends the run and shows
// a message box.
TEST_F (LumivarHost, InstalledTextIsTheProductsOwnAndItsMenuEntryTriggersTheKit)
{
    const auto installed = utils::getKitFolder().getChildFile ("OV_Lumivar.plg").loadFileAsString();
    const auto source = juce::File (OV_SOURCE_DIR).getChildFile ("hostplugins/OV_Lumivar.plg").loadFileAsString();
    // Line endings are normalised on both sides, so a CRLF copy still compares equal to an LF one.
    EXPECT_EQ (installed.replace ("\r\n", "\n"), source.replace ("\r\n", "\n"));

    const auto entries = host.menuEntries();
    const auto entry = std::find_if (entries.begin(), entries.end(), [] (const auto& e) { return e.plugin == "OV_Lumivar"; });
    ASSERT_NE (entry, entries.end());
    EXPECT_EQ (entry->text, "Lumivar Studio 2026.10.15");

    const auto run = host.clickMenu (entry->text);
    ASSERT_TRUE (run.ok()) << run.message;
    EXPECT_EQ (host.launches().size(), 1);
    EXPECT_TRUE (utils::getKitTempFolder().getChildFile ("hostOutbox.txt").loadFileAsString().contains (":LMV.USER_TRIGGER|"));
}

TEST_F (LumivarHost, RequestsOnTheWorkingScoreAnswerFalseBeforeAnyScoreWasRetrieved)
{
    struct Case { const char* method; const char* arg; };
    const Case cases[] = {
        { "requestTempoCurve", "{}" },
        { "undo", R"({"refreshStaffNumList": [1]})" },
        { "redo", R"({"refreshStaffNumList": [1]})" },
        { "storeScoreMetadata", R"({"section": "Lumivar", "payload": "{}"})" },
        { "storeAllStavesMetaData", R"({"entries": [{"staffNum": 1, "payload": ""}]})" },
        { "setPlayLinePos", R"({"dataStr": "1,0"})" },
        { "retrieveScore", R"({"dataStr": ""})" }, // no score is open at all
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.method);
        const auto answer = reply (c.method, json (c.arg));
        // The type is checked before the value, because a void or zero answer would also convert
        // to false.
        EXPECT_TRUE (answer.isBool() && ! (bool) answer) << juce::JSON::toString (answer);
    }
    // Undo and redo ran no host command on a score the kit is not showing.
    EXPECT_TRUE (host.commandLog().isEmpty()) << host.commandLog().joinIntoString (", ");
    // Seven requests but one box, so at least six of them refuse without showing the user
    // anything. The size is asserted because the box is indexed next.
    ASSERT_EQ (host.messageBoxes().size(), 1u);
    EXPECT_EQ (host.messageBoxes()[0].text, "To launch Lumivar Studio, select a passage (one or more bars) first.");
    // Asks the plug-in directly: a void result shows that none of the refused requests left a
    // working score behind.
    const auto working = host.callMethod ("OV_Lumivar", "GetWorkingScore", {});
    ASSERT_TRUE (working.ok()) << working.message;
    EXPECT_TRUE (working.value.isVoid());
}

TEST_F (LumivarHost, MissingRequiredFieldShowsTheCompanionsMessageAndGivesNoReply)
{
    struct Case { const char* method; const char* arg; const char* field; };
    // "transport" is listed twice because the check moves on: without an action the action is
    // named, and with "PlayFrom" and a bar the next absent field, "pos", is named.
    const Case cases[] = {
        { "retrieveScore", "{}", "dataStr" },
        { "undo", R"({"includeTempoCurve": true})", "refreshStaffNumList" },
        { "transport", R"({"barId": 1})", "transportAction" },
        { "transport", R"({"transportAction": "PlayFrom", "barId": 1})", "pos" },
        { "setPlayLinePos", "{}", "dataStr" },
        { "storeAllStavesMetaData", "{}", "entries" },
        { "addHitPoint", R"({"label": "x"})", "dataStr" },
        { "editCurve", "{}", "dataStr" },
        { "commandNoteInsert", "{}", "dataStr" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.method) + " " + c.arg);
        // Boxes accumulate over the loop, so the count is taken per case; one more than this means
        // that back() is this case's own box.
        const auto before = host.messageBoxes().size();
        const auto r = request (c.method, json (c.arg));
        EXPECT_EQ (r.outcome, hostsim::RunResult::Outcome::exited) << r.message;
        ASSERT_EQ (host.messageBoxes().size(), before + 1);
        EXPECT_EQ (host.messageBoxes().back().text, juce::String ("An error occured. Argument '") + c.field + "' could not be found.");
    }
}
} // namespace
