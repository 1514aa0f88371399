#pragma once

#include "products/nvk/commands/CommandSpec.h"

namespace nvk
{
/** A list or an object where the command's schema has a text or a switch: the commands' own
    checks read such fields leniently (a number as its text, "true" as true), and would read a list
    as the text "[Array]" or as true. Returns the fault as one line, or an empty text. */
juce::String checkScalarFields (const juce::var& command, const CommandSpec& spec);
} // namespace nvk
