#pragma once

#include <juce_core/juce_core.h>

namespace nvk
{
/** Compares the user's words with a validated batch; a non-empty hint rejects the batch. */
juce::String checkRequestIntent (const juce::Array<juce::var>& commands, const juce::String& summary,
                                 const juce::String& request, const juce::var& context);
/** Whether a text speaks of the beginning, end, top or bottom of the score. */
bool mentionsScoreEdge (const juce::String& text);
/** A text's lower-cased words, split at blanks and punctuation. */
juce::StringArray requestWords (const juce::String& text);
} // namespace nvk
