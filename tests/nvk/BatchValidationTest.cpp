/*
 * Checks the path of a batch of commands from the model's JSON to the payload sent for execution,
 * and the hints given when commands do not fit the user's request. validateCommandBatch looks each
 * type up in a command table, runs its validator and returns either all normalised commands or one
 * error with no commands. The batch tests share a small table whose flags decide confirmation,
 * score changes and local handling. The GuardRails tests need no table and work on the commands,
 * the summary and the request text.
 */
#include "NvkFixtures.h"

#include "products/nvk/commands/AcceptedCommands.h"
#include "products/nvk/commands/BatchValidation.h"
#include "products/nvk/commands/GuardRails.h"
#include "products/nvk/commands/JsonLine.h"

#include "hostlink/WebSocketAction.h"

#include <gtest/gtest.h>

using namespace nvk;
using nvk::test::command;
using nvk::test::json;

namespace
{
// The flags changed here are the ones BatchQuestions reads back: changesScore, local and
// alwaysConfirm. The command "failing" reports its fixed error whenever it is validated, which
// gives a known type with a failing validator.
CommandTable testTable()
{
    auto moveInstrument = command ("moveInstrument");
    moveInstrument.usesBars = false;
    auto goTo = command ("goTo");
    goTo.changesScore = false;
    auto selectObjects = command ("selectObjects");
    selectObjects.changesScore = false;
    auto noteFeedback = command ("noteFeedback");
    noteFeedback.changesScore = false;
    noteFeedback.local = true;
    auto writeNotes = command ("writeNotes");
    writeNotes.alwaysConfirm = true;
    // Sees the commands accepted before it in the same batch.
    auto countEarlier = command ("countEarlier");
    // Writes the number of accepted commands into its own output, so a test can read from the
    // result what a validator was shown.
    countEarlier.validate = [] (const juce::var&, const juce::var&, const AcceptedCommands& accepted,
                                juce::DynamicObject& out, juce::String&) { out.setProperty ("earlier", accepted.size()); };
    return { command ("deleteBars"), command ("addText"), moveInstrument, goTo, selectObjects, noteFeedback, writeNotes,
             command ("failing", "fromBar must be a bar number"), countEarlier };
}

// The text must be a JSON array, because getArray returns null for anything else and is
// dereferenced here.
juce::Array<juce::var> batch (const char* text)
{
    return *json (text).getArray();
}
} // namespace

TEST (BatchValidation, RejectsEmptyOrMissingCommands)
{
    auto table = testTable();
    // An empty array, an object, null and a bare string all end in the same message, so a reply of
    // the wrong shape is treated like one without commands.
    for (auto* text : { "[]", "{}", "null", "'deleteBars'" })
    {
        auto result = validateCommandBatch (json (text), {}, table);
        EXPECT_FALSE (result.ok) << text;
        EXPECT_EQ (result.error, "The AI did not return any command.") << text;
        EXPECT_TRUE (result.commands.isEmpty());
    }
}

TEST (BatchValidation, ReportsTheFirstFailingCommandWithItsNumber)
{
    auto table = testTable();
    struct Case { const char* commands; const char* error; };
    // Commands are numbered from 1 and checking stops at the first failure, so the third command
    // "nothing" is never reported. Types are case sensitive, and an entry that is no object, such
    // as 7, has an empty type. The moveInstrument conflict is found in either order and names the
    // first other command that changes the score, here addText and not deleteBars.
    const Case cases[] = {
        { "[{'type': 'deleteBars'}, {'type': 'deleteBar'}, {'type': 'nothing'}]", "Command 2 (deleteBar): unknown command \"deleteBar\"" },
        { "[{'type': 'failing'}, {'type': 'deleteBar'}]", "Command 1 (failing): fromBar must be a bar number" },
        { "[{'type': 'DeleteBars'}]", "Command 1 (DeleteBars): unknown command \"DeleteBars\"" },
        { "[7]", "Command 1 (): unknown command \"\"" },
        { "[{'type': 'moveInstrument'}, {'type': 'addText'}, {'type': 'deleteBars'}]",
          "moveInstrument renumbers the staves, so it cannot run in the same call as addText. Send only the moveInstrument commands now and do the other edits in the next request." },
        { "[{'type': 'deleteBars'}, {'type': 'moveInstrument'}]",
          "moveInstrument renumbers the staves, so it cannot run in the same call as deleteBars. Send only the moveInstrument commands now and do the other edits in the next request." },
    };
    for (auto& c : cases)
    {
        auto result = validateCommandBatch (json (c.commands), {}, table);
        EXPECT_FALSE (result.ok) << c.commands;
        EXPECT_EQ (result.error, c.error) << c.commands;
        // No partial batch survives: a valid first command is dropped together with the failing
        // second one.
        EXPECT_TRUE (result.commands.isEmpty());
    }
}

TEST (BatchValidation, ACallPastTheCapIsRefusedWithAnErrorTheModelCanActOn)
{
    auto table = testTable();
    auto commands = [] (int count)
    {
        juce::Array<juce::var> list;
        for (int i = 0; i < count; ++i)
            list.add (json ("{'type': 'goTo'}"));
        return juce::var (list);
    };
    // A batch of exactly maxBatchCommands still passes, so the limit is inclusive.
    EXPECT_TRUE (validateCommandBatch (commands (maxBatchCommands), {}, table).ok);
    for (const int count : { maxBatchCommands + 1, 45000 })
    {
        const auto result = validateCommandBatch (commands (count), {}, table);
        EXPECT_FALSE (result.ok);
        // The 100 is written out in the expected text, so a change of maxBatchCommands has to be
        // repeated here.
        EXPECT_EQ (result.error, "The call holds " + juce::String (count) + " commands, but at most 100 fit in one call. "
                                 "Send at most 100 commands now and the rest in the next request.");
        EXPECT_TRUE (result.commands.isEmpty());
    }
}

TEST (BatchValidation, AcceptsNormalisedCommandsInOrder)
{
    auto table = testTable();
    // moveInstrument may share a call with commands that do not change the score, and with further
    // moveInstrument commands.
    for (auto* text : { "[{'type': 'moveInstrument'}, {'type': 'goTo'}]", "[{'type': 'moveInstrument'}, {'type': 'noteFeedback'}]",
                        "[{'type': 'moveInstrument'}, {'type': 'moveInstrument'}]" })
        EXPECT_TRUE (validateCommandBatch (json (text), {}, table).ok) << text;

    // The result holds what the validators wrote, not the input: value is kept and extra
    // disappears. countEarlier reports 1 because deleteBars was accepted before it ran.
    auto result = validateCommandBatch (json ("[{'type': 'deleteBars', 'value': 3, 'extra': 1}, {'type': 'countEarlier'}]"), {}, table);
    ASSERT_TRUE (result.ok);
    EXPECT_EQ (toJsonLine (result.commands), R"([{"type":"deleteBars","value":3},{"type":"countEarlier","earlier":1}])");
}

TEST (BatchValidation, BatchQuestions)
{
    auto table = testTable();
    struct Case { const char* commands; bool confirm; bool changes; };
    // One matching command decides for the whole batch. The unknown type "mystery" counts as
    // changing the score, but it does not ask for confirmation.
    const Case cases[] = {
        { "[{'type': 'goTo'}, {'type': 'selectObjects'}]", false, false },
        { "[{'type': 'goTo'}, {'type': 'mystery'}]", false, true },
        { "[{'type': 'noteFeedback'}, {'type': 'writeNotes'}]", true, true },
        { "[{'type': 'mystery'}]", false, true },
        { "[{'type': 'deleteBars'}]", false, true },
    };
    for (auto& c : cases)
    {
        EXPECT_EQ (needsConfirmation (batch (c.commands), table), c.confirm) << c.commands;
        EXPECT_EQ (changesScore (batch (c.commands), table), c.changes) << c.commands;
    }
    EXPECT_TRUE (isLocalCommand (json ("{'type': 'noteFeedback'}"), table));
    EXPECT_FALSE (isLocalCommand (json ("{'type': 'goTo'}"), table));
    EXPECT_FALSE (isLocalCommand (json ("{'type': 'mystery'}"), table));
    // A known command is described by a sentence, while an unknown one falls back to its bare
    // type.
    EXPECT_EQ (describeCommand (json ("{'type': 'goTo'}"), {}, table), "Do goTo.");
    EXPECT_EQ (describeCommand (json ("{'type': 'mystery'}"), {}, table), "mystery");
}

TEST (BatchValidation, ExecutePayloadWrapsTheCommands)
{
    // A minimal action that supplies only the method name. makeExecutePayload writes into its
    // args, where the whole batch goes under the single key "commands".
    struct Execute final : WebSocketAction
    {
        juce::String getMethodName() override { return "executeCommands"; }
    } request;
    makeExecutePayload (request, batch ("[{'type': 'goTo', 'bar': 2}]"));
    EXPECT_EQ (toJsonLine (request.args), R"({"commands":[{"type":"goTo","bar":2}]})");
}

TEST (GuardRails, HintsForKnownMisreadings)
{
    // Despite its name, oboeStaff adds a staff to the Flute. The mismatch with a request for oboes
    // is what triggers the hint, whereas pianoStaff matches its request and passes.
    const juce::String betweenStaves = "[{'type': 'addSpecialBarline', 'barlineType': 'betweenStaves'}]";
    const juce::String oboeStaff = "[{'type': 'addStaff', 'instrument': 'Flute'}]";
    const juce::String pianoStaff = "[{'type': 'addStaff', 'instrument': 'Piano'}]";
    const juce::String removePiano = "[{'type': 'removeInstrument', 'instruments': [{'name': 'Piano', 'staves': 2}]}]";
    auto addInstrument = [] (const char* where) { return "[{'type': 'addInstrument', 'where': '" + juce::String (where) + "'}]"; };

    struct Case { juce::String commands; const char* summary; const char* request; const char* hintStart; };
    // Cases come mostly in groups with the same command, where the wording decides. Only the
    // user's request counts as evidence: "above the horns" in the request permits the placement,
    // but the same words in the summary do not. "default" claims no placement and needs no
    // support. Removing the two-staff Piano is questioned when the request speaks of an ossia, and
    // accepted when it names the piano.
    const Case cases[] = {
        { betweenStaves, "Join barlines", "join the barlines from staff 1 to 3", "addSpecialBarline betweenStaves only changes" },
        { betweenStaves, "Add a barline", "add a between-staves barline in bar 4", "" },
        { oboeStaff, "Add oboes", "add two oboes", "the request names a new instrument (oboe); use searchInstrumentTypes" },
        { pianoStaff, "Add a staff", "add a staff to the piano", "" },
        { addInstrument ("above"), "Add trumpet", "add a trumpet above the horns", "" },
        { addInstrument ("above"), "Add trumpet above the horns", "add a trumpet", "the user did not ask to place the new instrument above or below" },
        { addInstrument ("top"), "Add trumpet", "add a trumpet at the top", "" },
        { addInstrument ("bottom"), "Add trumpet", "add a trumpet", "the user did not ask for the top or bottom of the score" },
        { addInstrument ("default"), "Add trumpet", "add a trumpet", "" },
        { removePiano, "Remove ossia", "remove the ossia", "removeInstrument deletes the whole Piano (2 staves), but the request is about one staff or ossia." },
        { removePiano, "Remove piano", "remove the piano instrument", "" },
        { removePiano, "Remove piano", "remove the piano", "" },
    };
    for (auto& c : cases)
    {
        // The temporary string behind toRawUTF8 lives until the end of this full expression, so
        // batch can parse it here. The pointer must not be stored for later use.
        auto hint = checkRequestIntent (batch (c.commands.replaceCharacter ('\'', '"').toRawUTF8()), c.summary, c.request, {});
        if (juce::String (c.hintStart).isEmpty())
            EXPECT_EQ (hint, "") << c.request;
        else
            EXPECT_TRUE (hint.startsWith (c.hintStart)) << c.request << " -> " << hint;
    }
    // The table compares only how a hint starts, so one hint is pinned in full. It names the
    // requested instrument in the singular, oboe for "oboes", and takes Flute from the command.
    EXPECT_EQ (checkRequestIntent (batch (oboeStaff.replaceCharacter ('\'', '"').toRawUTF8()), "", "add two oboes", {}),
               "the request names a new instrument (oboe); use searchInstrumentTypes and addInstrument with where above/below "
               "and otherStaffNum, not addStaff (which gives Flute an extra staff)");
}

TEST (GuardRails, ScoreEdge)
{
    struct Case { const char* text; bool edge; };
    // Matching ignores case and looks for whole words, so "TOP" counts but "topmost" and "bottoms"
    // do not. It does not look at what the word refers to: "on top of the horns" counts as well.
    const Case cases[] = {
        { "put it at the top", true }, { "Move to the TOP.", true }, { "the bottom staff", true },
        { "the end of the score", true }, { "on top of the horns", true }, { "the topmost staff", false },
        { "add a trumpet", false }, { "bottoms up", false },
    };
    for (auto& c : cases)
        EXPECT_EQ (mentionsScoreEdge (c.text), c.edge) << c.text;
}
