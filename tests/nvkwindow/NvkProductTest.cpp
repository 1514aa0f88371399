// The assistant product with its window, end to end: the kit's product in this process, the
// assistant's host plug-in in the strict host stand-in and the AI service stand-in.
#include "ChatTurnHost.h"
#include "AssumedMemberLists.h"
#include "PeerMouse.h"

#include "products/nvk/Nuvik.h"
#include "products/nvk/chat/ChatMessages.h"

namespace nvk::test
{
namespace
{
const juce::String deleteRequest = "delete bars 2 to 3";

juce::var demoScore()
{
    // A missing or malformed file gives a void var instead of an error.
    return juce::JSON::parse (juce::File (OV_SOURCE_DIR).getChildFile ("hostsim/demo/demo-score.json"));
}

/** A script in which each request proposes its batch. */
juce::var batchesScript (const std::vector<std::pair<juce::String, juce::String>>& requests)
{
    // A plain pointer until the var at the end takes its reference and with it the ownership.
    auto* script = new juce::DynamicObject();
    // Numbers the steps call_1, call_2 and so on in list order, so no two share an id.
    int n = 0;
    for (const auto& [request, commands] : requests)
        script->setProperty (request, juce::Array<juce::var> { executeStep ("call_" + juce::String (++n), request, commands) });
    return juce::var (script);
}

juce::var deleteScript()
{
    // The script is keyed by the same constant that the tests type, so request and answer cannot
    // drift apart.
    return object ({ { deleteRequest, juce::Array<juce::var> { executeStep ("call_delete_1", "Delete bars 2-3",
        "[{'type': 'deleteBars', 'barNumbering': 'printed', 'fromBar': 2, 'toBar': 3}]") } } });
}
} // namespace

class NvkProduct : public ChatTurnHost
{
protected:
    void SetUp() override
    {
        // Skipping here keeps the test body from running; the bodies need a real window that can
        // take the keyboard focus.
        if (! ov::test::hasDisplay())
            GTEST_SKIP() << "needs a display";
    }

    Nuvik& nuvik() { return productAs<Nuvik>(); }
    State productState() { return nuvik().getState(); }

    void signInProduct()
    {
        // Two flags, because any answer ends the wait: a refused sign-in then fails on ok at once
        // instead of running into the time limit.
        bool done = false, ok = false;
        nuvik().getAccountClient().verify ("window@example.org", "111111", [&] (bool signedIn, juce::String)
        {
            ok = signedIn;
            done = true;
        });
        ASSERT_TRUE (ov::test::runUntil ([&] { return done; }));
        ASSERT_TRUE (ok);
    }

    // Opens the window and asks for the keyboard focus until the input has it, since typeAndReturn
    // sends its keys to the window's peer, which passes them to the focused component. The
    // reference is valid until the window closes.
    NvkGadget& open()
    {
        product->openInterface ({});
        EXPECT_NE (nuvik().getGadget(), nullptr);
        auto& window = *nuvik().getGadget();
        EXPECT_TRUE (ov::test::runUntil ([&]
        {
            window.input.grabKeyboardFocus();
            return window.input.hasKeyboardFocus (false);
        }));
        return window;
    }

    void typeAndReturn (NvkGadget& window, const juce::String& text)
    {
        // Sends one key press per character, with the character as its text, as a keyboard would;
        // the Return that follows submits the request.
        for (auto c : text)
            window.getPeer()->handleKeyPress (juce::KeyPress ((int) c, {}, c));
        window.getPeer()->handleKeyPress (juce::KeyPress (juce::KeyPress::returnKey));
    }

    void closeThroughItsButton (NvkGadget& window)
    {
        // The press goes through the peer at the centre of the title bar's close button. Once the
        // wait ends the window is gone, and the caller's reference to it with it.
        ov::test::clickThroughPeer (window, window.getCloseButtonBounds().getCentre());
        ASSERT_TRUE (ov::test::runUntil ([this] { return nuvik().getGadget() == nullptr; }));
    }

    int signInPrompts()
    {
        int prompts = 0;
        // Counts entries of any role whose actions offer a sign-in, not just the welcome prompt.
        for (const auto& entry : getMessagesTree (productState()))
            prompts += entry["actions"].toString().contains ("signIn") ? 1 : 0;
        return prompts;
    }

    juce::File stateFile() { return nuvik().getTempFolder().getChildFile ("Nuvik.xml"); }

    void executeThroughTheWindow (NvkGadget& window)
    {
        typeAndReturn (window, deleteRequest);
        // The proposal arrives later, and the button has to be both shown and active before a
        // press on it counts.
        ASSERT_TRUE (ov::test::runUntil ([&] { return window.executeButton.isVisible() && window.executeButton.active; }));
        ov::test::clickThroughPeer (window.executeButton);
        // Fits a score of five bars with the delete script: 5 - 2 = 3. Waiting for the end of the
        // turn as well lets the closing message arrive before the test reads on.
        ASSERT_TRUE (ov::test::runUntil ([&] { return barCount() == 3 && ! productState().isBusy(); }));
    }

    /** Presses Undo as the user does; the chat's last entry once the reply is in. */
    juce::String pressUndo (NvkGadget& window)
    {
        // Counted before the press: the product may also be idle just before the turn starts, so
        // the wait asks for a new entry too.
        const auto entries = getMessagesTree (productState()).getNumChildren();
        ov::test::clickThroughPeer (window.undoButton);
        EXPECT_TRUE (ov::test::runUntil ([&] { return ! productState().isBusy() && getMessagesTree (productState()).getNumChildren() > entries; }));
        const auto messages = getMessagesTree (productState());
        const auto last = messages.getChild (messages.getNumChildren() - 1);
        // Gives "role: text", the form in which the expected answers below are written.
        return last["role"].toString() + ": " + last["text"].toString();
    }

    /** Types a request whose script proposes a batch, presses Execute and waits for the answer. */
    void runThroughTheWindow (NvkGadget& window, const juce::String& request)
    {
        typeAndReturn (window, request);
        ASSERT_TRUE (ov::test::runUntil ([&] { return window.executeButton.isVisible() && window.executeButton.active; }))
            << getMessagesTree (productState()).toXmlString();
        ov::test::clickThroughPeer (window.executeButton);
        // Execute is inactive during a busy turn, so the product is idle at the moment of the
        // press and "not busy" alone could hold too early. Send coming back in its place shows
        // that the proposal has been dealt with. No bar count is used, so this works for any
        // batch.
        ASSERT_TRUE (ov::test::runUntil ([&] { return window.sendButton.isVisible() && ! productState().isBusy(); }));
    }

    /** The user's own edit in the host, one undo step of its own. */
    void userEdits (const juce::String& body)
    {
        // The same script name serves every edit, so the one from an earlier call is unloaded
        // first.
        host.unloadPlugin (ov::test::AssumedMemberLists::testScript);
        // The body runs inside a method Run in which score is already the active score; an empty
        // result from the load means no error.
        ASSERT_EQ (host.loadPluginText (ov::test::AssumedMemberLists::testScript, "{\n\tRun \"() {\nscore = Sibelius.ActiveScore;\n" + body + "\n}\"\n}\n"), "");
        const auto r = host.callMethod (ov::test::AssumedMemberLists::testScript, "Run", {});
        ASSERT_TRUE (r.ok()) << r.message;
    }

    /** The host commands run since the log held `from` entries. */
    juce::StringArray commandsSince (int from) const
    {
        const auto log = host.commandLog();
        // Both bounds are clamped, so a start beyond the log gives an empty list: with 5 entries,
        // from 3 gives the last two and from 7 gives none.
        return juce::StringArray (log.begin() + std::min (from, log.size()), std::max (0, log.size() - from));
    }

    /** Another tool's edit: the companion stores a product's settings in the score. */
    void anotherToolEdits()
    {
        // This changes the score without a visible edit, and Undo has to count it as a change all
        // the same.
        const auto stored = host.callMethod ("KLE", "storeScoreMetadata", juce::Array<juce::var> { json ("{'section': 'CVN', 'payload': 'pedals'}") });
        ASSERT_TRUE (stored.ok()) << stored.message;
    }
};

// The three refusals, with the role in front as pressUndo returns it. This one means that no batch
// of the assistant's is left to take back, the next that the score holds a later change, and the
// third that the batch was already undone in the host.
const juce::String nothingToUndo = "error: There is nothing of the assistant's to undo.";
const juce::String changedSince = "error: Nothing was undone: the score was changed after the assistant's last change, by you or another tool, so "
                                  "Sibelius's undo would take back that change instead.";
const juce::String alreadyUndone = "error: Nothing was undone: the assistant's last change is already taken back (undone in Sibelius).";

TEST_F (NvkProduct, OpeningTwiceGivesOneWindowAndOneSignInPrompt)
{
    auto& first = open();
    product->openInterface ({});
    EXPECT_EQ (nuvik().getGadget(), &first);
    // The first opening adds the prompt while signed out; the second must not add another.
    EXPECT_EQ (signInPrompts(), 1);
    EXPECT_EQ (first.creditsLine.getText(), "Not signed in");
    ov::test::runPostedMessages();
    ov::test::writeSnapshot (first.createComponentSnapshot (first.getLocalBounds()), "nvk-window-signed-out.png");
}

TEST_F (NvkProduct, SigningInRetiresEveryBubbleThatOffersIt)
{
    open();
    // Offers two actions, so the test can tell removing the sign-in from removing the whole entry.
    // It is added before the sign-in, which is what clears the offers.
    addChatMessage (productState(), "error", "You've been signed out.", { "signIn", "feedback" });
    addChatMessage (productState(), "user", "delete bar 2");
    signInProduct();

    // The welcome prompt goes; the rest of the conversation stays, without a button to sign in.
    juce::StringArray entries;
    for (const auto& entry : getMessagesTree (productState()))
        entries.add (entry["role"].toString() + ": " + entry["text"].toString() + " [" + entry["actions"].toString() + "]");
    EXPECT_EQ (entries, juce::StringArray ({ "error: You've been signed out. [feedback]", "user: delete bar 2 []" }));
}

TEST_F (NvkProduct, TypingARequestThenExecuteChangesTheScore)
{
    script (deleteScript());
    signInProduct();
    auto& window = open();
    typeAndReturn (window, deleteRequest);
    ASSERT_TRUE (ov::test::runUntil ([&] { return window.executeButton.isVisible() && window.executeButton.active; }));
    // A proposal by itself leaves the score alone: all five bars are there until Execute is
    // pressed.
    EXPECT_EQ (barCount(), 5);
    ov::test::clickThroughPeer (window.executeButton);
    ASSERT_TRUE (ov::test::runUntil ([&] { return barCount() == 3 && ! productState().isBusy(); }));
    const auto messages = getMessagesTree (productState());
    EXPECT_EQ (messages.getChild (messages.getNumChildren() - 1)["text"].toString(), "Deleted bars 2-3.");
    EXPECT_TRUE (window.sendButton.isVisible());
}

TEST_F (NvkProduct, ClosingDuringATurnKeepsItAndReopeningShowsItsAnswer)
{
    script (deleteScript());
    signInProduct();
    auto& window = open();
    typeAndReturn (window, deleteRequest);
    // The turn must already be under way here, or closing the window would not fall inside it.
    ASSERT_TRUE (productState().isBusy());
    closeThroughItsButton (window);
    EXPECT_TRUE (stateFile().existsAsFile());
    // The turn goes on without a window and reaches its proposal; the window opened next has to
    // build its bubbles and buttons from the state.
    ASSERT_TRUE (ov::test::runUntil ([this] { return productState().isAwaitingConfirmation(); }));

    auto& reopened = open();
    const auto& bubbles = reopened.messageList.getContent().bubbles;
    ASSERT_FALSE (bubbles.empty());
    EXPECT_EQ (bubbles.back().role, "proposal");
    EXPECT_TRUE (reopened.executeButton.isVisible());
}

TEST_F (NvkProduct, DestroyingTheProductWithTheWindowOpenKeepsTheConversation)
{
    // Declared outside the block because the file is read after the product has been destroyed.
    juce::File written;
    {
        Nuvik standalone;
        standalone.createAndShowGadget();
        addChatMessage (standalone.getState(), "user", "kept after quitting");
        written = standalone.getTempFolder().getChildFile ("Nuvik.xml");
        // Removes whatever was saved so far, so a file found after the block was written while the
        // product was being destroyed.
        written.deleteFile();
    }
    ASSERT_TRUE (written.existsAsFile());
    EXPECT_TRUE (written.loadFileAsString().contains ("kept after quitting"));
}
TEST_F (NvkProduct, UndoLeavesAnotherToolsLastEditAndSaysWhy)
{
    const struct
    {
        bool executeFirst;
        // A reference to one of the constants above, which outlive the table.
        const juce::String& said;
    } cases[] = { { false, nothingToUndo }, { true, changedSince } };
    for (const auto& c : cases)
    {
        // Each case starts from a fresh score of five bars, so an edit from the case before cannot
        // decide the answer.
        openScore (plainScore (5));
        script (deleteScript());
        signInProduct();
        auto& window = open();
        if (c.executeFirst)
            executeThroughTheWindow (window);
        anotherToolEdits();
        const auto path = frontScorePath();
        // Taken after the other tool's edit, so a match after the press means that this edit is
        // still there.
        const auto before = juce::JSON::toString (savedFormOf (path));
        EXPECT_EQ (pressUndo (window), c.said);
        EXPECT_EQ (juce::JSON::toString (savedFormOf (path)), before) << "the other tool's edit stays";
        closeThroughItsButton (window);
    }
}

TEST_F (NvkProduct, UndoAfterABatchAndAUserEditChangesNothingAndSaysSo)
{
    script (deleteScript());
    signInProduct();
    auto& window = open();
    executeThroughTheWindow (window);
    // The user adds a staff with the host's own command.
    ASSERT_TRUE (host.runCommands ({ "select_all", "add_stave_below" }).isEmpty());
    const auto path = frontScorePath();
    const auto before = juce::JSON::toString (savedFormOf (path));
    // The added staff is now the host's last change, and a host undo would take back that instead
    // of the batch.
    EXPECT_EQ (pressUndo (window), changedSince);
    EXPECT_EQ (juce::JSON::toString (savedFormOf (path)), before);

    // Once the user has taken back their own edit, the batch is the last change again.
    ASSERT_TRUE (host.runCommand ("undo"));
    EXPECT_EQ (pressUndo (window), "info: Undid the last change.");
    EXPECT_EQ (barCount(), 5);
    // The batch has been taken back, so a further press finds nothing of the assistant's and
    // leaves the five bars alone.
    EXPECT_EQ (pressUndo (window), nothingToUndo);
    EXPECT_EQ (barCount(), 5);
}

// The user took the assistant's chord symbol (or lyrics) back with the host's own undo and wrote
// their own in the same place: the assistant's Undo reads the score, sees a change that is not its
// own and runs no host undo, so the user's text stays.
TEST_F (NvkProduct, UndoLeavesTheUsersOwnChordSymbolOrLyricsWrittenWhereTheAssistantsWere)
{
    // The user's edits hit the same places as the batches: a quarter note is 256 units in the
    // host's script language, so the lyric positions 0 and 2 of the batch are 0 and 512 in the
    // edit.
    const struct
    {
        const char* request;
        const char* commands;
        const char* userEdit;
    } cases[] = {
        { "add chord C", "[{'type': 'addChordSymbols', 'barNumbering': 'printed', 'staffNum': 1, 'display': 'text', 'chords': [{'bar': 10, 'position': 0, 'name': 'C'}]}]",
          "score.NthStaff(1).NthBar(10).AddGuitarFrame(0, 'Am7');" },
        { "add lyrics", "[{'type': 'addLyrics', 'barNumbering': 'printed', 'staffNum': 2, 'syllables': [{'bar': 10, 'position': 0, 'duration': 1, 'text': 'sing', 'endOfWord': true}, "
                        "{'bar': 10, 'position': 2, 'duration': 1, 'text': 'high', 'endOfWord': true}], 'voice': 1}]",
          "bar = score.NthStaff(2).NthBar(10);\nbar.AddLyric(0, 256, 'my', 1, 1, 1);\nbar.AddLyric(512, 256, 'words', 1, 1, 1);" },
    };
    for (const auto& c : cases)
    {
        openScore (demoScore());
        script (batchesScript ({ { c.request, c.commands } }));
        signInProduct();
        auto& window = open();
        const auto path = frontScorePath();
        const auto start = juce::JSON::toString (savedFormOf (path));
        runThroughTheWindow (window, c.request);
        // Makes sure the batch did change the score; otherwise the undo and the comparison after
        // it would prove nothing.
        ASSERT_NE (juce::JSON::toString (savedFormOf (path)), start) << c.request;
        ASSERT_TRUE (host.runCommand ("undo"));
        // The host's undo has to bring back exactly the starting score, so that what differs later
        // is the user's own edit.
        ASSERT_EQ (juce::JSON::toString (savedFormOf (path)), start) << c.request;
        userEdits (c.userEdit);
        const auto users = juce::JSON::toString (savedFormOf (path));
        // Read after the test's own undo, so an "undo" found beyond this point was caused by the
        // button.
        const auto logged = host.commandLog().size();

        // The answer is not alreadyUndone, although the batch was undone: the user's edit makes
        // the score differ from what it was before the batch.
        EXPECT_EQ (pressUndo (window), changedSince) << c.request;
        EXPECT_EQ (juce::JSON::toString (savedFormOf (path)), users) << c.request << ": the user's own text stays";
        // The log is checked besides the score, because an undo followed by a redo would leave the
        // same score behind.
        EXPECT_FALSE (commandsSince (logged).contains ("undo")) << c.request << ": no host undo ran";
        closeThroughItsButton (window);
    }
}

// A batch that only adds staccatos is a step of its own; once the user has undone it in the host,
// Undo says so and takes back nothing else (the text added before it stays).
TEST_F (NvkProduct, AStaccatoOnlyBatchIsTakenBackAndOneAlreadyUndoneIsLeft)
{
    openScore (demoScore());
    // One batch text under two requests: the script is keyed by the request, so using the same
    // words twice would leave one entry.
    const auto staccato = "[{'type': 'setArticulations', 'barNumbering': 'printed', 'staffNums': [1], 'fromBar': 10, 'toBar': 10, 'positions': null, 'voice': null, "
                          "'articulation': 'staccato', 'set': true}]";
    script (batchesScript ({ { "add dolce", "[{'type': 'addText', 'barNumbering': 'printed', 'kind': 'plain', 'text': 'dolce', 'staffNums': [1], 'bar': 10, 'position': 0}]" },
                             { "add staccatos", staccato }, { "add them again", staccato } }));
    signInProduct();
    auto& window = open();
    const auto path = frontScorePath();
    runThroughTheWindow (window, "add dolce");
    // The state that both undos below must lead back to: the staccatos gone and the text kept.
    const auto withDolce = juce::JSON::toString (savedFormOf (path));
    runThroughTheWindow (window, "add staccatos");
    ASSERT_NE (juce::JSON::toString (savedFormOf (path)), withDolce);

    EXPECT_EQ (pressUndo (window), "info: Undid the last change.");
    EXPECT_EQ (juce::JSON::toString (savedFormOf (path)), withDolce) << "the staccatos are taken back, the text stays";

    // Once more, the staccatos undone with the host's own undo this time.
    runThroughTheWindow (window, "add them again");
    ASSERT_TRUE (host.runCommand ("undo"));
    ASSERT_EQ (juce::JSON::toString (savedFormOf (path)), withDolce);
    const auto logged = host.commandLog().size();
    // The score is again what it was before the batch, with no other change, so the answer is
    // alreadyUndone and not changedSince. A host undo here would have removed "dolce".
    EXPECT_EQ (pressUndo (window), alreadyUndone);
    EXPECT_EQ (juce::JSON::toString (savedFormOf (path)), withDolce) << "the text added before stays";
    EXPECT_FALSE (commandsSince (logged).contains ("undo"));
}
} // namespace nvk::test
