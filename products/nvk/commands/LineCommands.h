#pragma once

#include "products/nvk/commands/CommandSpec.h"

// Commands that empty bars or tie and slide the notes of a passage from each chord to the next.
namespace nvk
{
/** The slide kinds in the order of the style parameter's values; "none" removes. */
const juce::StringArray& slideKinds();
/** The host line style id of a slide kind, empty for "none" or an unknown kind. */
juce::String slideStyleId (const juce::String& kind);

CommandSpec setTies();
CommandSpec clearNotes();
CommandSpec setSlides();
} // namespace nvk
