// The scan lists' questions as the X server shows them, without a window manager and with one
// started before the kit's windows or after them: a question holds its panel, stays above it
// after a click there, waits for the one before it, and cannot be minimised or maximised.
#include "EngineFixture.h"

#include "products/kyr/Kyrrin.h"
#include "ui/Dialogs.h"
#include "ui/QuestionWindows.h"

#include <gtest/gtest.h>

#include "ServerWindows.h"
#include "TestSupport.h"
#include "WindowManager.h"

using namespace kyr;

namespace
{
enum class WindowManagerStart { none, startedBefore, startedAfter };

std::string managerName (const ::testing::TestParamInfo<WindowManagerStart>& info)
{
    return info.param == WindowManagerStart::none ? "WithoutAWindowManager" : info.param == WindowManagerStart::startedBefore ? "WithOneStartedBefore"
                                                                                                         : "WithOneStartedAfter";
}

juce::MouseEvent eventAt (juce::Component& c)
{
    const auto centre = c.getLocalBounds().getCentre().toFloat();
    return { juce::Desktop::getInstance().getMainMouseSource(), centre, {}, 1.0f, 0, 0, 0, 0, &c, &c,
             juce::Time::getCurrentTime(), centre, juce::Time::getCurrentTime(), 1, false };
}

// The dialog's buttons act on the press; the window holding the button goes after.
void pressButton (juce::Component& c)
{
    c.mouseDown (eventAt (c));
}

juce::AlertWindow* openBox()
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* box = dynamic_cast<juce::AlertWindow*> (desktop.getComponent (i)))
            return box;
    return nullptr;
}

struct KyrrinQuestion : ::testing::TestWithParam<WindowManagerStart>
{
    void SetUp() override
    {
        ASSERT_TRUE (server.isOpen());
        if (GetParam() != WindowManagerStart::none && ! ov::test::WindowManager::isInstalled())
            GTEST_SKIP() << ov::test::WindowManager::whyNot();
        if (GetParam() == WindowManagerStart::startedBefore)
            ASSERT_TRUE (manager.start());
        engine.writeStandardFiles();
        product = std::make_unique<Kyrrin> (engine.engineFolder());
        product->getCatalog().setHostCheck ([] { return platform::ProcessPresence::running; });
        product->openInterface ({});
        ASSERT_NE (gadget(), nullptr);
        // In the screen's lower right corner its Apply button lies clear of the question, centred
        // on the screen, so a hand can reach it.
        const auto screen = server.screenArea();
        gadget()->setTopLeftPosition (screen.getRight() - gadget()->getWidth() - 20, screen.getBottom() - gadget()->getHeight() - 20);
    }

    void TearDown() override
    {
        product.reset();
        ov::test::pumpFor (0);
    }

    KyrGadget* gadget() const { return product->getGadget(); }

    /** A pending change, then the panel's ×: "Confirm Exit" asks. */
    void askToExitWithAChangePending()
    {
        auto& list = gadget()->getAvailableList();
        list.listBoxItemClicked (0, eventAt (list));
        gadget()->moveToBlacklist();
        ASSERT_TRUE (gadget()->hasPendingChanges());
        gadget()->onClose();
        ASSERT_TRUE (ov::test::runUntil ([this] { return product->getConfirmExitDialog() != nullptr; }));
        if (GetParam() == WindowManagerStart::startedAfter)
            ASSERT_TRUE (manager.start());
        // A manager may frame and place the question as it likes: shown is what counts.
        ASSERT_TRUE (waitUntilShown (*product->getConfirmExitDialog()));
        ASSERT_TRUE (waitUntilShown (*gadget()));
    }

    bool waitUntilShown (juce::Component& window) const
    {
        return ov::test::runUntil ([&] { return server.isViewable (window); });
    }

    juce::Point<int> onScreen (juce::Component& c) const
    {
        return server.geometryOf (*gadget()).getPosition() + gadget()->getLocalArea (&c, c.getLocalBounds()).getCentre();
    }

    bool staysAbove (juce::Component& question, juce::Component& window) const
    {
        return ov::test::runUntil ([&] { return server.stackingIndexOf (question) > server.stackingIndexOf (window); });
    }

    void shoot (const juce::String& name) const
    {
        ov::test::pumpFor (200); // painted, for the picture only
        ov::test::writeSnapshot (server.capture (server.screenArea()), name + "-" + managerName ({ GetParam(), 0 }) + ".png");
    }

    const ov::test::ServerWindows server;
    ov::test::WindowManager manager;
    kyr::test::EngineFixture engine;
    std::unique_ptr<Kyrrin> product;
};

TEST_P (KyrrinQuestion, AClickOnThePanelUnderItsQuestionAsksNothingMoreAndBringsTheQuestionForward)
{
    askToExitWithAChangePending();
    ASSERT_FALSE (HasFatalFailure());
    auto& confirm = *product->getConfirmExitDialog();
    const auto before = engine.snapshot();

    const auto apply = onScreen (gadget()->getApplyButton());
    ASSERT_FALSE (server.geometryOf (confirm).expanded (8).contains (apply)) << "the question hides the button";
    ASSERT_TRUE (server.clickAt (apply));
    EXPECT_EQ (product->getRequestCloseSibeliusDialog(), nullptr) << "a second question opened over the first";
    EXPECT_TRUE (gadget()->hasPendingChanges());
    EXPECT_EQ (engine.snapshot(), before);
    EXPECT_TRUE (staysAbove (confirm, *gadget())) << "the panel hides its question";
    EXPECT_TRUE (server.isViewable (confirm));
    shoot ("kyrrin-click-under-question");
}

TEST_P (KyrrinQuestion, TheQuestionIsADialogOfTheKitThatCannotBeMaximisedAndComesBackWhenMinimised)
{
    askToExitWithAChangePending();
    ASSERT_FALSE (HasFatalFailure());
    auto& confirm = *product->getConfirmExitDialog();
    EXPECT_EQ (server.atomsOf (confirm, "_NET_WM_WINDOW_TYPE"), juce::StringArray ("_NET_WM_WINDOW_TYPE_DIALOG"));
    EXPECT_NE (server.transientForOf (confirm), 0u);
    if (GetParam() == WindowManagerStart::none)
        return;
    // What the manager allows the user to do with it, as it tells the window.
    ASSERT_TRUE (ov::test::runUntil ([&] { return server.atomsOf (confirm, "_NET_WM_ALLOWED_ACTIONS").contains ("_NET_WM_ACTION_CLOSE"); }));
    const auto allowed = server.atomsOf (confirm, "_NET_WM_ALLOWED_ACTIONS");
    for (const auto* action : { "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT", "_NET_WM_ACTION_RESIZE" })
        EXPECT_FALSE (allowed.contains (action)) << action << " in " << allowed.joinIntoString (" ");
    shoot ("kyrrin-question-frame");

    // The manager still offers to minimise it by a key or its menu: it comes straight back.
    server.askToMinimise (confirm);
    EXPECT_TRUE (ov::test::runUntil ([&] { return server.isViewable (confirm) && ! server.isMinimised (confirm) && staysAbove (confirm, *gadget()); }))
        << "the question stays minimised";
}

TEST_P (KyrrinQuestion, ASecondQuestionWaitsUntilTheFirstIsAnswered)
{
    askToExitWithAChangePending();
    ASSERT_FALSE (HasFatalFailure());
    auto* confirm = product->getConfirmExitDialog();
    bool confirmed = false;
    gfx::confirm ("Send the list?", [&confirmed] { confirmed = true; }, gadget());
    ASSERT_TRUE (ov::test::runPostedMessages());
    auto* second = openBox();
    ASSERT_NE (second, nullptr);
    EXPECT_FALSE (second->isVisible()) << "a second question opened over the first";
    EXPECT_FALSE (server.isViewable (*second));
    shoot ("kyrrin-second-question-waits");

    pressButton (confirm->getContent().cancelButton);
    ASSERT_TRUE (ov::test::runUntil ([this] { return product->getConfirmExitDialog() == nullptr; }));
    ASSERT_TRUE (ov::test::runUntil ([&] { return second->isVisible(); })) << "the second question never opened";
    ASSERT_TRUE (waitUntilShown (*second));
    EXPECT_TRUE (staysAbove (*second, *gadget()));
    shoot ("kyrrin-second-question-after-the-first");
    second->exitModalState (0);
    ASSERT_TRUE (ov::test::runUntil ([] { return openBox() == nullptr; }));
    EXPECT_FALSE (confirmed);
}

INSTANTIATE_TEST_SUITE_P (Stacking, KyrrinQuestion, ::testing::Values (WindowManagerStart::none, WindowManagerStart::startedBefore, WindowManagerStart::startedAfter), managerName);
} // namespace
