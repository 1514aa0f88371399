// The feedback window: the report sent through the controller's road, and mailed or copied to the
// clipboard when it cannot be sent.
#include "WindowFixture.h"

#include "core/AppInfo.h"

namespace nvk::test
{
// Opens the feedback window over replaced ways out, so a test sees what would be sent or mailed.
// The draft comes from a fixed turn, a submitted report is recorded as one string, and its reply
// callback is kept until the test answers it with success or failure. Mail addresses are recorded
// too, and mailOpens decides whether the mail program appears to open or the clipboard has to
// serve. The account state is set before the window opens, because its first status note depends
// on it. The encoding and shortening of the mail body are tested without a window.
class Feedback : public WindowFixture
{
protected:
    // The draft and submit callbacks belong to the main window and are set before the press. The
    // mail opener belongs to the feedback window, which exists only after it. The returned
    // reference ends with that window.
    FeedbackDialog::Content& open (bool signedIn = true)
    {
        getAccountStatus (state).setSignedIn (signedIn);
        window->getFeedbackDraft = [] { return FeedbackDraft { "turn-7", "delete bar 9", "Nothing changed.", {} }; };
        window->submitFeedback = [this] (FeedbackDraft draft, juce::String expected, bool details, bool anonymous,
                                         std::function<void (bool, juce::String)> done)
        {
            // Joining the parts with bars lets one comparison check every value and its order.
            submitted.add (draft.turnId + "|" + draft.request + "|" + draft.actual + "|" + expected + "|"
                           + (details ? "details" : "no details") + "|" + (anonymous ? "anonymous" : "named"));
            // Kept instead of called, so a test can look at the window while the report is still
            // on its way.
            pendingDone = std::move (done);
        };
        click (window->feedbackButton);
        EXPECT_NE (window->getFeedback(), nullptr);
        window->getFeedback()->openMailDraft = [this] (const juce::String& address)
        {
            mailed.add (address);
            return mailOpens;
        };
        return window->getFeedback()->content;
    }

    juce::StringArray submitted, mailed;
    std::function<void (bool, juce::String)> pendingDone;
    // Set to false, it reports that no mail program opened, which leads to the clipboard.
    bool mailOpens = true;
};

TEST_F (Feedback, TheLayoutAtItsSizeAndSendOnlyWithAnExpectedText)
{
    auto& feedback = open();
    EXPECT_EQ (feedback.getLocalBounds(), juce::Rectangle<int> (0, 0, 480, 486));
    // A margin of 16 runs round the content: 16 + 448 + 16 = 480 across, and the lower buttons end
    // at 434 + 36 = 470, 16 above the height of 486. The details box is centred on its label: 335
    // + 6 and 324 + 17 are both 341.
    const std::vector<std::pair<juce::Component*, juce::Rectangle<int>>> places {
        { &feedback.title, { 16, 16, 448, 24 } },          { &feedback.requestLabel, { 16, 44, 448, 20 } },
        { &feedback.requestField, { 16, 64, 448, 44 } },   { &feedback.actualLabel, { 16, 116, 448, 20 } },
        { &feedback.actualField, { 16, 136, 448, 76 } },   { &feedback.expectedLabel, { 16, 220, 448, 20 } },
        { &feedback.expectedField, { 16, 240, 448, 76 } }, { &feedback.detailsLabel, { 36, 324, 428, 34 } },
        { &feedback.detailsBox, { 16, 335, 12, 12 } },     { &feedback.anonymousBox, { 16, 367, 12, 12 } },
        { &feedback.status, { 16, 390, 448, 36 } },        { &feedback.cancelButton, { 16, 434, 110, 36 } },
        { &feedback.emailButton, { 216, 434, 130, 36 } },  { &feedback.sendButton, { 354, 434, 110, 36 } },
    };
    for (auto& [component, place] : places)
        EXPECT_EQ (component->getBounds(), place) << component->getBounds().toString();
    EXPECT_TRUE (feedback.requestField.isReadOnly());
    auto* first = window->getFeedback();
    // Both ways to ask for feedback are tried, the window's button and the action in an error
    // bubble; comparing the pointer shows that neither replaced the open window.
    click (window->feedbackButton);
    addMessage ("error", "That went wrong.", { "feedback" });
    click (*window->messageList.getContent().buttons[0]);
    EXPECT_EQ (window->getFeedback(), first) << "an open window is only raised";
    EXPECT_FALSE (feedback.emailButton.isVisible());

    EXPECT_FALSE (feedback.sendButton.active);
    typeInto (feedback.expectedField, "   ");
    EXPECT_FALSE (feedback.sendButton.active) << "spaces are no expected text";
    // The button is still inactive here, so the press must not reach submitFeedback.
    click (feedback.sendButton);
    EXPECT_TRUE (submitted.isEmpty());
    typeInto (feedback.expectedField, "Bar 2 gone");
    EXPECT_TRUE (feedback.sendButton.active);
    ov::test::runPostedMessages();
    ov::test::writeSnapshot (feedback.createComponentSnapshot (feedback.getLocalBounds()), "nvk-feedback.png");
}

TEST_F (Feedback, SendingPassesTheEditedTextsAndTheBoxesThenShowsTheThanks)
{
    auto& feedback = open();
    // The field already holds the draft's "Nothing changed." and the typed text lands behind it,
    // hence the leading space.
    typeInto (feedback.actualField, " It said done.");
    typeInto (feedback.expectedField, "Bar 9 deleted");
    // Both boxes start ticked: this click clears the anonymous one, giving "named", while the
    // untouched details box gives "details".
    click (feedback.anonymousBox);
    click (feedback.sendButton);
    ASSERT_EQ (submitted.size(), 1);
    ASSERT_TRUE (pendingDone);
    EXPECT_EQ (submitted[0], "turn-7|delete bar 9|Nothing changed. It said done.|Bar 9 deleted|details|named");
    EXPECT_EQ (feedback.status.getText(), "Sending...");
    EXPECT_FALSE (feedback.sendButton.active);
    EXPECT_FALSE (feedback.emailButton.active);

    pendingDone (true, "Thanks, this helps us improve Nuvik.");
    // The window is looked for after the posted messages have run; the feedback reference must not
    // be used from here on.
    ov::test::runPostedMessages();
    EXPECT_EQ (window->getFeedback(), nullptr);
    EXPECT_EQ (window->creditsLine.getText(), "Thanks, this helps us improve Nuvik.");
}

TEST_F (Feedback, AFailedSendOffersEmailAndKeepsTheText)
{
    auto& feedback = open();
    typeInto (feedback.expectedField, "Bar 9 deleted");
    click (feedback.sendButton);
    ASSERT_TRUE (pendingDone);
    pendingDone (false, "Could not reach the Nuvik service.");
    EXPECT_TRUE (feedback.emailButton.isVisible());
    // Send is active again, so the same text can be tried a second time.
    EXPECT_TRUE (feedback.sendButton.active);
    EXPECT_EQ (feedback.status.getText(), "Could not reach the Nuvik service. You can email it instead.");
    EXPECT_EQ (feedback.expectedField.getText(), "Bar 9 deleted");
}

TEST_F (Feedback, SignedOutOffersEmailWhichOpensAMailDraftOrFillsTheClipboard)
{
    auto& feedback = open (false);
    EXPECT_TRUE (feedback.emailButton.isVisible());
    EXPECT_EQ (feedback.status.getText(), "You're not signed in: email your feedback, or sign in from Settings to send it directly.");
    typeInto (feedback.expectedField, "Bar 9 deleted");

    click (feedback.emailButton);
    ASSERT_EQ (mailed.size(), 1);
    const auto body = "What I asked:\ndelete bar 9\n\nWhat happened:\nNothing changed.\n\nWhat should have happened:\nBar 9 deleted\n\nTurn: turn-7\n";
    // The mail body carries CR LF line ends, encoded as %0D%0A, while the clipboard text further
    // down keeps plain line feeds.
    EXPECT_EQ (mailed[0], "mailto:" + appinfo::getSupportEmail() + "?subject="
                              + encodeMailParameter ("Nuvik feedback (" + appinfo::getAppNameAndVersion() + ")")
                              + "&body=" + encodeMailParameter (juce::String (body).replace ("\n", "\r\n")));
    // Written out by hand: the expectation above uses encodeMailParameter itself, so a mistake in
    // it would show on both sides and go unnoticed.
    EXPECT_TRUE (mailed[0].contains ("&body=What%20I%20asked%3A%0D%0Adelete%20bar%209"));
    EXPECT_EQ (feedback.status.getText(), "Your email app should open with your feedback. Send it from there.");

    mailOpens = false;
    // Emptied first, so the text found afterwards must come from this press.
    juce::SystemClipboard::copyTextToClipboard ("");
    click (feedback.emailButton);
    EXPECT_EQ (juce::SystemClipboard::getTextFromClipboard(), body);
    EXPECT_EQ (feedback.status.getText(),
               "Copied your feedback to the clipboard. Paste it into an email to " + appinfo::getSupportEmail() + ".");
}

TEST_F (Feedback, SigningInWhileItIsOpenTakesBackTheNotSignedInNote)
{
    auto& feedback = open (false);
    ASSERT_EQ (feedback.status.getText(), "You're not signed in: email your feedback, or sign in from Settings to send it directly.");
    getAccountStatus (state).setSignedIn (true);
    EXPECT_EQ (feedback.status.getText(), "");
    getAccountStatus (state).setSignedIn (false);
    EXPECT_EQ (feedback.status.getText(), "You're not signed in: email your feedback, or sign in from Settings to send it directly.");

    // What a press said stays through a change of the account.
    click (feedback.emailButton);
    getAccountStatus (state).setSignedIn (true);
    EXPECT_EQ (feedback.status.getText(), "Your email app should open with your feedback. Send it from there.");
}

TEST (MailBody, AnEncodedBodyOf1600LosesThirtyThreeCharactersFirst)
{
    const juce::String e (juce::CharPointer_UTF8 ("\xc3\xa9"));
    // Each "é" is two UTF-8 bytes and encodes to 6 characters, a space to 3 and "z" to 1: 24 + 84
    // + 1 = 109.
    const auto tail = juce::String::repeatedString (e, 4) + juce::String::repeatedString (" ", 28) + "z"; // 33 characters, 109 encoded
    // 1491 + 109 = 1600. Cut one at a time, "z" and the 28 spaces would leave 1515, and three "é"
    // more would leave 1497, under the bound with the fourth "é" still there.
    const auto text = juce::String::repeatedString ("a", 1491) + tail;
    ASSERT_EQ (encodeMailParameter (text).length(), 1600);
    // One cut of (1600 - 1500) / 3 = 33 characters fits at once; cutting one at a time would keep an "é".
    EXPECT_EQ (encodedMailBody (text), juce::String::repeatedString ("a", 1491));
    // Letters and _-.~() pass as they are; the space, the line end and both bytes of "é" become
    // percent codes.
    EXPECT_EQ (encodeMailParameter ("a_-.~()b " + e + "\r\n"), "a_-.~()b%20%C3%A9%0D%0A");
}
} // namespace nvk::test
