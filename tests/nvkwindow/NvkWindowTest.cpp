// The assistant's window: layout, typing and the turn buttons, the credits badge and status notes.
#include "WindowFixture.h"

#include "products/nvk/chat/ChatMessages.h"

#include <algorithm>
#include <cmath>

namespace nvk::test
{
namespace
{
// Drives the assistant's window by keys and clicks and by changes to the shared state, and checks
// what it shows and what it asks for. The fixture records the requests in calls instead of running
// a turn, so busy and awaiting change only when a test sets them. The window follows the state at
// once, and most checks read it straight after the change. The status note tests wait in real
// time, because a note ends by a delay.
const juce::KeyPress returnKey { juce::KeyPress::returnKey };
const juce::KeyPress shiftReturn { juce::KeyPress::returnKey, juce::ModifierKeys::shiftModifier, 0 };

// The contrast ratio of two opaque colours as the web's accessibility guidelines define it.
double contrastRatio (juce::Colour a, juce::Colour b)
{
    const auto luminance = [] (juce::Colour c)
    {
        const auto linear = [] (juce::uint8 v)
        {
            const auto x = v / 255.0;
            // Turns a stored channel value into linear light: small values are divided, the others
            // follow a power curve. 10 / 255 = 0.0392 still takes the first branch, 11 / 255 =
            // 0.0431 the second.
            return x <= 0.03928 ? x / 12.92 : std::pow ((x + 0.055) / 1.055, 2.4);
        };
        // The weights add up to 1, so white has luminance 1 and black 0.
        return 0.2126 * linear (c.getRed()) + 0.7152 * linear (c.getGreen()) + 0.0722 * linear (c.getBlue());
    };
    const auto la = luminance (a), lb = luminance (b);
    // The lighter colour goes on top, so the order of the arguments does not matter. The result
    // runs from 1 for equal colours to 1.05 / 0.05 = 21 for black and white.
    return (std::max (la, lb) + 0.05) / (std::min (la, lb) + 0.05);
}
} // namespace

class NvkWindow : public WindowFixture
{
};

TEST_F (NvkWindow, EveryPartHasItsFixedPlace)
{
    // Some places overlap on purpose of the swap: Send (330 to 430) lies over Execute (250 to 340)
    // and Cancel (350 to 430), which replace it while a proposal waits. The working label ends at
    // 324, before Send begins.
    const std::vector<std::pair<juce::Component*, juce::Rectangle<int>>> places {
        { &window->settingsButton, { 10, 10, 80, 28 } },   { &window->betaBadge, { 206, 12, 36, 16 } },
        { &window->title, { 226, 10, 171, 20 } },          { &window->messageList, { 10, 50, 420, 390 } },
        { &window->creditsLine, { 10, 450, 336, 20 } },    { &window->feedbackButton, { 330, 450, 100, 20 } },
        { &window->input, { 10, 480, 420, 64 } },          { &window->undoButton, { 10, 560, 100, 30 } },
        { &window->clearButton, { 120, 560, 60, 30 } },    { &window->workingLabel, { 186, 560, 138, 32 } },
        { &window->executeButton, { 250, 560, 90, 32 } },  { &window->sendButton, { 330, 560, 100, 32 } },
        { &window->cancelButton, { 350, 560, 80, 32 } },
    };
    EXPECT_EQ (window->getBounds().getWidth(), 440);
    EXPECT_EQ (window->getBounds().getHeight(), 600);
    for (auto& [component, place] : places)
        EXPECT_EQ (component->getBounds(), place) << component->getName() << " " << component->getBounds().toString();
    // 412 + 20 = 432 leaves 8 pixels to the right edge of 440, the same as above the button.
    EXPECT_EQ (window->getCloseButtonBounds(), juce::Rectangle<int> (412, 8, 20, 20));
}

TEST_F (NvkWindow, ReturnSendsTheTrimmedTextShiftReturnAddsALineAndBlanksStay)
{
    type ("  delete");
    press (shiftReturn);
    type ("bar 2  ");
    EXPECT_EQ (window->input.getText(), "  delete\nbar 2  ");
    press (returnKey);
    // The blanks at both ends are gone while the line break inside is kept.
    EXPECT_EQ (calls, juce::StringArray ("send delete\nbar 2"));
    EXPECT_EQ (window->input.getText(), "");

    type ("   ");
    press (returnKey);
    click (window->sendButton);
    // A blank text is neither sent nor cleared, whether by Return or by the button.
    EXPECT_EQ (window->input.getText(), "   ");
    EXPECT_EQ (calls.size(), 1);

    window->input.setText ("thanks");
    click (window->sendButton);
    EXPECT_EQ (calls[1], "send thanks");
}

TEST_F (NvkWindow, BusyGreysTheTurnButtonsAndKeepsTheTypedText)
{
    setBusy (state, true);
    for (auto* button : { &window->sendButton, &window->undoButton, &window->clearButton, &window->executeButton })
        EXPECT_FALSE (button->active) << button->text;
    // These stay usable during a turn, Cancel among them even while it is not shown.
    for (auto* button : { &window->cancelButton, &window->settingsButton, &window->feedbackButton })
        EXPECT_TRUE (button->active) << button->text;
    EXPECT_TRUE (window->workingLabel.isVisible());
    EXPECT_EQ (window->workingLabel.getText(), "Working...");
    // It can be read on the panel and covers none of the buttons shown beside it.
    const auto panel = juce::Colour (0xff3f4040);
    // The label's colour may be partly transparent, so it is laid over the panel first; the ratio
    // is defined for opaque colours.
    const auto text = panel.overlaidWith (window->workingLabel.findColour (juce::Label::textColourId));
    // 4.5 is the least contrast that the guidelines ask for text of normal size at level AA.
    EXPECT_GE (contrastRatio (text, panel), 4.5) << text.toDisplayString (true);
    for (auto* button : { &window->sendButton, &window->undoButton, &window->clearButton, &window->executeButton, &window->cancelButton })
        if (button->isVisible())
            EXPECT_FALSE (window->workingLabel.getBounds().intersects (button->getBounds())) << button->text;
    ov::test::writeSnapshot (window->createComponentSnapshot (window->getLocalBounds()), "nvk-window-busy.png");

    type ("delete bar 1");
    press (returnKey);
    click (window->sendButton);
    click (window->undoButton);
    click (window->clearButton);
    // Neither Return nor the three presses got through, and the typed text waits in the input for
    // the end of the turn.
    EXPECT_TRUE (calls.isEmpty()) << calls.joinIntoString (", ");
    EXPECT_EQ (window->input.getText(), "delete bar 1");

    setBusy (state, false);
    EXPECT_FALSE (window->workingLabel.isVisible());
    // The same presses work now, so it was the busy state that held them back.
    click (window->undoButton);
    click (window->clearButton);
    EXPECT_EQ (calls, juce::StringArray ("undo", "clear"));
}

TEST_F (NvkWindow, AwaitingShowsExecuteAndCancelInSendsPlace)
{
    addMessage ("user", "delete bars 2 to 3");
    addMessage ("proposal", "Delete bars 2-3\n- Delete bars 2-3\nPress Execute to apply, or Cancel.");
    setAwaitingConfirmation (state, true);
    EXPECT_FALSE (window->sendButton.isVisible());
    EXPECT_TRUE (window->executeButton.isVisible());
    EXPECT_TRUE (window->cancelButton.isVisible());
    ov::test::runPostedMessages();
    ov::test::writeSnapshot (window->createComponentSnapshot (window->getLocalBounds()), "nvk-window-proposal.png");

    click (window->executeButton);
    // The recorded Execute leaves the proposal waiting here, so Cancel is still there to be
    // pressed.
    click (window->cancelButton);
    type ("yes");
    // Return sends a typed answer although the Send button is hidden at this point.
    press (returnKey);
    EXPECT_EQ (calls, juce::StringArray ("execute", "cancel", "send yes"));

    setAwaitingConfirmation (state, false);
    EXPECT_TRUE (window->sendButton.isVisible());
    EXPECT_FALSE (window->executeButton.isVisible());
    EXPECT_FALSE (window->cancelButton.isVisible());
}

TEST_F (NvkWindow, AnErrorWithItsButtonsOpensThePagesThroughTheAccountClient)
{
    addMessage ("user", "delete bar 1");
    addMessage ("error", "You have no credits left.", { "upgrade", "topup" });
    ov::test::runPostedMessages();
    ov::test::writeSnapshot (window->createComponentSnapshot (window->getLocalBounds()), "nvk-window-error.png");
    const auto& buttons = window->messageList.getContent().buttons;
    ASSERT_EQ (buttons.size(), 2u);
    // The buttons keep the order of the actions, so index 1 is "topup".
    click (*buttons[1]);
    EXPECT_EQ (openedUrls.size(), 1) << "the credits page, from the account's links or the maker's site";
}

struct BadgeCase
{
    const char* name;
    juce::var account; // members of the snapshot
    juce::String text;
    // Whether the line is orange instead of the usual nearly opaque white.
    bool warning;
};

TEST_F (NvkWindow, TheCreditsBadgeFollowsTheAccountSnapshot)
{
    // Builds the account block as JSON; the cases without a monthly allowance leave the last two
    // values at 0.
    auto snapshot = [] (const juce::String& plan, int credits, int estimate, int allowance = 0, int balance = 0)
    {
        return juce::JSON::parse ("{\"plan\":\"" + plan + "\",\"creditsLeft\":" + juce::String (credits)
                                  + ",\"estRequestsLeft\":" + juce::String (estimate) + ",\"monthlyAllowance\":"
                                  + juce::String (allowance) + ",\"monthlyBalance\":" + juce::String (balance) + "}");
    };
    // A trial warns at 10 requests or fewer. A monthly plan shows its balance as a share of the
    // allowance, held between 0 and 100 and rounded half to even: 125 of 1000 is 12.5, shown as
    // 12. The warning goes by the share before rounding: 199 of 1000 is 19.9%, shown as 20% but
    // warned about, while 200 is not. With no credits left, that text replaces the share.
    const std::vector<BadgeCase> cases {
        { "trial at ten", snapshot ("trial", 3, 10), "Free trial: about 10 requests left", true },
        { "trial at eleven", snapshot ("trial", 3, 11), "Free trial: about 11 requests left", false },
        { "a fifth less one", snapshot ("pro", 50, 40, 1000, 199), "20% of this month left (about 40 requests)", true },
        { "a fifth", snapshot ("pro", 50, 40, 1000, 200), "20% of this month left (about 40 requests)", false },
        { "above the allowance", snapshot ("pro", 50, 40, 1000, 1500), "100% of this month left (about 40 requests)", false },
        { "negative balance", snapshot ("pro", 50, 40, 1000, -5), "0% of this month left (about 40 requests)", true },
        { "half a percent to even", snapshot ("pro", 50, 40, 1000, 125), "12% of this month left (about 40 requests)", true },
        { "no credits", snapshot ("pro", 0, 0, 1000, 0), "No credits left", true },
        { "no plan", snapshot ("none", 5, 2), "About 2 requests left", false },
    };
    auto status = getAccountStatus (state);
    // Needed before the cases, because a signed-out account shows "Not signed in" whatever the
    // snapshot holds.
    status.setSignedIn (true);
    for (const auto& c : cases)
    {
        status.setFromAccountBlock (c.account);
        status.setKnown (true);
        EXPECT_EQ (window->creditsLine.getText(), c.text) << c.name;
        EXPECT_EQ (window->creditsLine.findColour (juce::Label::textColourId),
                   c.warning ? juce::Colour (0xfff7931e) : juce::Colours::white.withAlpha (0.9f)) << c.name;
    }
    // Signed in without known figures gives an empty line, not an old number; signing out then
    // takes precedence.
    status.setKnown (false);
    EXPECT_EQ (window->creditsLine.getText(), "");
    status.setSignedIn (false);
    EXPECT_EQ (window->creditsLine.getText(), "Not signed in");
}

// A note may carry a server's words: the credits line shows it on one line, and its six seconds
// still end it.
TEST_F (NvkWindow, AStatusNoteThatBreaksLinesShowsOnOneLineAndStillEnds)
{
    // 0x2028 is Unicode's line separator, which breaks a line as "\n" does.
    window->showStatusNote ("Thanks.\nSent" + juce::String::charToString (0x2028) + "again");
    // The breaks appear as written escapes, a backslash followed by "n" or "u2028".
    EXPECT_EQ (window->creditsLine.getText(), juce::String ("Thanks.\\nSent\\u2028again"));
    // The line holds the escaped form, so an ending that looked for the original text in it would
    // never match and the note would stay. Afterwards the account's text returns.
    EXPECT_TRUE (ov::test::runUntil ([this] { return window->creditsLine.getText() == "Not signed in"; }));
}

TEST_F (NvkWindow, ASecondStatusNoteKeepsItsFullSixSeconds)
{
    window->showStatusNote ("first");
    // Half of the first note's time passes, so its delay is still running when the second note
    // replaces it.
    ov::test::pumpFor (3000);
    window->showStatusNote ("second");
    const auto shown = juce::Time::getMillisecondCounterHiRes();
    ASSERT_TRUE (ov::test::runUntil ([this] { return window->creditsLine.getText() != "second"; }));
    // The first note's delay ends 3 s after the second note: a clear before 6 s is that delay's.
    constexpr double timerGrainMs = 50.0;
    // The second note must last at least 5950 ms. Ended by the first note's delay, it would be
    // gone after about 3000. The 50 ms allow for a timer that fires slightly early by this clock.
    EXPECT_GE (juce::Time::getMillisecondCounterHiRes() - shown, 6000.0 - timerGrainMs) << "the first note's delay cleared the second";
    EXPECT_EQ (window->creditsLine.getText(), "Not signed in");
}
} // namespace nvk::test
