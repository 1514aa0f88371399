/*
 * Passes when the name given to a Widget has length two.
 */
#include <gtest/gtest.h>
#include "Widget.h"

TEST (A3, NamesAWidget)
{
    EXPECT_TRUE (Widget { "a3" }.name.size() == 2);
}
