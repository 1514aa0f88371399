// The score context as the host plug-in builds it in the stand-in, labelled by the kit; the full
// score shown before every method; and the four methods with no score open.
#include "NvkPluginHost.h"

#include "core/KitFolders.h"
#include "products/nvk/ActionGetScoreContext.h"
#include "products/nvk/commands/ScoreContext.h"

namespace
{
using namespace nvk::test;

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
    EXPECT_EQ (juce::JSON::toString (context), juce::JSON::toString (golden ("ensemble-context.json")));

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
        auto score = fixtureScore ("ensemble-score.json");
        score.getDynamicObject()->setProperty ("currentPart", 1);
        openScore (score);
        ASSERT_EQ ((int) dump()["currentPart"], 1);
        const auto reply = call (method, json (argument));
        EXPECT_EQ ((int) dump()["currentPart"], 0) << method;
        EXPECT_NE (juce::JSON::toString (reply), "null") << method;
    }
}

TEST_F (NvkContext, WithNoScoreOpenEachMethodGivesItsNoScoreAnswer)
{
    const auto noScore = "{'success': false, 'error': 'No score is open in Sibelius.'}";
    const std::pair<const char*, juce::String> cases[] = {
        { "getScoreContext", noScore },
        { "readScore", noScore },
        { "executeCommands", "{'results': [{'type': 'executeCommands', 'success': false, 'error': 'No score is open in Sibelius.', "
                             "'summary': ''}], 'context': " + juce::String (noScore) + "}" },
        { "undo", "{'success': true, 'context': " + juce::String (noScore) + "}" },
    };
    for (auto& [method, expected] : cases)
        EXPECT_EQ (juce::JSON::toString (call (method, json ("{'commands': [{'type': 'insertBars'}]}"))),
                   juce::JSON::toString (json (expected)))
            << method;
}

TEST_F (NvkContext, ExecuteCommandsWithoutCommandsAnswersTheContextAndChangesNothing)
{
    openScore (plainScore (4));
    const auto before = dump();
    for (auto* argument : { "{'commands': []}", "{}", "null" })
    {
        const auto reply = call ("executeCommands", json (argument));
        EXPECT_EQ (juce::JSON::toString (reply["results"]), "[]") << argument;
        EXPECT_EQ ((int) reply["context"]["barCount"], 4) << argument;
    }
    EXPECT_EQ (juce::JSON::toString (dump()), juce::JSON::toString (before));
}

TEST_F (NvkContext, TheInstalledTextIsTheProductsOwnAndItsMenuEntryTriggersTheKit)
{
    const auto installed = utils::getKitFolder().getChildFile ("OV_Nuvik.plg").loadFileAsString();
    const auto source = juce::File (OV_SOURCE_DIR).getChildFile ("hostplugins/OV_Nuvik.plg").loadFileAsString();
    EXPECT_EQ (installed.replace ("\r\n", "\n"), source.replace ("\r\n", "\n"));

    const auto run = host.clickMenu ("Nuvik 2026.10.07");
    ASSERT_TRUE (run.ok()) << run.message;
    EXPECT_TRUE (utils::getKitTempFolder().getChildFile ("hostOutbox.txt").loadFileAsString().contains (":NVK.USER_TRIGGER|"));
}
