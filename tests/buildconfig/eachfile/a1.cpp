/*
 * Builds a Widget from a literal and expects a two-character name.
 */
#include <gtest/gtest.h>
#include "Widget.h"

TEST (A1, NamesAWidget)
{
    EXPECT_TRUE (Widget { "a1" }.name.size() == 2);
}
