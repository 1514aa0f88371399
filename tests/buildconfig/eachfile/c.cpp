/*
 * Takes the fixture before gtest, so gtest must already be included.
 */
#include "WidgetFixture.h"
#include <gtest/gtest.h>

TEST_F (WidgetFixture, Runs)
{
}
