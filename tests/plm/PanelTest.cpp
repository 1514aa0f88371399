// The panel on the desktop, driven through its window: Return applies, Shift+Return adds a line,
// "Apply" sends the editor's text, and a script the product refuses shows its message.
#include "PeerMouse.h"
#include "PlmInput.h"

#include "products/plm/LayoutScript.h"
#include "products/plm/PlmState.h"

namespace
{
using ov::test::PlmInput;

/** Records what the panel asks the product to apply; answers with the error text it is given. */
class PlmRecordingSender final : public plm::IPlmActionSender
{
public:
    // The answer goes back within the call, so a test must set it before pressing Return or Apply.
    // An empty answer means the script was accepted.
    juce::String applyLayoutScript (const juce::String& script) override
    {
        applied.add (script);
        return answer;
    }

    // Scripts stay in the order sent, repeats included, so a test can also count how often the
    // panel sent something.
    juce::StringArray applied;
    juce::String answer;
};

// Puts the panel on the desktop with a bare state tree and the recording sender, so what it sends
// and shows can be checked without a product or a host.
class PlmPanel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! ov::test::hasDisplay())
            GTEST_SKIP() << "the panel needs a display";
        state.setProperty (plm::PlmState::layoutScript, "12a4 - 22a3 - 30a3", nullptr);
        panel = std::make_unique<plm::PlmGadget> (state, sender);
        // Gives the panel a window and peer of its own, through which the tests send their keys
        // and clicks.
        panel->addToDesktop (0);
        panel->setTopLeftPosition (10, 10);
        panel->setVisible (true);
        // A fatal failure in SetUp keeps the test body from running, so no test types into a
        // window without focus.
        ASSERT_TRUE (PlmInput::focusEditor (*panel)) << "the panel's window never got the keyboard focus";
    }

    // The panel was built on the state and the sender, so it goes before them. After a skipped
    // SetUp it is still null and the reset does nothing.
    void TearDown() override { panel.reset(); }

    juce::ValueTree state { plm::PlmState::State };
    PlmRecordingSender sender;
    std::unique_ptr<plm::PlmGadget> panel;
};
} // namespace

TEST_F (PlmPanel, ReturnAppliesTheWholeScriptAndLeavesTheTextAsItWas)
{
    // The false moves the caret without selecting, so the typed text is appended and does not
    // replace the script.
    panel->getEditor().moveCaretToEnd (false);
    PlmInput::type (*panel, " - 40a2");
    PlmInput::pressReturn (*panel);
    EXPECT_EQ (sender.applied, juce::StringArray ("12a4 - 22a3 - 30a3 - 40a2"));
    EXPECT_EQ (panel->getEditor().getText(), "12a4 - 22a3 - 30a3 - 40a2");
}

TEST_F (PlmPanel, ShiftReturnStartsANewLineAndSendsNothing)
{
    panel->getEditor().moveCaretToEnd (false);
    PlmInput::pressReturn (*panel, juce::ModifierKeys::shiftModifier);
    PlmInput::type (*panel, "40a2");
    EXPECT_TRUE (sender.applied.isEmpty());
    EXPECT_EQ (panel->getEditor().getText(), "12a4 - 22a3 - 30a3\n40a2");
    PlmInput::pressReturn (*panel);
    // The line break is sent as typed; the script parser accepts it between entries just like a
    // hyphen.
    EXPECT_EQ (sender.applied, juce::StringArray ("12a4 - 22a3 - 30a3\n40a2"));
}

TEST_F (PlmPanel, PressingApplyTwiceSendsTheScriptTwice)
{
    ov::test::clickThroughPeer (panel->getApplyButton());
    ov::test::clickThroughPeer (panel->getApplyButton());
    // The panel does not compare a script with the one it sent before, so unchanged text goes out
    // again.
    EXPECT_EQ (sender.applied, juce::StringArray ({ "12a4 - 22a3 - 30a3", "12a4 - 22a3 - 30a3" }));
}

TEST_F (PlmPanel, ARefusedScriptShowsItsMessageUntilTheNextApply)
{
    // The editor's script is in fact valid here, which shows that the message comes from the
    // sender's answer and not from a check in the panel.
    sender.answer = "Could not recognize syntax of page 2: '22'. Write " + juce::String (plm::layoutEntryForm) + ".";
    PlmInput::pressReturn (*panel);
    EXPECT_EQ (panel->getErrorText(), sender.answer);
    ov::test::writeSnapshot (panel->createComponentSnapshot (panel->getLocalBounds()), "widgets_plm_panel_error.png");

    sender.answer = {};
    ov::test::clickThroughPeer (panel->getApplyButton());
    EXPECT_EQ (panel->getErrorText(), juce::String());
    EXPECT_EQ (sender.applied.size(), 2);
}

TEST_F (PlmPanel, ARefusalGoesOnceTheTextNoLongerHasItsFaultAndAHostNoteStays)
{
    state.setProperty (plm::PlmState::layoutScript, "12a4 - 22 - 30a3", nullptr);
    ov::test::runPostedMessages (2); // the editor settles its new text before a key reaches it
    // Parses whatever the editor holds at the time of the call, so the same lambda yields the
    // fault now and an empty text once the script has been mended.
    const auto refusal = [this] { return plm::parseLayoutScript (panel->getEditor().getText())["error"].toString(); };
    sender.answer = refusal();
    ASSERT_TRUE (sender.answer.contains ("page 2: '22'"));
    PlmInput::pressReturn (*panel);
    ASSERT_EQ (panel->getErrorText(), sender.answer);

    // An edit that leaves the fault leaves its message.
    panel->getEditor().moveCaretToEnd (false);
    // Page 2 still reads '22' after this, so parsing gives the same fault as before.
    PlmInput::type (*panel, " - 40a2");
    ov::test::runPostedMessages(); // the editor tells of a change in a posted message
    EXPECT_EQ (panel->getEditor().getText(), "12a4 - 22 - 30a3 - 40a2");
    EXPECT_EQ (panel->getErrorText(), sender.answer);

    // Position 9 lies just behind the "22" in "12a4 - 22", so typing there turns the faulty entry
    // into 22a3.
    panel->getEditor().setCaretPosition (9);
    PlmInput::type (*panel, "a3");
    ov::test::runPostedMessages();
    EXPECT_EQ (panel->getEditor().getText(), "12a4 - 22a3 - 30a3 - 40a2");
    EXPECT_EQ (refusal(), juce::String());
    EXPECT_EQ (panel->getErrorText(), juce::String()) << "the fixed script still shows its old fault";

    // What the host did with a script sent is true of the score whatever is typed after it.
    panel->showMessage ("The score ends at bar 18, so bars 19 to 40 were not laid out.");
    // The script has no fault at this point, so a panel that judged every message by parsing the
    // text would drop the note on this key.
    PlmInput::type (*panel, " ");
    ov::test::runPostedMessages();
    EXPECT_EQ (panel->getErrorText(), "The score ends at bar 18, so bars 19 to 40 were not laid out.");
}

TEST_F (PlmPanel, KeysAfterAnotherWindowTookTheFocusReachTheEditorAtItsCaret)
{
    panel->getEditor().moveCaretToEnd (false);
    // Stays open until the test ends. The caret was placed before it took the focus, and the typed
    // text must still land at that spot.
    ov::test::FocusTakingWindow otherWindow;
    ASSERT_TRUE (otherWindow.takeFocus());

    PlmInput::type (*panel, " - 40a2");
    PlmInput::pressReturn (*panel);
    EXPECT_EQ (panel->getEditor().getText(), "12a4 - 22a3 - 30a3 - 40a2");
    EXPECT_EQ (sender.applied, juce::StringArray ("12a4 - 22a3 - 30a3 - 40a2"));
}

TEST_F (PlmPanel, TheEditorFollowsTheScriptInTheStateWhateverWasTyped)
{
    PlmInput::type (*panel, "xyz");
    // The typed text is given up in favour of the state. The editor is read right after this call,
    // so it has to be updated within the property change, not in a later message.
    state.setProperty (plm::PlmState::layoutScript, "8a2", nullptr);
    EXPECT_EQ (panel->getEditor().getText(), "8a2");
}

TEST_F (PlmPanel, ThePanelHasNoHeadAndItsPartsSitBelowTheFreeStrip)
{
    EXPECT_FALSE (panel->isHeadVisible());
    EXPECT_EQ (panel->getBodyBounds().getWidth(), 440);
    EXPECT_EQ (panel->getBodyBounds().getHeight(), 200);
    const auto inner = panel->getBodyInnerArea().toNearestInt();
    // The editor starts 50 below the top of the inner area and is 90 shorter than it: 50 for the
    // free strip and 40 for the button, which so ends exactly at the inner area's bottom edge.
    EXPECT_EQ (panel->getEditor().getBounds(), juce::Rectangle<int> (inner.getX(), inner.getY() + 50, inner.getWidth(), inner.getHeight() - 90));
    EXPECT_EQ (panel->getApplyButton().getBounds(), panel->getEditor().getBounds().withY (panel->getEditor().getBottom()).withHeight (40));
    EXPECT_EQ (panel->getEditor().getFont().getTypefaceName(), "Courier New");
    ov::test::writeSnapshot (panel->createComponentSnapshot (panel->getLocalBounds()), "widgets_plm_panel.png");
}

TEST_F (PlmPanel, AnEmptyEditorShowsASampleInGreyThatApplyDoesNotSend)
{
    state.setProperty (plm::PlmState::layoutScript, "", nullptr);
    ASSERT_EQ (panel->getEditor().getText(), juce::String());
    auto& editor = panel->getEditor();
    // The framework shows the sample while the editor does not hold the focus.
    editor.giveAwayKeyboardFocus();
    // Giving up the focus may not take effect at once, and a snapshot taken too early would show
    // an editor without its sample.
    ASSERT_TRUE (ov::test::runUntil ([&] { return ! editor.hasKeyboardFocus (false); }));
    const auto shot = editor.createComponentSnapshot (editor.getLocalBounds());
    ov::test::writeSnapshot (panel->createComponentSnapshot (panel->getLocalBounds()), "widgets_plm_panel_empty.png");
    // The sample's brightest pixel stays well below the typed text's colour.
    const auto typed = editor.findColour (juce::TextEditor::textColourId);
    // The brightest pixel in the top left corner, where the text begins, stands for the sample's
    // colour. It must lie more than 0.1 above the background, or nothing was drawn, and more than
    // 0.2 below the typed text. The jmin limits keep the scan inside a smaller snapshot.
    float brightest = 0.0f;
    for (int y = 0; y < juce::jmin (24, shot.getHeight()); ++y)
        for (int x = 0; x < juce::jmin (160, shot.getWidth()); ++x)
            brightest = juce::jmax (brightest, shot.getPixelAt (x, y).getBrightness());
    EXPECT_GT (brightest, editor.findColour (juce::TextEditor::backgroundColourId).getBrightness() + 0.1f) << "no sample shown";
    EXPECT_LT (brightest, typed.getBrightness() - 0.2f) << "the sample looks typed";
    ov::test::clickThroughPeer (panel->getApplyButton());
    // A list holding one empty string differs from an empty list: Apply did send, and what it sent
    // was the empty script. Refusing that is left to the sender.
    EXPECT_EQ (sender.applied, juce::StringArray ({ "" })) << "the sample was sent as the script";
}
