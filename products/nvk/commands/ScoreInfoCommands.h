#pragma once

#include "products/nvk/commands/CommandSpec.h"

// Score-wide settings: the Score Info fields, multirests and bar number changes.
namespace nvk
{
/** The Score Info fields the assistant may set, in the order of the command's parameters. */
const juce::StringArray& scoreInfoFields();

CommandSpec setScoreInfo();
CommandSpec setMultirests();
CommandSpec setBarNumber();
} // namespace nvk
