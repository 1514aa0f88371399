#pragma once

#include "products/nvk/commands/CommandTable.h"

class WebSocketAction;

namespace nvk
{
/** The most commands one call may hold; the execute tool's description says so to the model. */
constexpr int maxBatchCommands = 100;

/** The result of checking one batch of commands from the model. */
struct BatchValidation
{
    bool ok = false;
    juce::String error;
    juce::Array<juce::var> commands;
};

BatchValidation validateCommandBatch (const juce::var& commands, const juce::var& context);
BatchValidation validateCommandBatch (const juce::var& commands, const juce::var& context, const CommandTable& table);

juce::String describeCommand (const juce::var& command, const juce::var& context);
juce::String describeCommand (const juce::var& command, const juce::var& context, const CommandTable& table);
bool needsConfirmation (const juce::Array<juce::var>& commands);
bool needsConfirmation (const juce::Array<juce::var>& commands, const CommandTable& table);
bool changesScore (const juce::Array<juce::var>& commands);
bool changesScore (const juce::Array<juce::var>& commands, const CommandTable& table);
bool isLocalCommand (const juce::var& command);
bool isLocalCommand (const juce::var& command, const CommandTable& table);
void makeExecutePayload (WebSocketAction& request, const juce::Array<juce::var>& commands);
} // namespace nvk
