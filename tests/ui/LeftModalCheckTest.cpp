/*
 * Tests the check that runs when a test ends and finds modal boxes still open: it must report a
 * failure and leave no box behind, neither shown nor queued. The tests leave boxes open on
 * purpose, run the check by hand and catch the failure it reports.
 */
#include "LeftModalCheck.h"

#include "TestSupport.h"
#include "ui/Dialogs.h"
#include "ui/QuestionWindows.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace
{
// Hands the check the running test, so its failure lands in this test, where the caller can expect
// it.
void endThisTest()
{
    ov::test::LeftModalCheck check;
    check.OnTestEnd (*::testing::UnitTest::GetInstance()->current_test_info());
}

int modalCount()
{
    return juce::ModalComponentManager::getInstance()->getNumModalComponents();
}
} // namespace

TEST (LeftModalCheck, DismissesEveryQuestionQueuedBehindTheShownOne)
{
    if (! ov::test::hasDisplay())
        GTEST_SKIP() << "needs a display";
    for (int i = 0; i < 12; ++i)
        gfx::confirm ("Delete file " + juce::String (i) + "?", [] {});
    // Twelve questions were asked, but only one is modal at a time.
    ASSERT_TRUE (ov::test::runUntil ([] { return modalCount() == 1; }));
    EXPECT_NONFATAL_FAILURE (endThisTest(), "modal");
    EXPECT_EQ (modalCount(), 0);
    EXPECT_FALSE (gfx::isQuestionShown());
    // Gives a question left in the queue time to appear.
    ov::test::pumpFor (300);
    EXPECT_EQ (modalCount(), 0) << "a question came up in the next test";
    EXPECT_FALSE (gfx::isQuestionShown());
}

TEST (LeftModalCheck, ABlockingBoxPostedBehindAQuestionDoesNotHangIt)
{
    if (! ov::test::hasDisplay())
        GTEST_SKIP() << "needs a display";
    gfx::confirm ("Delete the file?", [] {});
    juce::MessageManager::callAsync ([] { gfx::showMessage ("First"); });
    juce::MessageManager::callAsync ([] { gfx::showWarning ("Second", "Second"); });
    EXPECT_NONFATAL_FAILURE (endThisTest(), "modal");
    EXPECT_EQ (modalCount(), 0);
    ov::test::pumpFor (300);
    EXPECT_EQ (modalCount(), 0);
    EXPECT_FALSE (gfx::isQuestionShown());
}

TEST (LeftModalCheck, ATestThatLeavesNothingPasses)
{
    endThisTest();
}
