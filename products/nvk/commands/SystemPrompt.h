#pragma once

#include "products/nvk/commands/CommandTable.h"

namespace nvk
{
/** The system message of every chat request, built once on first use (thread-safe). */
const juce::String& getSystemPrompt();
juce::String buildSystemPrompt();
juce::String buildSystemPrompt (const CommandTable& table);

/** Eight hex digits identifying the prompt and tools array, built once on first use. */
const juce::String& getPromptVersion();
juce::String buildPromptVersion();
juce::String buildPromptVersion (const juce::String& prompt, const juce::var& tools);

// The two fixed texts around the command guide.
juce::String promptIntroText();
juce::String promptExamplesText();
} // namespace nvk
