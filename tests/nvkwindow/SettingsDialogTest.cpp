// The settings window against the AI service stand-in: signing in, the account view and its plan
// buttons, signing out, and the two preferences.
#include "WindowFixture.h"

namespace nvk::test
{
class Settings : public WindowFixture
{
protected:
    // The reference points into the open dialog and dies with it: after Cancel or Save,
    // getSettings() is null and open() has to be called again.
    SettingsDialog::Content& open()
    {
        click (window->settingsButton);
        EXPECT_NE (window->getSettings(), nullptr);
        return window->getSettings()->content;
    }

    juce::StringArray requestPaths() const
    {
        juce::StringArray paths;
        for (auto& record : records())
            paths.add (record["path"].toString());
        return paths;
    }

    // Test processes share one display: another's new window may take the focus while the code is
    // on its way, and the framework then settles the focus on whatever the window had last. The code
    // is sent again in that case, as a user would after coming back; a few times at most.
    void sendCodeUntilTheCodeFieldHasFocus (SettingsDialog::Content& settings)
    {
        for (int attempt = 1;; ++attempt)
        {
            // Counted before the click, so that a record left by an earlier attempt cannot end the
            // wait below.
            const auto sent = records().size();
            click (settings.sendCodeButton);
            ASSERT_TRUE (ov::test::runUntil ([&] { return records().size() > sent && settings.sendCodeButton.active; }));
            ov::test::runPostedMessages (2);
            if (settings.codeField.hasKeyboardFocus (false))
                return;
            // Four attempts may miss the focus; on the fifth, 5 < 5 fails and ends the test. The
            // ASSERT returns from this function alone, which is why callers wrap it in
            // ASSERT_NO_FATAL_FAILURE.
            ASSERT_LT (attempt, 5) << "the code field never had the focus after the code was sent";
        }
    }

    // Runs the whole email and code exchange and leaves the account signed in. The code has to be
    // sent before it is typed, because the wait in between also proves that sending moves the
    // focus to the code field.
    void signIn (SettingsDialog::Content& settings)
    {
        // The spaces around the address are deliberate: the status line below, and the request
        // body checked by the sign-out test, must hold it trimmed.
        typeInto (settings.emailField, "  ana@example.org ");
        ASSERT_NO_FATAL_FAILURE (sendCodeUntilTheCodeFieldHasFocus (settings));
        ASSERT_NO_FATAL_FAILURE (typeInto (settings.codeField, "111111"));
        click (settings.signInButton);
        // The sign-in's own reply, handled: its status line (the account view may show before it).
        ASSERT_TRUE (ov::test::runUntil ([&] { return settings.status.getText() == "Signed in as ana@example.org."; }))
            << settings.status.getText();
    }

    // Posted messages run first, so the picture shows the controls after their pending updates.
    void snapshot (const juce::String& name)
    {
        ov::test::runPostedMessages();
        auto& dialog = *window->getSettings();
        ov::test::writeSnapshot (dialog.content.createComponentSnapshot (dialog.content.getLocalBounds()), name);
    }
};

TEST_F (Settings, SignedOutShowsTheHintAndRefusesBadInputLocally)
{
    auto& settings = open();
    EXPECT_EQ (settings.status.getText(), "Sign in with your email: we'll send you a 6-digit code. New accounts get free requests.");
    EXPECT_TRUE (settings.emailField.isVisible());
    EXPECT_FALSE (settings.signOutButton.isVisible());
    snapshot ("nvk-settings-signed-out.png");

    // Without an @ the address is refused before a request is made; the check at the end of the
    // test proves that nothing was sent.
    typeInto (settings.emailField, "ana.example.org");
    click (settings.sendCodeButton);
    EXPECT_EQ (settings.status.getText(), "Please enter your email address.");
    EXPECT_EQ (settings.status.findColour (juce::Label::textColourId), juce::Colour (0xffff8a80));

    // The refusal stays while the field lacks what it named, and goes once the user has typed it.
    typeInto (settings.emailField, "-ana");
    EXPECT_EQ (settings.status.getText(), "Please enter your email address.");
    // typeInto appends at the caret's end, so the field held "ana.example.org-ana" until now,
    // still without an @. It has to be emptied before a good address can be typed.
    settings.emailField.clear();
    typeInto (settings.emailField, "ana@example.org");
    EXPECT_EQ (settings.status.getText(), "Sign in with your email: we'll send you a 6-digit code. New accounts get free requests.");

    // The letter and the space are dropped, which leaves 1234567, and the seventh digit goes over
    // the limit: 123456 remains.
    typeInto (settings.codeField, "12a3456 7");
    EXPECT_EQ (settings.codeField.getText(), "123456") << "digits only, six at most";
    // The email field already holds a good address, so the code alone is at fault here. Four
    // digits are refused, typing 5 makes five and the refusal stays, and typing 6 completes the
    // code and brings the hint back.
    settings.codeField.setText ("1234");
    click (settings.signInButton);
    EXPECT_EQ (settings.status.getText(), "Enter your email address and the 6-digit code from the email.");
    typeInto (settings.codeField, "5");
    EXPECT_EQ (settings.status.getText(), "Enter your email address and the 6-digit code from the email.");
    typeInto (settings.codeField, "6");
    EXPECT_EQ (settings.status.getText(), "Sign in with your email: we'll send you a 6-digit code. New accounts get free requests.");
    // A request would reach the records with a delay, so the loop runs for a while before their
    // emptiness means something.
    ov::test::pumpFor (200);
    EXPECT_TRUE (requestPaths().isEmpty()) << requestPaths().joinIntoString (", ");
}

TEST_F (Settings, SendCodeThenSignInSwitchesToTheAccountViewAndSignOutWorksOffline)
{
    auto& settings = open();
    ASSERT_NO_FATAL_FAILURE (signIn (settings));
    EXPECT_TRUE (requestPaths().contains ("/api/nvk/auth/start"));
    // Index 0 is the first code request, however often the code had to be sent again to win the
    // focus.
    EXPECT_TRUE (juce::JSON::parse (records()[0]["body"].toString())["email"] == juce::var ("ana@example.org"));
    EXPECT_EQ (settings.signedInLabel.getText(), "Signed in as ana@example.org");
    EXPECT_EQ (settings.codeField.getText(), "") << "a successful sign-in clears the code";
    EXPECT_FALSE (settings.emailField.isVisible());
    EXPECT_TRUE (settings.manageButton.isVisible());
    snapshot ("nvk-settings-signed-in.png");

    // The service is cut off before the click, so the return to the signed-out view cannot depend
    // on a reply from it.
    useUnreachableService();
    click (settings.signOutButton);
    EXPECT_TRUE (settings.emailField.isVisible());
    EXPECT_FALSE (settings.signOutButton.isVisible());
    EXPECT_EQ (settings.status.getText(), "Signed out.");
}

TEST_F (Settings, PlanButtonsFollowThePlan)
{
    // One row for each plan the account block may name here. planText is compared only where
    // planButton is true, so the empty text of the pro row is never looked at.
    struct PlanCase
    {
        const char* plan;
        bool planButton;
        const char* planText;
        bool buyCredits;
    };
    const PlanCase cases[] { { "pro", false, "", true },
                             { "plus", true, "Upgrade to Pro", true },
                             { "trial", true, "Choose a plan", false },
                             { "none", true, "Choose a plan", false } };
    auto& settings = open();
    // The dialog is already open and follows the account status held in the shared state. The
    // expectations come straight after each change with no messages run in between, so the dialog
    // has to update within the setter call.
    auto status = getAccountStatus (state);
    status.setSignedIn (true);
    status.setKnown (true);
    for (const auto& c : cases)
    {
        status.setFromAccountBlock (juce::JSON::parse (juce::String ("{\"plan\":\"") + c.plan + "\",\"creditsLeft\":120,\"estRequestsLeft\":40}"));
        EXPECT_EQ (settings.planButton.isVisible(), c.planButton) << c.plan;
        if (c.planButton)
        {
            EXPECT_EQ (settings.planButton.text, c.planText) << c.plan;
        }
        EXPECT_EQ (settings.buyButton.isVisible(), c.buyCredits) << c.plan;
    }
    // The loop ended on the "none" row, so the label has no plan in front of the figures.
    // Reordering the rows could change this text; the pro block below brings the "Pro plan:"
    // prefix.
    EXPECT_EQ (settings.accountLabel.getText(), "120 credits (about 40 requests) left");
    status.setFromAccountBlock (juce::JSON::parse ("{\"plan\":\"pro\",\"creditsLeft\":120,\"estRequestsLeft\":40}"));
    EXPECT_EQ (settings.accountLabel.getText(), "Pro plan: 120 credits (about 40 requests) left");
}

TEST_F (Settings, TheLayoutAtItsSize)
{
    auto& settings = open();
    auto status = getAccountStatus (state);
    status.setSignedIn (true);
    status.setKnown (true);
    // The plus plan shows both the plan button and the buy button, as the table in the plan test
    // has it.
    status.setFromAccountBlock (juce::JSON::parse ("{\"plan\":\"plus\",\"creditsLeft\":120,\"estRequestsLeft\":40}"));
    EXPECT_EQ (settings.getLocalBounds(), juce::Rectangle<int> (0, 0, 460, 330));
    // Hidden controls are checked too: the email and code rows keep their places while the account
    // view is shown. The 12 pixel boxes are centred on their 26 pixel labels, for example 210 +
    // (26 - 12) / 2 = 217 for the confirm box.
    const std::vector<std::pair<juce::Component*, juce::Rectangle<int>>> places {
        { &settings.emailLabel, { 16, 44, 70, 26 } },      { &settings.emailField, { 86, 44, 256, 26 } },
        { &settings.codeLabel, { 16, 78, 70, 26 } },       { &settings.codeField, { 86, 78, 256, 26 } },
        { &settings.planButton, { 16, 110, 130, 26 } },    { &settings.buyButton, { 154, 110, 110, 26 } },
        { &settings.manageButton, { 16, 142, 130, 26 } },  { &settings.signOutButton, { 344, 142, 100, 26 } },
        { &settings.status, { 16, 172, 428, 34 } },        { &settings.confirmBox, { 16, 217, 12, 12 } },
        { &settings.logBox, { 16, 247, 12, 12 } },         { &settings.confirmLabel, { 36, 210, 408, 26 } },
        { &settings.logLabel, { 36, 240, 408, 26 } },      { &settings.cancelButton, { 20, 280, 110, 40 } },
        { &settings.saveButton, { 330, 280, 110, 40 } },
    };
    for (auto& [component, place] : places)
        EXPECT_EQ (component->getBounds(), place) << component->getBounds().toString();
}

TEST_F (Settings, SaveWritesTheSwitchesCancelChangesNothingAndTheButtonOnlyRaises)
{
    int saved = 0;
    window->onPreferencesChanged = [&] { ++saved; };
    // A pointer and not a reference, because Cancel destroys this content and the second open()
    // returns a new one.
    auto* settings = &open();
    auto* first = window->getSettings();
    click (window->settingsButton);
    EXPECT_EQ (window->getSettings(), first) << "an open window is only raised";

    click (settings->logBox);
    EXPECT_EQ (settings->logBox.getState(), ui::CheckBox::Unticked);
    click (settings->cancelButton);
    EXPECT_EQ (window->getSettings(), nullptr);
    EXPECT_TRUE (preferences.getLogUsage());
    EXPECT_EQ (saved, 0);

    settings = &open();
    // The new dialog takes its ticks from the preferences, so the box unticked before Cancel is
    // ticked again.
    EXPECT_EQ (settings->logBox.getState(), ui::CheckBox::Ticked);
    click (settings->logBox);
    click (settings->confirmBox);
    click (settings->saveButton);
    EXPECT_EQ (window->getSettings(), nullptr);
    EXPECT_FALSE (preferences.getLogUsage());
    EXPECT_FALSE (preferences.getConfirmBeforeExecute());
    // Two switches changed, yet the callback ran once: it reports the save, not the single
    // preference.
    EXPECT_EQ (saved, 1);
}

TEST_F (Settings, ASignInActionInTheConversationOpensIt)
{
    addMessage ("info", "Sign in to use Nuvik.", { "signIn" });
    // The message just added carries a single action, so the first button in the list is its
    // sign-in button.
    click (*window->messageList.getContent().buttons[0]);
    EXPECT_NE (window->getSettings(), nullptr);
}
} // namespace nvk::test
