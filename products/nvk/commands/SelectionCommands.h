#pragma once

#include "products/nvk/commands/CommandSpec.h"

// Selecting a passage, running one of the allowed built-in host commands on it, and noting
// feedback for the makers.
namespace nvk
{
/** One built-in host command the model may run. */
struct HostCommand
{
    const char* id;
    const char* text;
    bool needsSelection;
};

/** The 49 allowed host commands, in their fixed order. */
const std::vector<HostCommand>& allowedHostCommands();

CommandSpec selectPassage();
CommandSpec runSibeliusCommand();
CommandSpec noteFeedback();
} // namespace nvk
