#pragma once

#include "products/nvk/commands/CommandSpec.h"

// Single staves inside an instrument: ossias over a few bars, full-length extra staves, and
// removing one of them (the only staff of an instrument is removed as the whole instrument).
namespace nvk
{
CommandSpec removeStaff();
CommandSpec addStaff();
CommandSpec addOssia();
} // namespace nvk
