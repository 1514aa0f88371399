/*
 * Joins the intro, the guide of each command that has one and the examples into the system prompt,
 * and hashes prompt and tools into a short version string.
 */
#include "products/nvk/commands/SystemPrompt.h"

#include "products/nvk/commands/JsonLine.h"
#include "products/nvk/commands/ToolSchemas.h"

namespace nvk
{
juce::String buildSystemPrompt (const CommandTable& table)
{
    auto prompt = promptIntroText();
    prompt << "\nCommand guide:\n";
    for (auto& command : table)
        if (command.guide.isNotEmpty())
            prompt << command.guide << "\n";
    prompt << promptExamplesText();
    return prompt;
}

juce::String buildSystemPrompt()
{
    return buildSystemPrompt (getCommandTable());
}

const juce::String& getSystemPrompt()
{
    static const juce::String prompt = buildSystemPrompt();
    return prompt;
}

juce::String buildPromptVersion (const juce::String& prompt, const juce::var& tools)
{
    juce::uint64 h = 0;
    for (auto& text : { prompt, toJsonLine (tools) })
        for (auto p = text.getCharPointer(); ! p.isEmpty();)
            h = h * 101 + (juce::uint64) p.getAndAdvance();
    // Padding to 16 digits first means the eight kept are the top 32 bits, however small h is.
    return juce::String::toHexString ((juce::int64) h).paddedLeft ('0', 16).substring (0, 8);
}

juce::String buildPromptVersion()
{
    return buildPromptVersion (getSystemPrompt(), getToolDefinitions());
}

const juce::String& getPromptVersion()
{
    static const juce::String version = buildPromptVersion();
    return version;
}
} // namespace nvk
