#pragma once

#include "products/nvk/commands/CommandSpec.h"

// Commands that steer what the host shows and plays rather than what the score holds.
namespace nvk
{
/** The playback command's actions, in the order of its parameter's values. */
const juce::StringArray& transportActions();

CommandSpec playback();
CommandSpec showPart();
CommandSpec goTo();
CommandSpec closeParts();
} // namespace nvk
