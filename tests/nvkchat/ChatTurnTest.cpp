// A turn from the typed sentence to the host: context, model, proposal, confirmation words,
// execution, history, sign-in, clearing and the host watch.
#include "ChatTurnHost.h"

namespace nvk::test
{
namespace
{
const juce::String deleteRequest = "delete bars 2 to 3";
const juce::String proposalText = "proposal: Delete bars 2-3\n- Delete bars 2-3\nPress Execute to apply, or Cancel.";
const juce::String silentText = "Sibelius did not respond. Make sure a score is open and the Nuvik plug-in is installed.";

// Returns the delete request's script merged with further requests. An entry in 'more' with the
// same sentence would replace the delete script, and the default void var adds nothing.
juce::var deleteScript (const juce::var& more = {})
{
    auto requests = object ({ { deleteRequest, juce::Array<juce::var> { executeStep ("call_delete_1", "Delete bars 2-3",
        "[{'type': 'deleteBars', 'barNumbering': 'printed', 'fromBar': 2, 'toBar': 3}]") } } });
    if (auto* extra = more.getDynamicObject())
        for (auto& member : extra->getProperties())
            requests.getDynamicObject()->setProperty (member.name, member.value);
    return requests;
}
} // namespace

class ChatTurns : public ChatTurnHost
{
};

TEST_F (ChatTurns, DeleteBarsIsProposedConfirmedAndExecutedOnTheScore)
{
    // The second request expects two history entries: the sentence that asked for the deletion and
    // the answer that includes its result.
    script (deleteScript (object ({ { "thanks", juce::Array<juce::var> { object ({ { "answer", "You're welcome." },
                                                                                   { "expect", object ({ { "historyEntries", 2 } }) } }) } } })));
    say (deleteRequest);
    EXPECT_EQ (chat(), juce::StringArray ("user: " + deleteRequest, proposalText));
    EXPECT_TRUE (state.isAwaitingConfirmation());
    // A proposal leaves the score alone; the bars go after the confirm word.
    EXPECT_EQ (barCount(), 5);

    say ("OK.");
    EXPECT_EQ (barCount(), 3);
    EXPECT_EQ (chat(), juce::StringArray ("user: " + deleteRequest, proposalText, "user: OK.", "assistant: Deleted bars 2-3."));
    EXPECT_FALSE (state.isAwaitingConfirmation());

    const auto records = logRecords();
    // One turn leaves two records, one for the proposal and one for the execution, tied together
    // by the same turnId.
    ASSERT_EQ (records.size(), 2);
    EXPECT_EQ (records[0]["event"].toString(), "turn");
    EXPECT_EQ (records[0]["outcome"].toString(), "proposed");
    EXPECT_EQ (records[0]["detail"].toString(), "Delete bars 2-3");
    EXPECT_EQ (records[1]["event"].toString(), "executed");
    EXPECT_EQ (records[1]["turnId"].toString(), records[0]["turnId"].toString());
    EXPECT_EQ (records[1]["results"][0]["summary"].toString(), "Deleted bars 2-3.");

    // The next turn carries the executed pair as history, before the new user message.
    say ("thanks");
    EXPECT_EQ (lastMessage(), "assistant: You're welcome.");
    const auto bodies = chatBodies();
    // Three sentences were typed but two reached the service: "OK." is handled by the controller
    // without asking the model.
    ASSERT_EQ (bodies.size(), 2);
    const auto messages = bodies[1]["messages"];
    // The history pair sits at 1 and 2, after the opening message, and the new request comes last,
    // with the score context placed in front of its text.
    ASSERT_EQ (messages.size(), 4);
    EXPECT_EQ (messages[1]["content"].toString(), deleteRequest);
    EXPECT_EQ (messages[2]["content"].toString(), "Delete bars 2-3\nResult:\nDeleted bars 2-3.");
    EXPECT_TRUE (lastContent (bodies[1]).startsWith ("Score context:\n{"));
    EXPECT_TRUE (lastContent (bodies[1]).endsWith ("\n\nRequest: thanks"));
    EXPECT_EQ (service.violations(), juce::StringArray());
}

TEST_F (ChatTurns, ConfirmAndCancelWordsAreMatchedExactly)
{
    // Spaces around the text, capitals and closing punctuation do not matter, but the words must
    // match as a whole: "NO" cancels, while "no thanks" cancels and then goes to the model. The
    // order of the tail tells the two apart: a cancel word is shown before "Cancelled.", a new
    // request after it.
    const struct
    {
        const char* typed;
        int barsAfter;
        juce::StringArray tail;
    } cases[] = {
        { "OK.", 3, { "user: OK.", "assistant: Deleted bars 2-3." } },
        { "  do it!  ", 3, { "user: do it!", "assistant: Deleted bars 2-3." } },
        { "Never mind!!", 5, { "user: Never mind!!", "info: Cancelled." } },
        { "NO", 5, { "user: NO", "info: Cancelled." } },
        // Anything else cancels and is a new request of its own.
        { "no thanks", 5, { "info: Cancelled.", "user: no thanks", "assistant: Fine." } },
        { "yes please", 5, { "info: Cancelled.", "user: yes please", "assistant: Fine." } },
    };
    script (deleteScript (object ({ { "no thanks", juce::Array<juce::var> { answerStep ("Fine.") } },
                                    { "yes please", juce::Array<juce::var> { answerStep ("Fine.") } } })));
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed);
        // Three bars would be left after a confirmed case, so each round starts from a new
        // five-bar score and an empty chat.
        openScore (plainScore (5));
        controller->clearConversation();
        say (deleteRequest);
        ASSERT_TRUE (state.isAwaitingConfirmation());
        say (c.typed);
        EXPECT_EQ (barCount(), c.barsAfter);
        EXPECT_FALSE (state.isAwaitingConfirmation());
        const auto all = chat();
        // Compares the last lines of the chat with the tail. For "OK." the chat has four lines and
        // the tail two, so the comparison starts at index 2, just after the proposal.
        EXPECT_EQ (juce::StringArray (all.begin() + all.size() - c.tail.size(), c.tail.size()), c.tail);
    }
    EXPECT_EQ (service.violations(), juce::StringArray());
}

TEST_F (ChatTurns, BlankTextAndTextWhileBusyAreNotShown)
{
    script (deleteScript());
    controller->send ("  \t ");
    EXPECT_EQ (chat(), juce::StringArray());
    // Calls send directly because say would wait for the turn to end, and the next calls must
    // arrive while it is still running.
    controller->send (deleteRequest);
    ASSERT_TRUE (state.isBusy());
    controller->send ("and bar 4");
    controller->clearConversation();
    // Sending, clearing and undoing are all ignored while busy; the chat below still holds the
    // first request and its proposal, and one request reached the service.
    controller->undo();
    settle();
    EXPECT_EQ (chat(), juce::StringArray ("user: " + deleteRequest, proposalText));
    EXPECT_EQ (chatBodies().size(), 1);
}

TEST_F (ChatTurns, SignedOutShowsThePromptAndSendsNothing)
{
    // The remembered email picks the prompt: with none the user is welcomed as new, with one they
    // are told they were signed out.
    const struct
    {
        const char* email;
        const char* prompt;
    } cases[] = {
        { "", "info: Welcome to Nuvik (Beta)! Sign in with your email to get free requests and start editing your score in plain English. [signIn]" },
        { "ana@example.org", "info: You've been signed out. Sign in to continue. [signIn]" },
    };
    for (const auto& c : cases)
    {
        controller->clearConversation();
        // A token made of spaces counts as no token.
        preferences.setDeviceToken ("  ");
        preferences.setAccountEmail (c.email);
        say ("delete bar 2");
        EXPECT_EQ (chat(), juce::StringArray ("user: delete bar 2", c.prompt));
        // Opening the window again does not repeat the prompt.
        controller->promptSignInIfNeeded();
        EXPECT_EQ (chat().size(), 2);
    }
    // The prompt is held back while it is already in the chat, not once per session, so after
    // clearing it appears again.
    controller->clearConversation();
    controller->promptSignInIfNeeded();
    EXPECT_EQ (chat().size(), 1);
    EXPECT_TRUE (chatBodies().isEmpty());
    EXPECT_FALSE (logFile.exists());
}

TEST_F (ChatTurns, ClearEmptiesTheChatAndDropsAWaitingProposal)
{
    // "ok" is scripted as a request of its own, so the answer proves that the word went to the
    // model and not to the dropped proposal.
    script (deleteScript (object ({ { "ok", juce::Array<juce::var> { answerStep ("Nothing to confirm.") } } })));
    say (deleteRequest);
    ASSERT_TRUE (state.isAwaitingConfirmation());
    controller->clearConversation();
    EXPECT_EQ (chat(), juce::StringArray());
    EXPECT_FALSE (state.isAwaitingConfirmation());
    // With the proposal gone, a confirm word is an ordinary request.
    say ("ok");
    EXPECT_EQ (chat(), juce::StringArray ("user: ok", "assistant: Nothing to confirm."));
    EXPECT_EQ (barCount(), 5);
}

TEST_F (ChatTurns, ASilentHostFailsTheTurnAndItsLateContextIsIgnored)
{
    script (deleteScript());
    // Comes after script, which would otherwise leave the controller with its default watch of
    // 15000 ms.
    makeController (1500);
    // Holding starts before the sentence is sent, so the request for the score context is the one
    // left unanswered.
    holdHostRequests = true;
    say (deleteRequest);
    EXPECT_EQ (lastMessage(), "error: " + silentText);
    releaseHeldRequests();
    // The late context adds no line and starts no model request: the chat keeps the sentence and
    // the error.
    EXPECT_EQ (chat().size(), 2);
    EXPECT_TRUE (chatBodies().isEmpty());
    EXPECT_EQ (controller->lastTurnDraft().actual, "Error: " + silentText);

    // Releasing also ended the holding, so the same controller can now complete a turn, which
    // shows that the timeout left nothing behind.
    say (deleteRequest);
    EXPECT_EQ (lastMessage(), proposalText);
}

TEST_F (ChatTurns, ABatchTheHostAnswersLateIsReportedNotDropped)
{
    script (deleteScript());
    makeController (1500);
    say (deleteRequest);
    // Holding starts after the proposal, so the context got through and the confirmed batch is
    // what the host leaves unanswered.
    holdHostRequests = true;
    say ("OK");
    // Unlike a missing context, a batch already posted may still run, so the error warns against
    // simply trying again.
    EXPECT_EQ (lastMessage(), "error: " + silentText + " The change may still be applied: check the score before trying again.");
    EXPECT_EQ (barCount(), 5);

    releaseHeldRequests();
    EXPECT_EQ (barCount(), 3);
    // The turn had already ended with an error, so the late result arrives as an info entry. It is
    // also logged as executed and taken into the feedback draft.
    EXPECT_EQ (lastMessage(), "info: Deleted bars 2-3.");
    const auto records = logRecords();
    ASSERT_FALSE (records.isEmpty());
    EXPECT_EQ (records.getLast()["event"].toString(), "executed");
    EXPECT_EQ (controller->lastTurnDraft().actual, "Proposed: Delete bars 2-3\nDeleted bars 2-3.");
}

TEST_F (ChatTurns, AnUndoTheHostAnswersLateIsStillShown)
{
    // Without the confirmation the deletion runs at once, which gives the undo something to take
    // back.
    preferences.setConfirmBeforeExecute (false);
    script (deleteScript());
    makeController (1500);
    say (deleteRequest);
    ASSERT_EQ (barCount(), 3);
    holdHostRequests = true;
    controller->undo();
    // undo returns before the host has answered, so the test waits here for the watch to run out.
    settle();
    EXPECT_EQ (lastMessage(), "error: " + silentText + " The change may still be applied: check the score before trying again.");
    releaseHeldRequests();
    EXPECT_EQ (barCount(), 5);
    EXPECT_EQ (lastMessage(), "info: Undid the last change. [feedback]");
    EXPECT_FALSE (state.isBusy());
}

TEST_F (ChatTurns, TheHistoryKeepsTheLastTwelveEntries)
{
    script (object ({ { "hello", juce::Array<juce::var> { answerStep ("Hi.") } },
                      { "how many?", juce::Array<juce::var> { object ({ { "answer", "Twelve." },
                                                                        { "expect", object ({ { "historyEntries", 12 } }) } }) } } }));
    // Seven turns leave 14 entries, a question and an answer each, so the oldest turn has to go
    // for the 12 that the script expects.
    for (int i = 0; i < 7; ++i)
        say ("hello");
    say ("how many?");
    EXPECT_EQ (lastMessage(), "assistant: Twelve.");
    EXPECT_EQ (service.violations(), juce::StringArray());
}
} // namespace nvk::test
