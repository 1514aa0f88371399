#include "ui/Dialogs.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace
{
juce::AlertWindow* findOpenBox()
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = desktop.getNumComponents(); --i >= 0;)
        if (auto* box = dynamic_cast<juce::AlertWindow*> (desktop.getComponent (i)); box != nullptr && box->isShowing())
            return box;
    return nullptr;
}

juce::Button* findButton (juce::Component& box, const juce::String& text)
{
    for (auto* child : box.getChildren())
        if (auto* button = dynamic_cast<juce::Button*> (child); button != nullptr && button->getButtonText() == text)
            return button;
    return nullptr;
}

struct AnswererReset
{
    ~AnswererReset() { gfx::setDialogAnswerer ({}); }
};
} // namespace

TEST (Dialogs, ConfirmRunsTheActionOnlyForYes)
{
    AnswererReset reset;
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
        EXPECT_EQ (runs, 0) << "the action runs later, not inside confirm";
        ov::test::pumpFor (50);
        EXPECT_EQ (runs, c.expectedRuns) << "answer " << c.answer;
        EXPECT_EQ (seenTitle, "Confirm");
        EXPECT_EQ (seenQuestion, "Remove it?");
    }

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
    gfx::showMessage ("Done.");
    EXPECT_EQ (seenTitle, "Message");
    EXPECT_EQ (seenText, "Done.");
}

TEST (Dialogs, RealConfirmationBoxAnswers)
{
    if (! ov::test::hasDisplay())
        GTEST_SKIP() << "needs a display";

    using Answer = std::function<void (juce::AlertWindow&)>;
    const auto click = [] (const char* text) -> Answer
    {
        return [text] (juce::AlertWindow& box)
        {
            auto* button = findButton (box, text);
            ASSERT_NE (button, nullptr) << text;
            button->triggerClick();
        };
    };
    const struct { const char* how; Answer answer; int expectedRuns; } cases[] = {
        { "Cancel button", click ("Cancel"), 0 },
        { "Yes button", click ("Yes"), 1 },
        { "Escape key", [] (juce::AlertWindow& box) { static_cast<juce::Component&> (box).keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)); }, 0 },
        { "window closed", [] (juce::AlertWindow& box) { static_cast<juce::Component&> (box).userTriedToCloseWindow(); }, 0 },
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
        ASSERT_TRUE (ov::test::runUntil ([] { return findOpenBox() == nullptr; })) << "box stays open";
        ov::test::pumpFor (20);
        EXPECT_EQ (runs, c.expectedRuns);
    }
}

TEST (Dialogs, RealInformationBoxBlocksUntilClosed)
{
    if (! ov::test::hasDisplay())
        GTEST_SKIP() << "needs a display";

    bool clicked = false;
    juce::String title;
    struct Closer : juce::Timer
    {
        std::function<void()> onTick;
        void timerCallback() override { onTick(); }
    } closer;
    closer.onTick = [&]
    {
        if (auto* box = findOpenBox())
            if (auto* ok = findButton (*box, "OK"))
            {
                title = box->getName();
                closer.stopTimer();
                clicked = true;
                ok->triggerClick();
            }
    };
    closer.startTimer (10);
    gfx::showMessage ("All done.");
    EXPECT_TRUE (clicked) << "showMessage returned before the box was answered";
    EXPECT_EQ (title, "Message");
    EXPECT_EQ (findOpenBox(), nullptr);
}
