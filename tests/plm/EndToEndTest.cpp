// The product in a kit linked over a real socket to the strict stand-in running the installed
// host plug-in: the menu opens the panel with the score's layout, and scripts typed into the
// panel's window lay the score out.
#include "PlmInput.h"
#include "PlmScoreHost.h"

namespace
{
using ov::test::PlmInput;

// Fixture that drives the whole path: keys typed into the panel's window become a script, Return
// or Apply sends it over the link, and the outcome is read back from the score with breakOf,
// breaks and systemStarts. The score changes some time after the key press, so a test first waits
// for one break that the script must set and then checks the rest. openFromMenu has to come first,
// because typeAndApply dereferences the panel without checking for null.
class PlmEndToEnd : public ov::test::PlmScoreHost
{
protected:
    void SetUp() override
    {
        if (! ov::test::hasDisplay())
            GTEST_SKIP() << "the panel needs a display";
    }

    /** Opens the panel from the host's Plug-ins menu and waits until it shows the host's script. */
    void openFromMenu (const juce::String& script)
    {
        const auto run = host.clickMenu ("Pelmar 2025.8");
        ASSERT_TRUE (run.ok()) << run.message;
        ASSERT_TRUE (ov::test::runUntil ([this, script]
        {
            // Each poll also runs processHostOutbox, so the wait does work and does not merely
            // watch. The panel is fetched anew every time, since it is null until it has been
            // opened.
            kit->processHostOutbox();
            auto* panel = pelmar().getGadget();
            return panel != nullptr && panel->isShowing() && panel->getEditor().getText() == script;
        })) << (pelmar().getGadget() != nullptr ? pelmar().getGadget()->getEditor().getText() : "no panel");
        ASSERT_TRUE (PlmInput::focusEditor (*pelmar().getGadget())) << "the panel's window never got the keyboard focus";
    }

    /** Replaces the editor's text by typing, then presses Return. */
    void typeAndApply (const juce::String& script)
    {
        auto& panel = *pelmar().getGadget();
        // Ctrl+A selects the old script so that the first typed character replaces it; without
        // this the new text would be mixed into the old.
        PlmInput::press (panel, juce::KeyPress ('a', juce::ModifierKeys::ctrlModifier, 0));
        PlmInput::type (panel, script);
        // Checked before Return, so a lost key fails here and not later as a puzzling layout.
        ASSERT_EQ (panel.getEditor().getText(), script);
        PlmInput::pressReturn (panel);
    }
};
} // namespace

TEST_F (PlmEndToEnd, TheMenuOpensThePanelWithTheScoresLayout)
{
    openFromMenu ("12a4 - 22a3 - 30a3");
}

TEST_F (PlmEndToEnd, ReturnLaysOutEveryBarOfPageOneAsItsOwnSystem)
{
    openFromMenu ("12a4 - 22a3 - 30a3");
    // A failed ASSERT inside openFromMenu only returns from that helper; without this check the
    // test would go on with a panel that may be null.
    ASSERT_FALSE (HasFatalFailure());
    typeAndApply ("4a4 - 8a2");
    ASSERT_TRUE (ov::test::runUntil ([this] { return breakOf (8) == 4; })) << breaks();
    // Page 1 gives bars 1 to 4 a system each, and page 2 splits bars 5 to 8 into 5-6 and 7-8. A
    // bar inside a system reads 1, a system's last bar 2 and a page's last bar 4.
    EXPECT_EQ (breaks(), "1:2 2:2 3:2 4:4 5:1 6:2 7:1 8:4");
    // Only the start is compared, because the script says nothing about bar 9 onwards.
    EXPECT_TRUE (systemStarts().startsWith ("[[1, 2, 3, 4], [5, 7]")) << systemStarts();
    EXPECT_EQ (pelmar().getGadget()->getErrorText(), juce::String());
    EXPECT_TRUE (hostMessages().isEmpty()) << hostMessages().joinIntoString ("\n");
}

TEST_F (PlmEndToEnd, AScriptWithAnErrorShowsItsMessageAndChangesNothing)
{
    openFromMenu ("12a4 - 22a3 - 30a3");
    ASSERT_FALSE (HasFatalFailure());
    typeAndApply ("4a4 - 8");
    ASSERT_TRUE (ov::test::runUntil ([this]
    {
        return pelmar().getGadget()->getErrorText() == "Could not recognize syntax of page 2: '8'. Write one entry per page: its last bar, the letter a and its number of systems, such as 8a2.";
    })) << pelmar().getGadget()->getErrorText();
    // A later script goes the same way; had the first been sent, its pages would be there first.
    typeAndApply ("2a1");
    ASSERT_TRUE (ov::test::runUntil ([this] { return breakOf (2) == 4; })) << breaks();
    // One page of bars 1 and 2 in a single system. An entry for bar 3 or 4 would have come from
    // page 1 of the refused script, which was valid by itself.
    EXPECT_EQ (breaks(), "1:1 2:4");
    EXPECT_EQ (pelmar().getGadget()->getErrorText(), juce::String());
}

TEST_F (PlmEndToEnd, AScriptEndingNoPageSaysWhyAndSendsNothing)
{
    const juce::String usage = ": write one entry per page: its last bar, the letter a and its number of systems, such as 8a2.";
    struct Case { juce::String script, told; };
    // The first two scripts hold no entry at all, the other three only entries whose last bar
    // reads as 0; the two groups get different messages.
    const Case cases[] = {
        { "", "The layout script is empty" + usage },
        { " - - ", "The layout script is empty" + usage },
        { "a", "The layout script names no page's last bar" + usage },
        { "0a0", "The layout script names no page's last bar" + usage },
        { "0a2 - 0a1", "The layout script names no page's last bar" + usage },
    };
    openFromMenu ("12a4 - 22a3 - 30a3");
    ASSERT_FALSE (HasFatalFailure());
    const auto before = breaks();
    auto& panel = *pelmar().getGadget();
    for (const auto& c : cases)
    {
        SCOPED_TRACE ("script '" + c.script.toStdString() + "'");
        PlmInput::press (panel, juce::KeyPress ('a', juce::ModifierKeys::ctrlModifier, 0));
        // Deleting the selection matters for the empty script: typing nothing would leave the old
        // text in place.
        PlmInput::press (panel, juce::KeyPress (juce::KeyPress::deleteKey));
        PlmInput::type (panel, c.script);
        ASSERT_EQ (panel.getEditor().getText(), c.script);
        ov::test::clickThroughPeer (panel.getApplyButton());
        // Read straight after the click with no waiting, so the refusal has to be shown within the
        // click itself.
        EXPECT_EQ (panel.getErrorText(), c.told);
    }
    // Anything sent would reach the score before this script does.
    typeAndApply ("2a1");
    ASSERT_TRUE (ov::test::runUntil ([this] { return breakOf (2) == 4; })) << breaks();
    EXPECT_EQ (breakOf (1), 1) << "was " << before << ", now " << breaks();
    EXPECT_TRUE (hostMessages().isEmpty()) << hostMessages().joinIntoString ("\n");
}

TEST_F (PlmEndToEnd, BarsPastTheScoresEndAreIgnored)
{
    openFromMenu ("12a4 - 22a3 - 30a3");
    ASSERT_FALSE (HasFatalFailure());
    typeAndApply ("4a2 - 40a2");
    // Page 2 spans bars 5 to 40, which is 36 bars in two systems of 18: 5-22 and 23-40. Bar 22
    // therefore ends a system, while bar 30 lies inside the second one and reads 1.
    ASSERT_TRUE (ov::test::runUntil ([this] { return breakOf (22) == 2; })) << breaks();
    EXPECT_EQ (breakOf (30), 1);
    EXPECT_TRUE ((bool) host.dumpScore()["redraw"]);
    EXPECT_TRUE (hostMessages().isEmpty()) << hostMessages().joinIntoString ("\n");
}

TEST_F (PlmEndToEnd, AScriptReachingPastTheScoresEndSaysWhatWasLeftOut)
{
    openFromMenu ("12a4 - 22a3 - 30a3");
    ASSERT_FALSE (HasFatalFailure());
    typeAndApply ("12a4 - 50a2");
    // Page 2 asks for bars 13 to 50 in two systems of 19, 13-31 and 32-50. The score stops at bar
    // 30, inside the first, so one system remains.
    const juce::String told = "The score ends at bar 30, so bars 31 to 50 were left out: page 2 has 1 system instead of 2.";
    ASSERT_TRUE (ov::test::runUntil ([this, told] { return pelmar().getGadget()->getErrorText() == told; }))
        << pelmar().getGadget()->getErrorText();
    EXPECT_EQ (breakOf (12), 4) << breaks();
    EXPECT_EQ (breakOf (30), 1) << "the last system runs on to the score's end: " << breaks();

    // A script within the score clears the message.
    typeAndApply ("12a4 - 30a2");
    EXPECT_EQ (pelmar().getGadget()->getErrorText(), juce::String());
    // Bars 13 to 30 make two systems of nine, 13-21 and 22-30.
    ASSERT_TRUE (ov::test::runUntil ([this] { return breakOf (30) == 4 && breakOf (21) == 2; })) << breaks();
    // Gives a late message from the host time to arrive, so the next check would catch one that
    // appears after the layout is done.
    ov::test::pumpFor (200);
    EXPECT_EQ (pelmar().getGadget()->getErrorText(), juce::String());
}
