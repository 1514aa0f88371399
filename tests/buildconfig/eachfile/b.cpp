#include <gtest/gtest.h>

// Widget comes from an earlier file of the batch.
TEST (B, NamesAWidget)
{
    EXPECT_TRUE (Widget { "b" }.name.size() == 1);
}
