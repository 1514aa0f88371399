// The score context as the host plug-in builds it in the stand-in, labelled by the kit; the full
// score shown before every method; and the four methods with no score open.
#include "JsonShape.h"
#include "NvkPluginHost.h"

#include "core/KitFolders.h"
#include "products/nvk/ActionGetScoreContext.h"
#include "products/nvk/commands/ScoreContext.h"

namespace
{
using namespace nvk::test;

// JUCE's parser gives a void value for a file that is missing or is not valid JSON, and that
// prints as "null". A wrong file name therefore shows up as a failed comparison with "null", not
// as a file error.
juce::var golden (const juce::String& fileName)
{
    return juce::JSON::parse (juce::File (OV_SOURCE_DIR).getChildFile ("tests/nvkplugin/data").getChildFile (fileName));
}

class NvkContext : public NvkPluginHost
{
};
} // namespace

// A piano, an organ with pedals, an ossia shown in bars 5 to 8, two flutes of one name, bars
// printed 1, 2, 3, 1, 2 ..., a part and a score subset, two barline groups and a passage.
TEST_F (NvkContext, TheEnsembleFixtureGivesTheGoldenContextAndLabels)
{
    openScore (fixtureScore ("ensemble-score.json"));
    nvk::ActionGetScoreContext action;
    auto context = request (action);
    // Both sides are compared as printed JSON, so the order of the properties and the way numbers
    // are written count as well as the values.
    EXPECT_EQ (juce::JSON::toString (context), juce::JSON::toString (golden ("ensemble-context.json")));

    // The labels are put into the context itself, so the comparison of the unlabelled context has
    // to come before this call.
    nvk::labelContext (context);
    EXPECT_EQ (juce::JSON::toString (nvk::buildPromptContext (context)), juce::JSON::toString (golden ("ensemble-prompt-context.json")));
}

TEST_F (NvkContext, EveryMethodFirstShowsTheFullScore)
{
    const std::pair<const char*, const char*> calls[] = {
        { "getScoreContext", "null" },
        { "readScore", "{'tool': 'getNotes', 'fromBar': 1, 'toBar': 1, 'staffNums': [1], 'maxNotes': 10}" },
        { "executeCommands", "{'commands': []}" },
        { "undo", "null" },
    };
    for (auto [method, argument] : calls)
    {
        // Each method gets a freshly opened score, because the call before it has already switched
        // the display to the full score.
        auto score = fixtureScore ("ensemble-score.json");
        // Part 1 stands for a part being in front; 0 is the full score that each method must
        // switch to.
        score.getDynamicObject()->setProperty ("currentPart", 1);
        openScore (score);
        // As the chat's first request: a chat that has read no score yet works on the one in front.
        ASSERT_TRUE (host.callMethod ("KLE", "RememberScore", juce::Array<juce::var> { juce::var ("OV_Nuvik"), juce::var() }).ok());
        // Makes sure the part really is showing before the call. If it were already 0 here, the
        // check after the call would pass without the method doing anything.
        ASSERT_EQ ((int) dump()["currentPart"], 1);
        const auto reply = call (method, json (argument));
        EXPECT_EQ ((int) dump()["currentPart"], 0) << method;
        EXPECT_NE (juce::JSON::toString (reply), "null") << method;
    }
}

TEST_F (NvkContext, WithNoScoreOpenEachMethodGivesItsNoScoreAnswer)
{
    const auto noScore = "{'success': false, 'error': 'No score is open in Sibelius.'}";
    // A plain failure answers the first two methods, while the other two repeat it under
    // 'context'. The executeCommands answer holds one result, typed 'executeCommands' and not
    // after the command that was sent.
    const std::pair<const char*, juce::String> cases[] = {
        { "getScoreContext", noScore },
        { "readScore", noScore },
        { "executeCommands", "{'results': [{'type': 'executeCommands', 'success': false, 'error': 'No score is open in Sibelius.', "
                             "'summary': ''}], 'context': " + juce::String (noScore) + "}" },
        { "undo", "{'success': false, 'error': 'No score is open in Sibelius.', 'context': " + juce::String (noScore) + "}" },
    };
    // The same argument goes to all four methods, so executeCommands has a real command to refuse
    // here and is not just answering an empty list.
    for (auto& [method, expected] : cases)
        EXPECT_EQ (juce::JSON::toString (call (method, json ("{'commands': [{'type': 'insertBars'}]}"))),
                   juce::JSON::toString (json (expected)))
            << method;
}

TEST_F (NvkContext, ExecuteCommandsWithoutCommandsAnswersTheContextAndChangesNothing)
{
    openScore (plainScore (4));
    const auto before = dump();
    // An empty list, a missing list and no argument object at all must be treated alike.
    for (auto* argument : { "{'commands': []}", "{}", "null" })
    {
        const auto reply = call ("executeCommands", json (argument));
        EXPECT_EQ (juce::JSON::toString (reply["results"]), "[]") << argument;
        EXPECT_EQ ((int) reply["context"]["barCount"], 4) << argument;
    }
    // Compared once after all three calls, so a change made by any of them fails here.
    EXPECT_EQ (juce::JSON::toString (dump()), juce::JSON::toString (before));
}

TEST_F (NvkContext, TheInstalledTextIsTheProductsOwnAndItsMenuEntryTriggersTheKit)
{
    const auto installed = utils::getKitFolder().getChildFile ("OV_Nuvik.plg").loadFileAsString();
    const auto source = juce::File (OV_SOURCE_DIR).getChildFile ("hostplugins/OV_Nuvik.plg").loadFileAsString();
    // Line endings are evened out on both sides, since they may differ between a source tree and
    // an installed copy; any other difference fails.
    EXPECT_EQ (installed.replace ("\r\n", "\n"), source.replace ("\r\n", "\n"));

    const auto run = host.clickMenu ("Nuvik 2026.10.07");
    ASSERT_TRUE (run.ok()) << run.message;
    EXPECT_TRUE (utils::getKitTempFolder().getChildFile ("hostOutbox.txt").loadFileAsString().contains (":NVK.USER_TRIGGER|"));
}

TEST_F (NvkContext, WhileTheChatsScoreIsBehindAnotherItIsNeitherReadNorChangedNorUndone)
{
    openScore (plainScore (4));
    // Reading the context ties the chat to this score. Without it the chat would work on whichever
    // score is in front, and nothing below would be refused.
    call ("getScoreContext", json ("null"));
    // Inserting after bar 0 puts the new bar before bar 1, which takes the score from 4 bars to 5.
    // This is the step the last undo takes back.
    execute (json ("[{'type': 'insertBars', 'count': 1, 'afterBar': 0}]"));
    const auto plain = "/scores/Plain.sib";
    ASSERT_EQ (savedFormOf (plain)["bars"].size(), 5);

    // The user goes on in another score, whose last step is then their own.
    const auto other = openAnotherScore();
    ASSERT_TRUE (host.callMethod ("KLE", "storeScoreMetadata", juce::Array<juce::var> { json ("{'section': 'Mine', 'payload': 'kept'}") }).ok());
    // Taken after the metadata is stored, so an undo that reached the wrong score would remove
    // that entry and differ from this text.
    const auto otherBefore = juce::JSON::toString (savedFormOf (other));
    const juce::String bring = "Bring \"Plain.sib\" to the front in Sibelius to ";
    const juce::String why = ": this panel works on that score.";
    EXPECT_EQ (call ("readScore", json ("{'tool': 'getNotes', 'fromBar': 1, 'toBar': 1, 'staffNums': [1], 'maxNotes': 10}"))["error"].toString(),
               bring + "let the assistant read it" + why);
    EXPECT_EQ (ov::test::elementAt (execute (json ("[{'type': 'insertBars', 'count': 1, 'afterBar': 0}]"))["results"], 0)["error"].toString(),
               bring + "make the assistant's changes" + why);
    const auto undone = call ("undo", json ("null"));
    EXPECT_FALSE ((bool) undone["success"]);
    EXPECT_EQ (undone["error"].toString(), bring + "undo the assistant's last change" + why);
    EXPECT_EQ (juce::JSON::toString (savedFormOf (other)), otherBefore) << "the score in front is untouched";
    EXPECT_EQ (savedFormOf (plain)["bars"].size(), 5);

    bringToFront (plain);
    // Succeeds only if the refused undo left the chat's step in place: the score goes from 5 bars
    // back to 4.
    EXPECT_TRUE ((bool) call ("undo", json ("null"))["success"]);
    EXPECT_EQ (savedFormOf (plain)["bars"].size(), 4);
}
