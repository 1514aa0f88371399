// Turns whose batch only steers the view: the confirmation preference asks only about batches that
// change the score, so going to a bar runs at once either way.
#include "ChatTurnHost.h"

namespace nvk::test
{
namespace
{
// Both commands are written without the array brackets, so that a test can send one alone or join
// them into a batch.
const juce::String goToCommand = "{'type': 'goTo', 'barNumbering': 'printed', 'bar': 4, 'page': null}";
const juce::String renumberCommand = "{'type': 'setBarNumber', 'barNumbering': 'printed', 'bar': 2, 'number': 10}";
} // namespace

class ChatViewTurns : public ChatTurnHost
{
};

TEST_F (ChatViewTurns, AGoToOnlyBatchRunsAtOnceWhateverThePreference)
{
    for (auto confirm : { true, false })
    {
        preferences.setConfirmBeforeExecute (confirm);
        // The host's command log keeps growing over both rounds, so the test compares against the
        // count before the turn.
        const auto commandsBefore = host.commandLog().size();
        script (object ({ { "go to bar 4", juce::Array<juce::var> { executeStep ("call_goto", "Go to bar 4", "[" + goToCommand + "]") } } }));
        say ("go to bar 4");
        EXPECT_EQ (chat(), juce::StringArray ("user: go to bar 4", "assistant: Went to bar 4.")) << confirm;
        EXPECT_FALSE (state.isAwaitingConfirmation()) << confirm;
        EXPECT_EQ (host.commandLog().size(), commandsBefore + 1) << confirm;
        EXPECT_EQ (host.commandLog().strings.getLast(), "goto_selection_start") << confirm;
        EXPECT_EQ (logRecords().getLast()["outcome"].toString(), "executed") << confirm;
        EXPECT_EQ (service.violations(), juce::StringArray()) << confirm;
        // The chat is compared as a whole in the next round, so it has to start empty.
        controller->clearConversation();
    }
}

TEST_F (ChatViewTurns, AGoToBesideAScoreChangeIsProposedWithItWithoutTheAlwaysHeading)
{
    script (object ({ { "number bar 2 as 10 and show me bar 4",
                        juce::Array<juce::var> { executeStep ("call_both", "Renumber bar 2", "[" + renumberCommand + ", " + goToCommand + "]") } } }));
    say ("number bar 2 as 10 and show me bar 4");
    // The heading is the model's summary. The goTo is listed beside the change and waits with it,
    // so the empty command log shows that the view has not moved yet.
    EXPECT_EQ (lastMessage(), "proposal: Renumber bar 2\n- Number bar 2 as 10\n- Go to bar 4\nPress Execute to apply, or Cancel.");
    EXPECT_TRUE (state.isAwaitingConfirmation());
    EXPECT_EQ (host.commandLog().size(), 0);

    say ("OK.");
    // The goTo keeps the bar that was printed as 4 when the batch was proposed. With bar 2
    // numbered 10, bar 3 is 11 and that bar is 12, which is the number reported.
    EXPECT_EQ (lastMessage(), "assistant: Bar 2 is now numbered 10.\nWent to bar 12.");
    EXPECT_EQ (dump()["barFormats"][0]["numberFrom"].toString(), "10");
    EXPECT_EQ (service.violations(), juce::StringArray());
}
} // namespace nvk::test
