#pragma once

// Uses the test framework without including it: only a file that includes the framework first
// compiles with it.
struct WidgetFixture : testing::Test
{
};
