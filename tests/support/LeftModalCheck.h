#pragma once

#include <gtest/gtest.h>

namespace ov::test
{
/** Runs, at the end of each test, what the test left posted to the message thread, then fails a
    test that leaves a window modal and dismisses it: every later click of the process would go to
    that window, and the tests after it would fail for it, far from the cause. */
class LeftModalCheck final : public ::testing::EmptyTestEventListener
{
public:
    void OnTestEnd (const ::testing::TestInfo&) override;
};
} // namespace ov::test
