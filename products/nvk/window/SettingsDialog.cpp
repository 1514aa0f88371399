/*
 * Builds the settings window and runs e-mail sign-in through the account client. The window
 * listens to the account's state tree; a property change there leads to refresh(), which picks the
 * visible controls and lays them out again. Sending the code and signing in share one pending
 * flag, so neither starts while the other waits, and their replies check a shared alive flag
 * before touching the window. Status texts pass through setStatus(), which also forgets an earlier
 * complaint about unfilled fields. The two check boxes are read when Save is pressed, so closing
 * any other way leaves the preferences as they were.
 */
#include "products/nvk/window/SettingsDialog.h"

#include "core/ShownText.h"
#include "products/nvk/Nuvik.h"
#include "products/nvk/window/DialogParts.h"

namespace nvk
{
namespace
{
const juce::String signInHint = "Sign in with your email: we'll send you a 6-digit code. New accounts get free requests.";

// Any name but these two counts as paid, an empty or unfamiliar one included. That is why callers
// showing credits or the buy button must also test isKnown().
bool isPaidPlan (const juce::String& plan) { return plan != "none" && plan != "trial"; }

/** Places a label, its field and the row's fixed button, the field filling the space between. */
juce::Rectangle<int> placeRow (juce::Rectangle<int> row, juce::Label& label, juce::TextEditor& field, GadgetButton& button,
                               juce::Rectangle<int> buttonBounds)
{
    // With a row starting at x 16 and a button at x 350, the label takes 16 to 86 and the field 86
    // to 342, which leaves a gap of 8 before the button. The button keeps its own bounds, whatever
    // the row's height or position.
    label.setBounds (row.removeFromLeft (juce::jmin (row.getWidth(), 70)));
    button.setBounds (buttonBounds);
    field.setBounds (row.withWidth (juce::jmax (0, buttonBounds.getX() - 8 - row.getX())));
    juce::Rectangle<int> all;
    // The returned area covers the three parts, so a label shown in their place when signed in can
    // use the whole space. Parts squeezed to nothing are left out. For the e-mail row, a label at
    // y 44 to 70 and a button at 40 to 70 give 40 to 70.
    for (auto* part : std::initializer_list<juce::Component*> { &label, &field, &button })
        if (! part->getBounds().isEmpty())
            all = all.isEmpty() ? part->getBounds() : all.getUnion (part->getBounds());
    return all;
}
} // namespace

SettingsDialog::Content::Content() : StandardWindow ("SettingsContent")
{
    setRaised (true);
    setBackgroundColour (dialog::panelColour);
    setCornerRadius (5.0f);
    for (auto* label : { &title, &emailLabel, &codeLabel, &signedInLabel, &accountLabel, &status, &confirmLabel, &logLabel })
        label->setColour (juce::Label::textColourId, juce::Colours::white);
    title.setText ("Account", juce::dontSendNotification);
    title.setFont (juce::Font (16.0f, juce::Font::bold));
    emailLabel.setText ("Email", juce::dontSendNotification);
    codeLabel.setText ("Code", juce::dontSendNotification);
    for (auto* field : { &emailField, &codeField })
        dialog::styleField (*field);
    emailField.setTextToShowWhenEmpty ("name@example.com", juce::Colours::white.withAlpha (0.4f));
    // The limit matches whatIsMissingFor(), which wants exactly six characters before a sign-in is
    // sent.
    codeField.setInputRestrictions (6, "0123456789");
    codeField.setTextToShowWhenEmpty ("6-digit code from the email", juce::Colours::white.withAlpha (0.4f));
    const std::pair<GadgetButton*, const char*> buttons[] { { &sendCodeButton, "Send code" }, { &signInButton, "Sign in" },
                                                            { &planButton, "Choose a plan" }, { &buyButton, "Buy credits" },
                                                            { &manageButton, "Manage account" }, { &signOutButton, "Sign out" },
                                                            { &cancelButton, "Cancel" }, { &saveButton, "Save" } };
    for (auto [button, text] : buttons)
        button->text = text;
    signInButton.colour = planButton.colour = dialog::confirmColour();
    status.setJustificationType (juce::Justification::topLeft);
    // Full scale keeps a long message from being squeezed sideways to fit.
    status.setMinimumHorizontalScale (1.0f);
    confirmLabel.setText ("Ask for confirmation before changing the score", juce::dontSendNotification);
    logLabel.setText ("Keep a local usage log", juce::dontSendNotification);

    // These start hidden, because which of them belong on screen depends on the account; refresh()
    // decides that. The title is the exception and is shown at once.
    for (auto* child : std::initializer_list<juce::Component*> { &title, &emailLabel, &emailField, &sendCodeButton, &codeLabel,
                                                                  &codeField, &signInButton, &signedInLabel, &accountLabel,
                                                                  &planButton, &buyButton, &manageButton, &signOutButton })
        addChildComponent (*child);
    title.setVisible (true);
    for (auto* child : std::initializer_list<juce::Component*> { &status, &confirmBox, &confirmLabel, &logBox, &logLabel,
                                                                  &cancelButton, &saveButton })
        addAndMakeVisible (*child);
}

// The layout depends on which buttons are visible, so it must run again after visibility changes.
// The account part always takes 190 pixels, which keeps the check boxes below in place whichever
// account controls are showing.
void SettingsDialog::Content::resized()
{
    auto area = getLocalBounds().reduced (16);
    const auto x0 = area.getX(), w = area.getWidth();
    auto top = area.removeFromTop (190);
    const auto topEnd = top.getBottom();
    title.setBounds (top.removeFromTop (24));
    top.removeFromTop (4);
    signedInLabel.setBounds (placeRow (top.removeFromTop (26), emailLabel, emailField, sendCodeButton, { 350, 40, 90, 30 }));
    top.removeFromTop (8);
    accountLabel.setBounds (placeRow (top.removeFromTop (26), codeLabel, codeField, signInButton, { 350, 80, 90, 30 }));
    top.removeFromTop (6);

    // Both widths shrink with the window so that the left and right buttons never overlap. With w
    // at 428, planWidth is 130 and rest 298: the buy button starts 138 from the left edge and Sign
    // out takes the last 100.
    const auto planWidth = juce::jmin (w, 130), rest = w - planWidth;
    // The row takes up height only when one of its buttons shows. Without the plan button, the buy
    // button moves to the left edge.
    if (planButton.isVisible() || buyButton.isVisible())
    {
        const auto y = top.removeFromTop (26).getY();
        if (planButton.isVisible())
        {
            planButton.setBounds (x0, y, planWidth, 26);
            const auto gap = juce::jmin (rest, 8);
            buyButton.setBounds (x0 + planWidth + gap, y, juce::jmin (rest - gap, 110), 26);
        }
        else
            buyButton.setBounds (x0, y, juce::jmin (w, 110), 26);
        top.removeFromTop (6);
    }
    manageButton.setBounds (x0, top.getY(), planWidth, 26);
    signOutButton.setBounds (x0 + w - juce::jmin (rest, 100), top.getY(), juce::jmin (rest, 100), 26);
    // Signed in, the status gets what remains of the 190 pixels under the manage button: with the
    // plan row present that button sits at y 142, so the status starts at 172 and is 34 high.
    // Signed out, it takes the space those hidden buttons would use.
    if (manageButton.isVisible())
        status.setBounds (x0, top.getY() + 30, w, juce::jmax (0, topEnd - top.getY() - 30));
    else
        status.setBounds (10, 110, 428, 40);

    area.removeFromTop (4);
    dialog::placeCheckRow (area.removeFromTop (26), confirmBox, confirmLabel);
    area.removeFromTop (4);
    dialog::placeCheckRow (area.removeFromTop (26), logBox, logLabel);
    cancelButton.setBounds (20, 280, 110, 40);
    saveButton.setBounds (330, 280, 110, 40);
}

// The initialiser of statusTree reads accountStatus, so accountStatus must stay declared before it
// in the class.
SettingsDialog::SettingsDialog (Preferences p, AccountStatus status, AccountClient& client)
    : juce::DocumentWindow (juce::String (Nuvik::identity.displayName) + " Settings", dialog::frameColour,
                            juce::DocumentWindow::closeButton),
      preferences (std::move (p)), accountStatus (std::move (status)), statusTree (accountStatus.getTree()), accountClient (client)
{
    JUCE_ASSERT_MESSAGE_THREAD
    setUsingNativeTitleBar (true);
    // The content is a member, so the window must not delete it; the false keeps the window from
    // resizing itself to fit.
    setContentNonOwned (&content, false);
    content.emailField.setText (preferences.getAccountEmail(), false);
    dialog::setupCheckBox (content.confirmBox, preferences.getConfirmBeforeExecute());
    dialog::setupCheckBox (content.logBox, preferences.getLogUsage());

    content.sendCodeButton.onClick = [this] { sendCode(); };
    content.emailField.onReturnKey = [this] { sendCode(); };
    content.signInButton.onClick = [this] { signIn(); };
    content.codeField.onReturnKey = [this] { signIn(); };
    content.emailField.onTextChange = content.codeField.onTextChange = [this] { forgetRefusalOnceFilled(); };
    content.planButton.onClick = [this] { accountClient.openUrl ("upgrade"); };
    content.buyButton.onClick = [this] { accountClient.openUrl ("topup"); };
    content.manageButton.onClick = [this] { accountClient.openUrl ("manage"); };
    // The text is set after signOut(), so it stands even if the account's change has already made
    // refresh() write the hint.
    content.signOutButton.onClick = [this]
    {
        accountClient.signOut();
        setStatus ("Signed out.", false);
    };
    content.cancelButton.onClick = [this] { closeButtonPressed(); };
    content.saveButton.onClick = [this] { savePreferences(); };
    // Listening starts before the account is fetched, so a change that the fetch makes to the tree
    // cannot be missed.
    statusTree.addListener (this);
    refresh();
    accountClient.fetchAccount();
}

// Pending replies hold their own reference to the alive flag, so they can still read it once the
// window is gone. The content is detached here because, as a member, it is destroyed before the
// base class.
SettingsDialog::~SettingsDialog()
{
    *alive = false;
    statusTree.removeListener (this);
    clearContentComponent();
}

void SettingsDialog::closeButtonPressed()
{
    if (onClose)
        onClose();
}

// The order of the tests matters: trial is taken out first, then paid plans, so just "none"
// reaches the credit check at the end. Plan "pro" with 120 credits and 40 requests gives "Pro
// plan: 120 credits (about 40 requests) left".
juce::String SettingsDialog::accountText (const AccountStatus& status)
{
    if (! status.isKnown())
        return "Checking your credits...";
    const auto plan = status.getPlan();
    const auto credits = juce::String (status.getCreditsLeft());
    const auto suffix = " (about " + juce::String (status.getEstRequestsLeft()) + " requests) left";
    if (plan == "trial")
        return "Free trial: " + credits + " credits" + suffix;
    if (isPaidPlan (plan))
        return plan.substring (0, 1).toUpperCase() + plan.substring (1) + " plan: " + credits + " credits" + suffix;
    if (status.getCreditsLeft() <= 0)
        return "No plan and no credits left.";
    return credits + " credits" + suffix;
}

void SettingsDialog::refresh()
{
    const auto signedIn = accountStatus.isSignedIn();
    auto& c = content;
    for (auto* part : std::initializer_list<juce::Component*> { &c.emailLabel, &c.emailField, &c.sendCodeButton, &c.codeLabel,
                                                                 &c.codeField, &c.signInButton })
        part->setVisible (! signedIn);
    for (auto* part : std::initializer_list<juce::Component*> { &c.signedInLabel, &c.accountLabel, &c.manageButton, &c.signOutButton })
        part->setVisible (signedIn);
    const auto known = signedIn && accountStatus.isKnown();
    const auto plan = accountStatus.getPlan();
    // A plan of "none" or "trial" shows just the plan button, "pro" just the buy button, and any
    // other paid plan both, the first reading "Upgrade to Pro". Until the account is known,
    // neither appears.
    c.planButton.setVisible (known && plan != "pro");
    c.buyButton.setVisible (known && isPaidPlan (plan));
    c.planButton.text = isPaidPlan (plan) ? "Upgrade to Pro" : "Choose a plan";
    // Signed out, the hint fills an empty status but never replaces a message, so a refresh cannot
    // wipe out a reply the user is still reading.
    if (signedIn)
    {
        c.signedInLabel.setText ("Signed in as " + utils::shownLine (accountStatus.getEmail()), juce::dontSendNotification);
        c.accountLabel.setText (accountText (accountStatus), juce::dontSendNotification);
    }
    else if (c.status.getText().isEmpty())
        setStatus (signInHint, false);
    c.sendCodeButton.active = c.signInButton.active = ! requestPending;
    // Changing a child's visibility does not lay out its parent, so the new arrangement has to be
    // asked for.
    c.resized();
    c.repaint();
}

void SettingsDialog::sendCode()
{
    // Return in the field gets here without the button, so greying the button is not enough to
    // stop a second request.
    if (requestPending)
        return;
    if (refuseWhileMissing (Press::sendCode))
        return;
    const auto email = content.emailField.getText().trim();
    // The flag and the status are set before the call, so a reply arriving at once finds them in
    // place and its message is not overwritten.
    requestPending = true;
    refresh();
    setStatus ("Sending the code...", false);
    accountClient.startSignIn (email, [this, alive = alive] (bool ok, juce::String message)
    {
        // This must come before any use of a member, since the window may have been closed while
        // the request ran.
        if (! *alive)
            return;
        requestPending = false;
        refresh();
        // Written after refresh(), so the reply has the last word in the status line.
        setStatus (message, ! ok);
        if (ok)
            content.codeField.grabKeyboardFocus();
    });
}

void SettingsDialog::signIn()
{
    if (requestPending)
        return;
    if (refuseWhileMissing (Press::signIn))
        return;
    // The address is read afresh, so the code is checked against what the field holds now, not
    // what it held when the code was sent.
    const auto email = content.emailField.getText().trim();
    const auto code = content.codeField.getText().trim();
    requestPending = true;
    refresh();
    setStatus ("Signing in...", false);
    accountClient.verify (email, code, [this, alive = alive] (bool ok, juce::String message)
    {
        if (! *alive)
            return;
        // Clearing the flag before refresh() is what makes the buttons active again. The code is
        // emptied on success alone, so a refused one can be corrected.
        requestPending = false;
        if (ok)
            content.codeField.clear();
        refresh();
        setStatus (message, ! ok);
    });
}

juce::String SettingsDialog::whatIsMissingFor (Press press) const
{
    // Just an "@" is required; whether the address exists is left to the reply.
    const bool hasEmail = content.emailField.getText().trim().containsChar ('@');
    if (press == Press::sendCode)
        return hasEmail ? juce::String() : "Please enter your email address.";
    return hasEmail && content.codeField.getText().trim().length() == 6
               ? juce::String()
               : "Enter your email address and the 6-digit code from the email.";
}

bool SettingsDialog::refuseWhileMissing (Press press)
{
    const auto missing = whatIsMissingFor (press);
    if (missing.isEmpty())
        return false;
    // setStatus() forgets the refused press, so the press has to be recorded after it; the other
    // way round, the message would never clear itself.
    setStatus (missing, true);
    refusedPress = press;
    return true;
}

void SettingsDialog::forgetRefusalOnceFilled()
{
    // After a refused send, typing "ann" leaves the message standing and "ann@" replaces it with
    // the hint. After a refused sign-in, the sixth digit does so if the address is there.
    if (! refusedPress || whatIsMissingFor (*refusedPress).isNotEmpty())
        return;
    refusedPress.reset();
    setStatus (signInHint, false);
}

void SettingsDialog::savePreferences()
{
    // Both values are written before the callback, so whoever it tells finds them up to date.
    // Closing comes last.
    preferences.setConfirmBeforeExecute (content.confirmBox.getState() == ui::CheckBox::Ticked);
    preferences.setLogUsage (content.logBox.getState() == ui::CheckBox::Ticked);
    if (onPreferencesChanged)
        onPreferencesChanged();
    closeButtonPressed();
}

void SettingsDialog::setStatus (const juce::String& text, bool isError)
{
    // Any new text ends the watch for missing input; otherwise a later edit could replace this
    // text with the hint.
    refusedPress.reset();
    dialog::setStatus (content.status, text, isError);
}

void SettingsDialog::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&)
{
    refresh();
}
} // namespace nvk
