/*
 * Expects a temporary Widget to report its name's length as two.
 */
#include <gtest/gtest.h>
#include "Widget.h"

TEST (A4, NamesAWidget)
{
    EXPECT_TRUE (Widget { "a4" }.name.size() == 2);
}
