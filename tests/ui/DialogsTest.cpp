/*
 * Tests the dialog functions in two ways: with a substitute answerer that returns a number in
 * place of a box, and with real alert windows that are found on the desktop and then clicked,
 * escaped or closed. Tests with real windows are skipped without a display. A non-blocking box is
 * driven from the test body, which pumps messages until the box appears. A blocking box holds up
 * the test body, so a timer created before the call does the answering from inside the box's own
 * message loop.
 */
#include "ui/Dialogs.h"

#include "core/WarningBox.h"
#include "ui/QuestionWindows.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
// Walks the desktop's list from its end, so when several boxes are showing, the last one in that
// list is returned. Hidden boxes are passed over, and null means that none is showing.
juce::AlertWindow* findOpenBox()
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = desktop.getNumComponents(); --i >= 0;)
        if (auto* box = dynamic_cast<juce::AlertWindow*> (desktop.getComponent (i)); box != nullptr && box->isShowing())
            return box;
    return nullptr;
}

// Looks at direct children only and needs the exact button text; null when there is no such
// button.
juce::Button* findButton (juce::Component& box, const juce::String& text)
{
    for (auto* child : box.getChildren())
        if (auto* button = dynamic_cast<juce::Button*> (child); button != nullptr && button->getButtonText() == text)
            return button;
    return nullptr;
}

// Clears the answerer when the test's scope ends, also when an ASSERT returns early. The answerers
// capture locals of their test by reference, so one left in place would refer to dead variables in
// the next test.
struct AnswererReset
{
    ~AnswererReset() { gfx::setDialogAnswerer ({}); }
};

using BoxAnswer = std::function<void (juce::AlertWindow&)>;

// Keeps the pointer and not a copy of the text, so the text must outlive the returned function; a
// string literal does.
BoxAnswer clickOn (const char* text)
{
    return [text] (juce::AlertWindow& box)
    {
        auto* button = findButton (box, text);
        ASSERT_NE (button, nullptr) << text;
        // The click is posted, not carried out here: the box reacts only once a message loop runs
        // again.
        button->triggerClick();
    };
}

// Calling through Component reaches its public virtual functions, and the box's own overrides
// still run.
const BoxAnswer pressEscape = [] (juce::AlertWindow& box) { static_cast<juce::Component&> (box).keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)); };
const BoxAnswer closeWindow = [] (juce::AlertWindow& box) { static_cast<juce::Component&> (box).userTriedToCloseWindow(); };

// Returns a list of its own in desktop order, so boxes may close while a caller walks it.
juce::Array<juce::AlertWindow*> shownBoxes()
{
    juce::Array<juce::AlertWindow*> boxes;
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* box = dynamic_cast<juce::AlertWindow*> (desktop.getComponent (i)); box != nullptr && box->isShowing())
            boxes.add (box);
    return boxes;
}

// Does not ask whether the box is showing. This is how a test can see a box that has been created
// but still waits hidden for its turn.
juce::AlertWindow* boxOnDesktopTitled (const juce::String& title)
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* box = dynamic_cast<juce::AlertWindow*> (desktop.getComponent (i)); box != nullptr && box->getName() == title)
            return box;
    return nullptr;
}

// Takes its steps in turn, each once its condition holds, from whatever message loop runs: a
// blocking box runs its own. Past the hang limit it fails and dismisses every shown box.
struct Steps : juce::Timer
{
    // The condition is polled on timer ticks until it is true; then the action runs a single time.
    struct Step
    {
        std::function<bool()> ready;
        std::function<void()> act;
    };

    // The timer starts here, so the object must exist before the blocking call whose box it is to
    // answer.
    explicit Steps (std::vector<Step> s) : steps (std::move (s)) { startTimer (10); }

    void timerCallback() override
    {
        // The unsigned subtraction gives the right elapsed time even when the millisecond counter
        // wraps around. The limit also holds after the last step, for a box that does not close.
        if (juce::Time::getMillisecondCounter() - started > (juce::uint32) ov::test::hangLimitMs)
        {
            stopTimer();
            ADD_FAILURE() << (next < steps.size() ? "a step never became ready" : "the steps were taken but the boxes stayed open");
            // Ending the modal state lets the blocking calls return, so the test ends as failed
            // instead of hanging.
            for (auto* box : shownBoxes())
                box->exitModalState (0);
            return;
        }
        // At most one step is taken per tick. The index moves on before the action runs, so a tick
        // that arrives from a message loop inside the action cannot take the same step again.
        if (next < steps.size() && steps[next].ready())
            steps[next++].act();
    }

    std::vector<Step> steps;
    size_t next = 0;
    juce::uint32 started = juce::Time::getMillisecondCounter();
};

// Answers the next box that appears, from the message loop a blocking box runs.
struct AnswerWhenShown : juce::Timer
{
    explicit AnswerWhenShown (BoxAnswer a) : answer (std::move (a)) { startTimer (10); }
    void timerCallback() override
    {
        if (auto* box = findOpenBox())
        {
            // Stopping first means that a single box is answered. The title is copied before the
            // answer because the box may be gone afterwards; the test reads it once the blocking
            // call has returned.
            stopTimer();
            title = box->getName();
            answer (*box);
        }
    }
    BoxAnswer answer;
    juce::String title;
};
} // namespace

TEST (Dialogs, ConfirmRunsTheActionOnlyForYes)
{
    AnswererReset reset;
    // Only 1 means Yes here. The 2 that askYesNoCancel reads as No runs nothing, and neither does
    // -1.
    const struct { int answer; int expectedRuns; } cases[] = { { 0, 0 }, { 1, 1 }, { 2, 0 }, { -1, 0 } };
    for (const auto& c : cases)
    {
        juce::String seenTitle, seenQuestion;
        gfx::setDialogAnswerer ([&] (const juce::String& title, const juce::String& message)
        {
            seenTitle = title;
            seenQuestion = message;
            return c.answer;
        });
        int runs = 0;
        gfx::confirm ("Remove it?", [&runs] { ++runs; });
        // The action is delivered through the message queue, so it must not have run yet even for
        // the answer 1; the count is checked again after the queue has been pumped.
        EXPECT_EQ (runs, 0) << "the action runs later, not inside confirm";
        ASSERT_TRUE (ov::test::runPostedMessages (2));
        EXPECT_EQ (runs, c.expectedRuns) << "answer " << c.answer;
        EXPECT_EQ (seenTitle, "Confirm");
        EXPECT_EQ (seenQuestion, "Remove it?");
    }

    // Replaces the answerer of the last round, whose captured strings ended with the loop body.
    gfx::setDialogAnswerer ([] (const juce::String&, const juce::String&) { return 1; });
    gfx::confirm ("Nothing to do?", {});
    ov::test::pumpFor (20); // an empty action on "Yes" is harmless
}

TEST (Dialogs, ShowMessageWithoutApplicationIsTitledMessage)
{
    AnswererReset reset;
    juce::String seenTitle, seenText;
    gfx::setDialogAnswerer ([&] (const juce::String& title, const juce::String& message)
    {
        seenTitle = title;
        seenText = message;
        return 0;
    });
    // The answerer is asked before showMessage returns, so the texts can be checked without
    // pumping messages.
    gfx::showMessage ("Done.");
    EXPECT_EQ (seenTitle, "Message");
    EXPECT_EQ (seenText, "Done.");
}

TEST (Dialogs, RealConfirmationBoxAnswers)
{
    if (! ov::test::hasDisplay())
        GTEST_SKIP() << "needs a display";

    // Escape and closing the window must count as Cancel; just the Yes button runs the action.
    const struct { const char* how; BoxAnswer answer; int expectedRuns; } cases[] = {
        { "Cancel button", clickOn ("Cancel"), 0 },
        { "Yes button", clickOn ("Yes"), 1 },
        { "Escape key", pressEscape, 0 },
        { "window closed", closeWindow, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.how);
        int runs = 0;
        gfx::confirm ("Delete the file?", [&runs] { ++runs; });
        ASSERT_TRUE (ov::test::runUntil ([] { return findOpenBox() != nullptr; }));
        auto* box = findOpenBox();
        EXPECT_EQ (box->getName(), "Confirm");
        EXPECT_NE (findButton (*box, "Cancel"), nullptr);
        c.answer (*box);
        // The old box must be gone before the next round, or that round would find it in place of
        // its own.
        ASSERT_TRUE (ov::test::runUntil ([] { return findOpenBox() == nullptr; })) << "box stays open";
        ASSERT_TRUE (ov::test::runPostedMessages (2));
        EXPECT_EQ (runs, c.expectedRuns);
    }
}

TEST (Dialogs, RealInformationBoxBlocksUntilClosed)
{
    if (! ov::test::hasDisplay())
        GTEST_SKIP() << "needs a display";

    bool clicked = false;
    // Must be set up before showMessage, which does not return until the box is answered.
    AnswerWhenShown closer ([&clicked] (juce::AlertWindow& box)
    {
        clicked = true;
        clickOn ("OK") (box);
    });
    gfx::showMessage ("All done.");
    EXPECT_TRUE (clicked) << "showMessage returned before the box was answered";
    EXPECT_EQ (closer.title, "Message");
    EXPECT_EQ (findOpenBox(), nullptr);
}

TEST (Dialogs, RealQuestionBoxAnswers)
{
    if (! ov::test::hasDisplay())
        GTEST_SKIP() << "needs a display";

    const struct { const char* how; BoxAnswer answer; gfx::Answer expected; } cases[] = {
        { "Yes", clickOn ("Yes"), gfx::Answer::yes },
        { "No", clickOn ("No"), gfx::Answer::no },
        { "Cancel", clickOn ("Cancel"), gfx::Answer::cancel },
        { "Escape key", pressEscape, gfx::Answer::cancel },
        { "window closed", closeWindow, gfx::Answer::cancel },
    };
    for (const auto& c : cases)
    {
        // One per case, because it stops after its first answer.
        AnswerWhenShown answerer (c.answer);
        EXPECT_EQ (gfx::askYesNoCancel ("Uninstall Orvanta", "Remove the settings too?"), c.expected) << c.how;
        EXPECT_EQ (answerer.title, "Uninstall Orvanta");
    }
}

TEST (Dialogs, AnsweredQuestionsAndWarnings)
{
    AnswererReset reset;
    // 1 is Yes and 2 is No; 0 and a number with no meaning, such as 7, both come out as Cancel.
    const struct { int code; gfx::Answer expected; } cases[] = {
        { 0, gfx::Answer::cancel }, { 1, gfx::Answer::yes }, { 2, gfx::Answer::no }, { 7, gfx::Answer::cancel },
    };
    juce::StringArray seen;
    for (const auto& c : cases)
    {
        gfx::setDialogAnswerer ([&] (const juce::String& title, const juce::String& message)
        {
            seen.add (title + ": " + message);
            return c.code;
        });
        EXPECT_EQ (gfx::askYesNoCancel ("T", "Q?"), c.expected) << c.code;
    }
    // The answerer of the last round is still set, so the warning reaches it too and becomes the
    // fifth entry in the list.
    gfx::showWarning ("T", "W");
    EXPECT_EQ (seen[seen.size() - 1], "T: W");
}

// Each box of the kit is a question: one opened while another is shown waits for its answer.
TEST (Dialogs, AWarningBoxOpenedWhileAQuestionIsShownWaitsForItsAnswer)
{
    if (! ov::test::hasDisplay())
        GTEST_SKIP() << "needs a display";

    gfx::confirm ("Keep the changes?", {});
    ASSERT_TRUE (ov::test::runUntil ([] { return shownBoxes().size() == 1; }));
    auto* first = shownBoxes().getFirst();
    // Starts at a value the box cannot give, so a later 0 proves that the callback ran with the
    // result of the Close button.
    int warned = -1;
    utils::showWarningBox ("Oops!", "Something went wrong.", { { "Close", 0 } }, [&warned] (int result) { warned = result; });
    ASSERT_TRUE (ov::test::runPostedMessages (2));
    ASSERT_EQ (shownBoxes(), juce::Array<juce::AlertWindow*> { first }) << "the warning opened over the question";

    pressEscape (*first);
    // Answering the question is what lets the warning open; the title tells the two apart, since
    // the count is 1 before and after.
    ASSERT_TRUE (ov::test::runUntil ([] { return shownBoxes().size() == 1 && shownBoxes().getFirst()->getName() == "Oops!"; }));
    EXPECT_TRUE (gfx::isQuestion (*shownBoxes().getFirst()));
    clickOn ("Close") (*shownBoxes().getFirst());
    // Waits for both the callback and the closing, in whichever order they happen.
    ASSERT_TRUE (ov::test::runUntil ([&warned] { return warned == 0 && shownBoxes().isEmpty(); }));
}

// A blocking box that waited its turn is shown at its turn: the box queued after it still waits.
TEST (Dialogs, ABlockingBoxThatWaitedIsShownAloneAtItsTurn)
{
    if (! ov::test::hasDisplay())
        GTEST_SKIP() << "needs a display";

    gfx::confirm ("Keep the changes?", {});
    ASSERT_TRUE (ov::test::runUntil ([] { return shownBoxes().size() == 1; }));
    auto* first = shownBoxes().getFirst();
    // Stays -1 if the second step is never taken, which fails the check below.
    int shownWithTheBlockingOne = -1;
    // The first step waits until the message box exists but is hidden, queues a third box behind
    // it and then dismisses the first. The second step runs once the message box is showing and
    // counts the shown boxes before it clicks OK: 1 means that the third is still waiting.
    Steps steps ({
        { [] { auto* waiting = boxOnDesktopTitled ("Message"); return waiting != nullptr && ! waiting->isShowing(); },
          [first]
          {
              gfx::confirm ("And then this?", {});
              pressEscape (*first);
          } },
        { [] { auto* blocking = boxOnDesktopTitled ("Message"); return blocking != nullptr && blocking->isShowing(); },
          [&shownWithTheBlockingOne]
          {
              shownWithTheBlockingOne = shownBoxes().size();
              clickOn ("OK") (*boxOnDesktopTitled ("Message"));
          } },
    });
    gfx::showMessage ("Saved.");
    EXPECT_EQ (shownWithTheBlockingOne, 1) << "the box queued after the blocking one opened with it";

    // The first box has the title Confirm too, but it was dismissed in the first step, so this is
    // the one queued last.
    ASSERT_TRUE (ov::test::runUntil ([] { return shownBoxes().size() == 1 && shownBoxes().getFirst()->getName() == "Confirm"; }));
    pressEscape (*shownBoxes().getFirst());
    ASSERT_TRUE (ov::test::runUntil ([] { return shownBoxes().isEmpty(); }));
}

// A blocking box asked for while another is shown waits behind it, its loop inside the other's: the
// first, once answered, makes way at once, or neither box could ever return.
TEST (Dialogs, ABlockingBoxAnsweredWhileAnotherWaitsBehindItLetsThatOneOpen)
{
    if (! ov::test::hasDisplay())
        GTEST_SKIP() << "needs a display";

    Steps steps ({
        { [] { auto* first = boxOnDesktopTitled ("First"); return first != nullptr && first->isShowing(); },
          []
          {
              // Posted because a direct call would block inside this step, before the click below.
              // The click is posted after it, so the second box is asked for while the first is
              // still open, and the click is then handled in the second box's loop.
              juce::MessageManager::callAsync ([] { gfx::showWarning ("Second", "Then this."); });
              clickOn ("OK") (*boxOnDesktopTitled ("First"));
          } },
        { [] { auto* second = boxOnDesktopTitled ("Second"); return second != nullptr && second->isShowing(); },
          [] { clickOn ("OK") (*boxOnDesktopTitled ("Second")); } },
    });
    gfx::showWarning ("First", "This first.");
    // The second call runs inside the first one's loop, so the first can return only after both
    // steps were taken.
    EXPECT_EQ (steps.next, 2u);
    ASSERT_TRUE (ov::test::runUntil ([] { return shownBoxes().isEmpty(); }));
}
