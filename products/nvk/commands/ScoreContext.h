#pragma once

#include <juce_core/juce_core.h>

// The kit's side of the score context the host returns: labels, the trimmed form the model reads,
// the usage-log summary and the texts that tell the user what changed.
namespace nvk
{
/** Adds staff labels and rewrites the barline groups, in place. */
void labelContext (juce::var& context);
juce::var buildPromptContext (const juce::var& labelledContext);
juce::var summarizeContextForLog (const juce::var& context);
juce::String describeStaffChanges (const juce::var& before, const juce::var& after);
juce::String describeBarlineChanges (const juce::var& before, const juce::var& after);
} // namespace nvk
