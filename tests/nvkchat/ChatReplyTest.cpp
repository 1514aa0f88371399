// What the controller does with the model's replies: read steps and their limit, tool mistakes
// answered to the model, validation retries, local commands, the confirmation preference and undo.
#include "ChatTurnHost.h"

namespace nvk::test
{
namespace
{
// Scripts sequences of model replies and follows how the controller answers them, through the chat
// lines, the request bodies, the log records and the score's bar count. An expectation attached to
// a step checks the tool result that arrives with that request, so it concerns the step before it.
// Mismatches are collected by the service, which is why tests end by asking for its violations.
// Undo and feedback timing use a clock that the test moves by hand.
const juce::String readSignatures = "{'barNumbering': 'printed', 'fromBar': null, 'toBar': null}";
const juce::String readLimit = "Read limit reached. Answer now with what you already know, or call execute_score_commands.";
const juce::String deleteCommand = "[{'type': 'deleteBars', 'barNumbering': 'printed', 'fromBar': 2, 'toBar': 3}]";

// Wraps a braced list as a juce::Array, so that even a single step reaches the script as a list.
juce::var steps (std::initializer_list<juce::var> list)
{
    return juce::Array<juce::var> (list);
}

/** A 200 reply the service passes on unchecked, calling a tool the request never offered. */
// The name as it stands in the reply's JSON.
juce::var unofferedToolStep (const juce::String& name = "getChords")
{
    // The name is pasted into the JSON text unescaped, so a caller can pass escapes such as \n for
    // the client's parser to decode.
    const juce::String body = R"({"choices":[{"message":{"role":"assistant","content":null,"tool_calls":[{"id":"call_chords","type":"function",)"
                              R"("function":{"name":")" + name + R"(","arguments":"{}"}}]}}],"usage":{"prompt_tokens":10,"completion_tokens":2}})";
    return object ({ { "raw", object ({ { "status", 200 }, { "body", body }, { "contentType", "application/json" } }) } });
}
} // namespace

class ChatReplies : public ChatTurnHost
{
};

TEST_F (ChatReplies, FiveReadsAreAnsweredTheSixthGetsTheLimitAndASeventhFails)
{
    juce::Array<juce::var> reads;
    // Steps 2 to 6 see the results of reads 1 to 5. Step 7 sees the answer to read 6, which is the
    // limit text, and its own read then fails the turn.
    for (int i = 1; i <= 7; ++i)
    {
        auto step = toolStep ("call_read_" + juce::String (i), "getSignatures", readSignatures);
        reads.add (i == 1 ? step : expectingTool (step, i <= 6 ? "\"barLength\":4" : readLimit));
    }
    script (object ({ { "what time is the piece in?", reads } }));
    say ("what time is the piece in?");
    EXPECT_EQ (lastMessage(), "error: The assistant needed too many steps. Try a more specific request.");
    EXPECT_EQ (chatBodies().size(), 7);
    EXPECT_EQ (service.violations(), juce::StringArray());
    const auto turn = logRecords().getLast();
    EXPECT_EQ (turn["outcome"].toString(), "failed");
    // The refused sixth and seventh reads leave no entry among the read steps.
    EXPECT_EQ (turn["readSteps"].size(), 5);
}

// The model's tool name is told back as every refusal tells the model's text: escaped, on one line.
TEST_F (ChatReplies, AnUnknownToolsNameIsToldBackEscaped)
{
    // The JSON escapes decode to a line feed and a control character. The answer to the model must
    // spell both as escapes again, which keeps the error on one line.
    script (object ({ { "find the chords", steps ({
        unofferedToolStep (R"(get\nChords\u0085)"),
        expectingTool (answerStep ("There is no such tool."), R"(Error: unknown tool "get\nChords\u0085".)") }) } }));
    say ("find the chords");
    EXPECT_EQ (lastMessage(), "assistant: There is no such tool.");
    EXPECT_EQ (service.violations(), juce::StringArray());
}

TEST_F (ChatReplies, UnknownToolsAndInvalidReadArgumentsAreAnsweredToTheModel)
{
    // Three mistakes or reads in a row, each checked one step later: the unknown tool, then staff
    // 7 as an invalid argument, then the search that finds the oboe.
    script (object ({ { "find the chords", steps ({
        unofferedToolStep(),
        expectingTool (toolStep ("call_notes", "getNotes", "{'staffNums': [7], 'barNumbering': 'printed', 'fromBar': 1, 'toBar': 2}"),
                       "Error: unknown tool \"getChords\"."),
        expectingTool (toolStep ("call_search", "searchInstrumentTypes", "{'query': 'oboe'}"),
                       "Invalid arguments: "),
        expectingTool (answerStep ("There are no chords to find."), "oboe") }) } }));
    say ("find the chords");
    EXPECT_EQ (lastMessage(), "assistant: There are no chords to find.");
    EXPECT_EQ (service.violations(), juce::StringArray());
    const auto bodies = chatBodies();
    ASSERT_EQ (bodies.size(), 4);
    // The third request carries the answer to the getNotes call, the second step.
    EXPECT_TRUE (lastContent (bodies[2]).endsWith (". Fix them and call the tool again.")) << lastContent (bodies[2]);
    const auto readSteps = logRecords().getLast()["readSteps"];
    // Rejected calls count as read steps too, logged with an error instead of a result size.
    ASSERT_EQ (readSteps.size(), 3);
    EXPECT_EQ (readSteps[0]["error"].toString(), "unknown tool");
    EXPECT_TRUE (readSteps[1]["error"].toString().isNotEmpty());
    EXPECT_GT ((int) readSteps[2]["resultChars"], 0);
}

TEST_F (ChatReplies, ToolResultsAreCutToTheLimitInCodePoints)
{
    // 29999 accents and one letter make exactly 30000 code points and pass whole, though they take
    // 59999 bytes in UTF-8. One letter more and the text is cut to 30000, with the note added
    // after it.
    const juce::String accented = juce::String::repeatedString (juce::CharPointer_UTF8 ("\xc3\xa9"), 29999);
    EXPECT_EQ (limitToolResult (accented + "a"), accented + "a");
    EXPECT_EQ (limitToolResult (accented + "ab"), accented + "a\n[Result truncated. Ask for fewer staves or bars at a time.]");
}

TEST_F (ChatReplies, ALongReadReachesTheModelCutWithTheNote)
{
    // Sixteen four-note chords in each of 90 bars read as far more than the limit.
    auto score = plainScore (90);
    // juce::var arrays are shared by reference, so adding through this pointer changes the score
    // itself.
    auto* objects = score["staves"][0]["objects"].getArray();
    // Sixteen chords of 64 units fill a bar of 1024, which gives 90 * 16 = 1440 chords and 5760
    // pitches to read.
    for (int bar = 1; bar <= 90; ++bar)
        for (int i = 0; i < 16; ++i)
            objects->add (json ("{'bar': " + juce::String (bar) + ", 'type': 'NoteRest', 'position': " + juce::String (i * 64)
                                + ", 'duration': 64, 'notes': [{'pitch': 60}, {'pitch': 64}, {'pitch': 67}, {'pitch': 71}]}"));
    openScore (score);
    const juce::String note = "\n[Result truncated. Ask for fewer staves or bars at a time.]";
    script (object ({ { "read every note", steps ({
        toolStep ("call_notes", "getNotes", "{'staffNums': [1], 'barNumbering': 'internal', 'fromBar': 1, 'toBar': 90}"),
        expectingTool (answerStep ("That is a lot of notes."), note) }) } }));
    say ("read every note");
    EXPECT_EQ (lastMessage(), "assistant: That is a lot of notes.");
    const auto bodies = chatBodies();
    ASSERT_EQ (bodies.size(), 2);
    const auto content = lastContent (bodies[1]);
    // The note comes on top of the limit and is not counted in the 30000.
    EXPECT_EQ (content.length(), 30000 + note.length());
    EXPECT_TRUE (content.startsWith ("{\"format\":"));
    // The log records the size before the cut, so it shows how much the model asked for.
    EXPECT_GT ((int) logRecords().getLast()["readSteps"][0]["resultChars"], 30000);
    EXPECT_EQ (service.violations(), juce::StringArray());
}

TEST_F (ChatReplies, TwoValidationRetriesThenTheBatchErrorFailsTheTurn)
{
    const auto bad = [] (int i) { return executeStep ("call_bad_" + juce::String (i), "Delete bar 9",
                                                      "[{'type': 'deleteBars', 'barNumbering': 'internal', 'fromBar': 9, 'toBar': null}]"); };
    // The first two failures go back to the model as tool results. The third has no retry left and
    // ends the turn after three requests.
    script (object ({ { "delete bar 9", steps ({ bad (1), expectingTool (bad (2), "Validation failed: Command 1 (deleteBars): "),
                                                 expectingTool (bad (3), "The score has 5 bars. Nothing was changed.") }) } }));
    say ("delete bar 9");
    // The user gets the bare batch error, without the "Validation failed" lead and the closing
    // sentence meant for the model.
    EXPECT_EQ (lastMessage(), "error: Command 1 (deleteBars): internal bars 9-9 are out of range (the score has 5 bars)");
    EXPECT_EQ (chatBodies().size(), 3);
    EXPECT_EQ (logRecords().getLast()["attempts"].size(), 3);
    EXPECT_EQ (service.violations(), juce::StringArray());
}

TEST_F (ChatReplies, NotedRemarksAreAnsweredLocallyAndGoWithTheEdit)
{
    // A batch holding only a remark needs no confirmation and ends as a text turn. The "and again"
    // step expects two history entries, matching the remark and its local reply.
    script (object ({
        { "you never listen", steps ({ executeStep ("call_note", "", "[{'type': 'noteFeedback', 'text': 'The user felt unheard.'}]") }) },
        { "that was bar 3, delete bars 2 to 3", steps ({ executeStep ("call_both", "Delete bars 2-3",
            "[{'type': 'noteFeedback', 'text': 'Deleted the wrong bars.'}, {'type': 'deleteBars', 'barNumbering': 'printed', 'fromBar': 2, 'toBar': 3}]") }) },
        { "and again", steps ({ object ({ { "answer", "Sure." }, { "expect", object ({ { "historyEntries", 2 } }) } }) }) } }));
    say ("you never listen");
    EXPECT_EQ (lastMessage(), "assistant: Noted for improvement.");
    EXPECT_EQ (barCount(), 5);
    const auto records = logRecords();
    // The remark is logged as its own record ahead of the record of the turn.
    ASSERT_EQ (records.size(), 2);
    EXPECT_EQ (records[0]["event"].toString(), "feedback");
    EXPECT_EQ (records[1]["outcome"].toString(), "text");
    EXPECT_EQ (records[1]["detail"].toString(), "Noted for improvement.");
    say ("and again");

    controller->clearConversation();
    say ("that was bar 3, delete bars 2 to 3");
    // In a mixed batch the remark is acknowledged at once, while the deletion still waits for
    // Execute.
    EXPECT_EQ (chat(), juce::StringArray ("user: that was bar 3, delete bars 2 to 3", "info: Noted for improvement.",
                                          "proposal: Delete bars 2-3\n- Delete bars 2-3\nPress Execute to apply, or Cancel."));
    EXPECT_EQ (service.violations(), juce::StringArray());
}

TEST_F (ChatReplies, WithoutConfirmationAScoreChangeRunsAtOnce)
{
    preferences.setConfirmBeforeExecute (false);
    script (object ({ { "delete bars 2 to 3", steps ({ executeStep ("call_delete", "Delete bars 2-3", deleteCommand) }) } }));
    say ("delete bars 2 to 3");
    EXPECT_EQ (chat(), juce::StringArray ("user: delete bars 2 to 3", "assistant: Deleted bars 2-3."));
    EXPECT_EQ (barCount(), 3);
    const auto turn = logRecords().getLast();
    // An unconfirmed run is logged within the turn's own record, with the outcome "executed".
    EXPECT_EQ (turn["event"].toString(), "turn");
    EXPECT_EQ (turn["outcome"].toString(), "executed");
}

TEST_F (ChatReplies, UndoOffersFeedbackOnlyRightAfterAnExecution)
{
    preferences.setConfirmBeforeExecute (false);
    script (object ({ { "delete bars 2 to 3", steps ({ executeStep ("call_delete", "Delete bars 2-3", deleteCommand) }) } }));
    say ("delete bars 2 to 3");
    ASSERT_EQ (barCount(), 3);
    // Moves the test's clock instead of waiting. Undo offers the feedback button 59 seconds after
    // the execution but not after 61, the second case below.
    now = now + juce::RelativeTime::seconds (59);
    controller->undo();
    settle();
    EXPECT_EQ (barCount(), 5);
    EXPECT_EQ (lastMessage(), "info: Undid the last change. [feedback]");
    EXPECT_EQ (controller->lastTurnDraft().actual, "Deleted bars 2-3.\n(undone)");
    // The batch is already undone, so a second undo must refuse rather than reach back to an edit
    // that was not the assistant's.
    controller->undo();
    settle();
    EXPECT_EQ (lastMessage(), "error: There is nothing of the assistant's to undo.");
    EXPECT_EQ (barCount(), 5) << "the edit before the batch stays";

    // The first undo restored the five bars, so the same scripted request is valid again.
    say ("delete bars 2 to 3");
    now = now + juce::RelativeTime::seconds (61);
    controller->undo();
    settle();
    EXPECT_EQ (lastMessage(), "info: Undid the last change.");
}

TEST_F (ChatReplies, UndoCancelsAWaitingProposalFirst)
{
    script (object ({ { "delete bars 2 to 3", steps ({ executeStep ("call_delete", "Delete bars 2-3", deleteCommand) }) } }));
    say ("delete bars 2 to 3");
    // Undo first cancels the proposal and then still looks for an executed batch, which gives two
    // lines: the cancellation and the refusal.
    controller->undo();
    settle();
    const auto lines = chat();
    // Skips the user's line and the proposal, the first two entries of the chat.
    EXPECT_EQ (juce::StringArray (lines.begin() + 2, 2), juce::StringArray ("info: Cancelled.", "error: There is nothing of the assistant's to undo."));
    EXPECT_FALSE (state.isAwaitingConfirmation());
    EXPECT_EQ (controller->lastTurnDraft().actual, "Proposed: Delete bars 2-3\n(cancelled)");
}
} // namespace nvk::test
