#pragma once

#include <juce_core/juce_core.h>

// The read tools: the kit checks the model's arguments and builds one "readScore" request for the
// host, then rewrites the host's raw reply into the compact JSON text the model reads.
namespace nvk
{
/** The request for a host read tool, or void with the error set. */
juce::var buildReadToolRequest (const juce::String& tool, const juce::var& args, const juce::var& context, juce::String& error);
/** The host's reply as the text the model reads; a failed read gives an "Error: " text. */
juce::String formatReadResult (const juce::String& tool, const juce::var& reply, const juce::var& args, const juce::var& context);
/** The result text of a read tool answered inside the kit. */
juce::String runLocalReadTool (const juce::String& tool, const juce::var& args);
/** Adds a hint when a read of the selected bars found nothing. */
void emptySelectionHint (juce::DynamicObject& result, const juce::var& args, const juce::var& context);
/** The plain kind of a line, from its style identifier. */
juce::String lineStyleIds (const juce::String& style);
} // namespace nvk
