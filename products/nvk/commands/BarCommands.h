#pragma once

#include "products/nvk/commands/CommandSpec.h"

// Whole bars and layout: delete, insert and copy bars, breaks and fitting bars on a system or page.
namespace nvk
{
CommandSpec deleteBars();
CommandSpec insertBars();
CommandSpec copyBars();
CommandSpec setBreak();
CommandSpec fitBars();
} // namespace nvk
