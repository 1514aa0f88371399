/*
 * Checks that a brace-built Widget keeps both characters of its name.
 */
#include <gtest/gtest.h>
#include "Widget.h"

TEST (A2, NamesAWidget)
{
    EXPECT_TRUE (Widget { "a2" }.name.size() == 2);
}
