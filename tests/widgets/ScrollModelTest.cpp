/*
 * Runs the scroll model through short scripts of setter calls and checks position, maximum and
 * notifications after each one. The steps of a scenario share one model, so every expected value
 * depends on the steps before it. A last test covers the explicit notify call.
 */
#include "ui/ScrollModel.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace
{
enum class Op { position, view, content };

struct Step
{
    Op op;
    float argument;
    float position;  // expected afterwards
    float maximum;   // expected afterwards
    bool notifies;
};

struct Scenario
{
    // GoogleTest takes this as the test's name, so it must be unique in the list and free of
    // spaces and punctuation.
    const char* name;
    std::vector<Step> steps;

    friend std::ostream& operator<< (std::ostream& os, const Scenario& s) { return os << s.name; }
};

void apply (ScrollModel& model, const Step& step)
{
    switch (step.op)
    {
        case Op::position: model.setPosition (step.argument); break;
        case Op::view: model.setViewLength (step.argument); break;
        case Op::content: model.setContentLength (step.argument); break;
    }
}

class ScrollModelScenario : public ::testing::TestWithParam<Scenario> {};

TEST_P (ScrollModelScenario, ClampsAndNotifiesOnlyOnChange)
{
    ScrollModel model;
    int notifications = 0;
    float reported[3] {};
    model.onChange = [&] (float p, float v, float c)
    {
        ++notifications;
        reported[0] = p, reported[1] = v, reported[2] = c;
    };

    for (size_t i = 0; i < GetParam().steps.size(); ++i)
    {
        const auto& step = GetParam().steps[i];
        // Counting from here isolates the step: a change must notify exactly once, even when it
        // alters both a length and the position.
        const auto before = notifications;
        apply (model, step);
        // Adds the step index to the failures below, which otherwise could not be told apart
        // within a scenario.
        SCOPED_TRACE (testing::Message() << "step " << i);
        EXPECT_FLOAT_EQ (model.getPosition(), step.position);
        EXPECT_FLOAT_EQ (model.getMaximum(), step.maximum);
        EXPECT_EQ (notifications - before, step.notifies ? 1 : 0);
        // The array keeps its values between steps, so after a silent step it would still hold an
        // older report.
        if (step.notifies)
        {
            EXPECT_FLOAT_EQ (reported[0], step.position);
        }
    }
}

// A new model has zero lengths, so content 50 alone gives a maximum of 50, and a view of 100 then
// brings both maximum and position to 0. When 300 shrinks to 120 under a view of 100, the maximum
// falls to 20 and takes the position from 150 to 20 in the same single notification. A request for
// 250 while already at the maximum of 200 changes nothing and is silent.
INSTANTIATE_TEST_SUITE_P (Cases, ScrollModelScenario, ::testing::Values (
    Scenario { "ContentShorterThanViewSetLast",
               { { Op::view, 100, 0, 0, true }, { Op::content, 50, 0, 0, true } } },
    Scenario { "ContentShorterThanViewSetFirst",
               { { Op::content, 50, 0, 50, true }, { Op::position, 30, 30, 50, true }, { Op::view, 100, 0, 0, true } } },
    Scenario { "ShrinkingContentPullsPositionBack",
               { { Op::view, 100, 0, 0, true }, { Op::content, 300, 0, 200, true },
                 { Op::position, 150, 150, 200, true }, { Op::content, 120, 20, 20, true } } },
    Scenario { "SamePositionTwiceNotifiesOnce",
               { { Op::content, 300, 0, 300, true }, { Op::position, 40, 40, 300, true }, { Op::position, 40, 40, 300, false } } },
    Scenario { "PositionOutsideRangeIsClamped",
               { { Op::content, 300, 0, 300, true }, { Op::view, 100, 0, 200, true },
                 { Op::position, 500, 200, 200, true }, { Op::position, -20, 0, 200, true } } },
    Scenario { "ClampingBackToTheSamePositionIsSilent",
               { { Op::content, 300, 0, 300, true }, { Op::view, 100, 0, 200, true },
                 { Op::position, 200, 200, 200, true }, { Op::position, 250, 200, 200, false } } },
    Scenario { "UnchangedLengthIsSilent",
               { { Op::view, 100, 0, 0, true }, { Op::view, 100, 0, 0, false }, { Op::content, 0, 0, 0, false } } }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST (ScrollModel, NotifyReportsEvenWithoutChange)
{
    ScrollModel model;
    model.setContentLength (300);
    model.setViewLength (100);
    model.setPosition (60);

    std::vector<float> reported;
    // Attached after the setup calls, so the values can only come from notify. Their order is
    // position, view, content.
    model.onChange = [&] (float p, float v, float c) { reported = { p, v, c }; };
    model.notify();
    EXPECT_EQ (reported, (std::vector<float> { 60, 100, 300 }));
}
} // namespace
