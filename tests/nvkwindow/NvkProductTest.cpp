// The assistant product with its window, end to end: the kit's product in this process, the
// assistant's host plug-in in the strict host stand-in and the AI service stand-in.
#include "ChatTurnHost.h"
#include "PeerMouse.h"

#include "products/nvk/Nuvik.h"
#include "products/nvk/chat/ChatMessages.h"

namespace nvk::test
{
namespace
{
const juce::String deleteRequest = "delete bars 2 to 3";

juce::var deleteScript()
{
    return object ({ { deleteRequest, juce::Array<juce::var> { executeStep ("call_delete_1", "Delete bars 2-3",
        "[{'type': 'deleteBars', 'barNumbering': 'printed', 'fromBar': 2, 'toBar': 3}]") } } });
}
} // namespace

class NvkProduct : public ChatTurnHost
{
protected:
    void SetUp() override
    {
        if (! ov::test::hasDisplay())
            GTEST_SKIP() << "needs a display";
    }

    Nuvik& nuvik() { return productAs<Nuvik>(); }
    State productState() { return nuvik().getState(); }

    void signInProduct()
    {
        bool done = false, ok = false;
        nuvik().getAccountClient().verify ("window@example.org", "111111", [&] (bool signedIn, juce::String)
        {
            ok = signedIn;
            done = true;
        });
        ASSERT_TRUE (ov::test::runUntil ([&] { return done; }));
        ASSERT_TRUE (ok);
    }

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
        for (auto c : text)
            window.getPeer()->handleKeyPress (juce::KeyPress ((int) c, {}, c));
        window.getPeer()->handleKeyPress (juce::KeyPress (juce::KeyPress::returnKey));
    }

    void closeThroughItsButton (NvkGadget& window)
    {
        ov::test::clickThroughPeer (window, window.getCloseButtonBounds().getCentre());
        ASSERT_TRUE (ov::test::runUntil ([this] { return nuvik().getGadget() == nullptr; }));
    }

    int signInPrompts()
    {
        int prompts = 0;
        for (const auto& entry : getMessagesTree (productState()))
            prompts += entry["actions"].toString().contains ("signIn") ? 1 : 0;
        return prompts;
    }

    juce::File stateFile() { return nuvik().getTempFolder().getChildFile ("Nuvik.xml"); }

    void executeThroughTheWindow (NvkGadget& window)
    {
        typeAndReturn (window, deleteRequest);
        ASSERT_TRUE (ov::test::runUntil ([&] { return window.executeButton.isVisible() && window.executeButton.active; }));
        ov::test::clickThroughPeer (window.executeButton);
        ASSERT_TRUE (ov::test::runUntil ([&] { return barCount() == 3 && ! productState().isBusy(); }));
    }

    /** Presses Undo as the user does; the chat's last entry once the reply is in. */
    juce::String pressUndo (NvkGadget& window)
    {
        const auto entries = getMessagesTree (productState()).getNumChildren();
        ov::test::clickThroughPeer (window.undoButton);
        EXPECT_TRUE (ov::test::runUntil ([&] { return ! productState().isBusy() && getMessagesTree (productState()).getNumChildren() > entries; }));
        const auto messages = getMessagesTree (productState());
        const auto last = messages.getChild (messages.getNumChildren() - 1);
        return last["role"].toString() + ": " + last["text"].toString();
    }

    /** Another tool's edit: the companion stores a product's settings in the score. */
    void anotherToolEdits()
    {
        const auto stored = host.callMethod ("KLE", "storeScoreMetadata", juce::Array<juce::var> { json ("{'section': 'CVN', 'payload': 'pedals'}") });
        ASSERT_TRUE (stored.ok()) << stored.message;
    }
};

const juce::String nothingToUndo = "error: There is nothing of the assistant's to undo.";
const juce::String changedSince = "error: Nothing was undone: the score was changed after the assistant's last change, by you or another tool. Undo that in Sibelius first.";

TEST_F (NvkProduct, OpeningTwiceGivesOneWindowAndOneSignInPrompt)
{
    auto& first = open();
    product->openInterface ({});
    EXPECT_EQ (nuvik().getGadget(), &first);
    EXPECT_EQ (signInPrompts(), 1);
    EXPECT_EQ (first.creditsLine.getText(), "Not signed in");
    ov::test::runPostedMessages();
    ov::test::writeSnapshot (first.createComponentSnapshot (first.getLocalBounds()), "nvk-window-signed-out.png");
}

TEST_F (NvkProduct, SigningInRetiresEveryBubbleThatOffersIt)
{
    open();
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
    ASSERT_TRUE (productState().isBusy());
    closeThroughItsButton (window);
    EXPECT_TRUE (stateFile().existsAsFile());
    ASSERT_TRUE (ov::test::runUntil ([this] { return productState().isAwaitingConfirmation(); }));

    auto& reopened = open();
    const auto& bubbles = reopened.messageList.getContent().bubbles;
    ASSERT_FALSE (bubbles.empty());
    EXPECT_EQ (bubbles.back().role, "proposal");
    EXPECT_TRUE (reopened.executeButton.isVisible());
}

TEST_F (NvkProduct, DestroyingTheProductWithTheWindowOpenKeepsTheConversation)
{
    juce::File written;
    {
        Nuvik standalone;
        standalone.createAndShowGadget();
        addChatMessage (standalone.getState(), "user", "kept after quitting");
        written = standalone.getTempFolder().getChildFile ("Nuvik.xml");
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
        const juce::String& said;
    } cases[] = { { false, nothingToUndo }, { true, changedSince } };
    for (const auto& c : cases)
    {
        openScore (plainScore (5));
        script (deleteScript());
        signInProduct();
        auto& window = open();
        if (c.executeFirst)
            executeThroughTheWindow (window);
        anotherToolEdits();
        const auto path = frontScorePath();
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
    EXPECT_EQ (pressUndo (window), changedSince);
    EXPECT_EQ (juce::JSON::toString (savedFormOf (path)), before);

    // Once the user has taken back their own edit, the batch is the last change again.
    ASSERT_TRUE (host.runCommand ("undo"));
    EXPECT_EQ (pressUndo (window), "info: Undid the last change.");
    EXPECT_EQ (barCount(), 5);
    EXPECT_EQ (pressUndo (window), nothingToUndo);
    EXPECT_EQ (barCount(), 5);
}
} // namespace nvk::test
