/*
 * Puts the chat panel together: message list, input field, buttons, credits line, and the settings
 * and feedback windows it opens. User actions leave through callbacks such as onSend and onUndo,
 * or go to the account client. What the panel shows comes back through the state tree, whose busy,
 * confirmation and account changes refresh the buttons and the credits line. Each child window
 * exists at most once, and its close is deferred so that it is not destroyed inside its own
 * callback. Construction and opening a window or a note have to happen on the message thread.
 */
#include "products/nvk/window/NvkGadget.h"

#include "core/ShownText.h"
#include "products/nvk/Nuvik.h"
#include "ui/Fonts.h"
#include "ui/MouseRelease.h"
#include "ui/QuestionWindows.h"

#include <cmath>

namespace nvk
{
namespace
{
constexpr int statusNoteMs = 6000;
const juce::Colour panelColour { 0xff3f4040 }, fieldColour { 0xff1b1f27 }, darkText { 0xff111111 }, warningColour { 0xfff7931e };

juce::Colour confirmColour() { return juce::Colour (0xff8cc63f).darker (0.3f); }

void setUpButton (juce::Component& parent, GadgetButton& button, const juce::String& text, std::function<void()> click)
{
    button.text = text;
    button.onClick = std::move (click);
    parent.addAndMakeVisible (button);
}

// The labels let clicks through to what lies behind them, so the panel can still be dragged by its
// title.
void setUpLabel (juce::Label& label, const juce::Font& font, juce::Justification justification)
{
    label.setFont (font);
    label.setJustificationType (justification);
    label.setBorderSize ({});
    label.setInterceptsMouseClicks (false, false);
}

// Keeps a reference, not a copy, so a callback assigned after the button was set up is the one
// that runs. The function passed in therefore has to outlive the button's handler; a temporary
// would not do.
std::function<void()> callIfSet (const std::function<void()>& callback)
{
    return [&callback]
    {
        if (callback)
            callback();
    };
}
} // namespace

// The cases are tried in order: signed out, not yet known (an empty text), no credits, trial,
// monthly plan. Anything else, such as plan "none" with credits left, gets the plain request count
// without a warning.
CreditsBadge creditsBadgeText (const AccountStatus& status)
{
    if (! status.isSignedIn())
        return { "Not signed in", false };
    if (! status.isKnown())
        return {};
    if (status.getCreditsLeft() <= 0)
        return { "No credits left", true };
    const auto plan = status.getPlan();
    const auto requests = juce::String (status.getEstRequestsLeft());
    if (plan == "trial")
        return { "Free trial: about " + requests + " requests left", status.getEstRequestsLeft() <= 10 };
    // The allowance has to be above zero because it is the divisor below.
    if (plan != "none" && status.getMonthlyAllowance() > 0)
    {
        // Clamped, so a balance above the allowance shows as 100% and one below zero as 0%.
        const auto left = juce::jlimit (0.0, 1.0, (double) status.getMonthlyBalance() / (double) status.getMonthlyAllowance());
        // Rounded halves to even, as the default floating-point rounding mode does.
        const auto percent = (int) std::nearbyint (left * 100.0);
        // In binary floating point 1.0 - 0.8 is slightly less than 0.2, so exactly 20% left gives
        // no warning yet, while 19% does.
        return { juce::String (percent) + "% of this month left (about " + requests + " requests)", left <= 1.0 - 0.8 };
    }
    return { "About " + requests + " requests left", false };
}

NvkGadget::NvkGadget (State s, Preferences p, AccountClient& client)
    : StandardWindow ("NvkGadget"), messageList (s), state (s), stateTree (s.getTree()), preferences (std::move (p)),
      accountStatus (getAccountStatus (s)), accountClient (client)
{
    JUCE_ASSERT_MESSAGE_THREAD
    setRaised (true);
    setBackgroundColour (panelColour);
    setCornerRadius (10.0f);
    setAlpha (0.85f);
    setDraggable (true);

    messageList.onAction = [this] (juce::String kind) { handleAction (kind); };
    addAndMakeVisible (messageList);

    input.setMultiLine (true, true);
    input.setReturnKeyStartsNewLine (false);
    input.setScrollbarsShown (true);
    input.setFont (juce::Font (15.0f));
    input.setColour (juce::TextEditor::backgroundColourId, fieldColour.withAlpha (0.85f));
    input.setColour (juce::TextEditor::textColourId, juce::Colours::white);
    input.setColour (juce::CaretComponent::caretColourId, juce::Colours::white);
    input.setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    input.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::white.withAlpha (0.4f));
    input.setTextToShowWhenEmpty ("e.g. Delete bars 1 to 3", juce::Colours::white.withAlpha (0.4f));
    input.onSubmit = [this] { submitInput(); };
    addAndMakeVisible (input);

    setUpButton (*this, sendButton, "Send", [this] { submitInput(); });
    sendButton.cornerSize = 10.0f;
    setUpButton (*this, undoButton, "Undo", callIfSet (onUndo));
    setUpButton (*this, settingsButton, "Settings", [this] { showSettings(); });
    setUpButton (*this, clearButton, "Clear", callIfSet (onClear));
    setUpButton (*this, executeButton, "Execute", callIfSet (onExecute));
    executeButton.colour = confirmColour();
    executeButton.setVisible (false);
    setUpButton (*this, cancelButton, "Cancel", callIfSet (onCancel));
    cancelButton.setVisible (false);
    setUpButton (*this, feedbackButton, "Send Feedback", [this] { showFeedback(); });

    title.setText (Nuvik::identity.displayName, juce::dontSendNotification);
    setUpLabel (title, gfx::getFont (0).withHeight (16.0f), juce::Justification::centredRight);
    title.setColour (juce::Label::textColourId, juce::Colours::white);
    addAndMakeVisible (title);

    betaBadge.setText ("BETA", juce::dontSendNotification);
    setUpLabel (betaBadge, juce::Font (11.0f, juce::Font::bold), juce::Justification::centred);
    betaBadge.setColour (juce::Label::backgroundColourId, juce::Colour (0xfff9d023));
    betaBadge.setColour (juce::Label::textColourId, darkText);
    addAndMakeVisible (betaBadge);

    setUpLabel (creditsLine, juce::Font (13.0f), juce::Justification::centredLeft);
    creditsLine.setMinimumHorizontalScale (1.0f);
    addAndMakeVisible (creditsLine);

    workingLabel.setText ("Working...", juce::dontSendNotification);
    setUpLabel (workingLabel, gfx::getFont (25), juce::Justification::centred);
    // Light on the dark panel: the dark text of the badge could not be read there.
    workingLabel.setColour (juce::Label::textColourId, juce::Colours::white.withAlpha (0.9f));
    addChildComponent (workingLabel);

    setSize (440, 600);
    setCloseButtonVisible (true);
    // The listener reports later changes only, so the two updates that follow bring the buttons
    // and the credits line in step with the state as it is now.
    stateTree.addListener (this);
    updateButtons();
    updateCreditsBadge();
}

NvkGadget::~NvkGadget()
{
    stateTree.removeListener (this);
}

// Fixed positions for the 440 by 600 panel. Send's place overlaps those of Execute and Cancel,
// which works because updateButtons shows either Send or the other two.
void NvkGadget::resized()
{
    settingsButton.setBounds (10, 10, 80, 28);
    betaBadge.setBounds (206, 12, 36, 16);
    title.setBounds (226, 10, 171, 20);
    messageList.setBounds (10, 50, 420, 390);
    creditsLine.setBounds (10, 450, 336, 20);
    feedbackButton.setBounds (330, 450, 100, 20);
    input.setBounds (10, 480, 420, 64);
    undoButton.setBounds (10, 560, 100, 30);
    clearButton.setBounds (120, 560, 60, 30);
    // Between Clear and Send, so it covers no button that shows while busy.
    workingLabel.setBounds (186, 560, 138, 32);
    executeButton.setBounds (250, 560, 90, 32);
    sendButton.setBounds (330, 560, 100, 32);
    cancelButton.setBounds (350, 560, 80, 32);
}

void NvkGadget::submitInput()
{
    const auto text = input.getText().trim();
    // Return reaches this without passing the Send button, so the busy state is checked here as
    // well. While busy, the typed text stays in the field.
    if (text.isEmpty() || state.isBusy())
        return;
    input.clear();
    if (onSend)
        onSend (text);
}

// Shows Send, or Execute and Cancel while a confirmation is awaited. Cancel is left out of the
// loop below, so being busy does not make it inactive.
void NvkGadget::updateButtons()
{
    const auto busy = state.isBusy();
    const auto awaiting = state.isAwaitingConfirmation();
    sendButton.setVisible (! awaiting);
    executeButton.setVisible (awaiting);
    cancelButton.setVisible (awaiting);
    for (auto* button : { &sendButton, &undoButton, &clearButton, &executeButton })
    {
        button->active = ! busy;
        button->repaint();
    }
    workingLabel.setVisible (busy);
    repaint();
}

void NvkGadget::updateCreditsBadge()
{
    // A status note takes the place of the account text while it lasts, and is never coloured as a
    // warning.
    auto badge = statusNote.isNotEmpty() ? CreditsBadge { statusNote, false } : creditsBadgeText (accountStatus);
    creditsLine.setText (badge.text, juce::dontSendNotification);
    creditsLine.setColour (juce::Label::textColourId, badge.warning ? warningColour : juce::Colours::white.withAlpha (0.9f));
}

void NvkGadget::showStatusNote (const juce::String& note)
{
    JUCE_ASSERT_MESSAGE_THREAD
    statusNote = utils::shownLine (note);
    updateCreditsBadge();
    // The delayed call compares the note in the form it was stored, after shownLine, because the
    // raw text might differ and then never be cleared.
    juce::Timer::callAfterDelay (statusNoteMs, [window = juce::WeakReference<NvkGadget> (this), note = statusNote]
    {
        // A newer note keeps its own full time.
        if (window != nullptr && window->statusNote == note)
        {
            window->statusNote.clear();
            window->updateCreditsBadge();
        }
    });
}

// Receives the kinds of the message list's buttons. Those with a window of their own open it here;
// the others, such as "upgrade" or "topup", go to the account client to open.
void NvkGadget::handleAction (const juce::String& kind)
{
    if (kind == "signIn")
        showSettings();
    else if (kind == "feedback")
        showFeedback();
    else
        accountClient.openUrl (kind);
}

// Creates the window on the first call and just brings it to the front while it is open, so its
// unsaved changes survive a second click.
void NvkGadget::showSettings()
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (settings == nullptr)
    {
        settings = std::make_unique<SettingsDialog> (preferences, accountStatus, accountClient);
        settings->onPreferencesChanged = [this]
        {
            if (onPreferencesChanged)
                onPreferencesChanged();
        };
        // Closing destroys the dialog, so it goes through later() rather than happening inside the
        // dialog's own callback.
        settings->onClose = [this] { later ([] (NvkGadget& window) { window.closeSettings(); }); };
        settings->centreWithSize (460, 330);
        gfx::openQuestion (*settings, this);
    }
    settings->toFront (true);
}

void NvkGadget::closeSettings()
{
    settings.reset();
}

void NvkGadget::showFeedback()
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (feedback == nullptr)
    {
        // The draft is fetched once, when the window is created; asking again while it is open
        // keeps that draft and what the user has typed.
        feedback = std::make_unique<FeedbackDialog> (getFeedbackDraft ? getFeedbackDraft() : FeedbackDraft {},
                                                     accountStatus.isSignedIn());
        // Copied at this point, so a handler set on the panel afterwards reaches only the next
        // dialog.
        feedback->submitFeedback = submitFeedback;
        feedback->onDone = [this] (juce::String message)
        {
            // The message is captured by value because the dialog that supplied it is gone by the
            // time the note is shown.
            later ([message] (NvkGadget& window)
            {
                window.closeFeedback();
                window.showStatusNote (message);
            });
        };
        feedback->onClose = [this] { later ([] (NvkGadget& window) { window.closeFeedback(); }); };
        feedback->centreWithSize (480, 486);
        gfx::openQuestion (*feedback, this);
    }
    feedback->toFront (true);
}

void NvkGadget::closeFeedback()
{
    feedback.reset();
}

// Hands the panel to the call as an argument, so callers need not capture it, and drops the call
// if the panel has been destroyed in the meantime.
void NvkGadget::later (std::function<void (NvkGadget&)> call)
{
    // The child windows are never deleted inside one of their own callbacks, nor while the button
    // that asked is still held.
    gfx::callAfterMouseRelease ([window = juce::WeakReference<NvkGadget> (this), call = std::move (call)]
    {
        if (window != nullptr)
            call (*window);
    });
}

// JUCE also reports changes in nested trees to this listener. The comparison with stateTree limits
// the two flags to the root's own properties, while account changes are recognised by their tree's
// type.
void NvkGadget::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (tree == stateTree && (property.toString() == "busy" || property.toString() == "awaitingConfirmation"))
        updateButtons();
    else if (tree.hasType ("ACCOUNT_STATUS"))
    {
        updateCreditsBadge();
        // An open feedback window has to follow a sign-in made in Settings, since it was told the
        // account's state only when it was created.
        if (feedback != nullptr)
            feedback->setSignedIn (accountStatus.isSignedIn());
    }
}
} // namespace nvk
