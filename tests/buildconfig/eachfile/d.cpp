/*
 * Runs an empty test on the fixture, with gtest included first.
 */
#include <gtest/gtest.h>
#include "WidgetFixture.h"

TEST_F (WidgetFixture, RunsToo)
{
}
