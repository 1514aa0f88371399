#pragma once

#include "products/nvk/commands/CommandTable.h"

namespace nvk
{
juce::var paramSchema (const ParamSpec& param);
/** An object schema whose every parameter is required; no description when it is empty. */
juce::var objectSchema (const std::vector<ParamSpec>& params, const juce::String& description);
juce::var commandSchema (const CommandSpec& command);
juce::var readToolSchema (const ReadToolSpec& tool);
juce::var buildExecuteToolSchema();
juce::var buildExecuteToolSchema (const CommandTable& table);

/** The read tools in their fixed order, built once on first use (thread-safe). */
const std::vector<ReadToolSpec>& getReadToolTable();
std::vector<ReadToolSpec> buildReadToolTable();
const ReadToolSpec* findReadTool (const juce::String& name);

/** The execute tool followed by every read tool. */
juce::var buildToolDefinitions();
juce::var buildToolDefinitions (const CommandTable& table);
/** A copy of the tools array built once on first use. */
juce::var getToolDefinitions();
} // namespace nvk
