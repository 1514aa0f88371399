/*
 * Checks a list of commands from the model against a command table and answers questions about
 * single commands. Each raw command passes the scalar field check and then its spec's own
 * validator, which fills a fresh output object. Passed outputs collect in one AcceptedCommands, so
 * a later command is checked with the earlier ones in view. The first error ends the run, and the
 * caller gets the normalised commands only when the whole batch has passed. The remaining
 * functions find a command's spec by its type, and the overloads without a table use
 * getCommandTable().
 */
#include "products/nvk/commands/BatchValidation.h"

#include "core/ShownText.h"
#include "hostlink/WebSocketAction.h"
#include "products/nvk/commands/AcceptedCommands.h"
#include "products/nvk/commands/ArgumentCheckers.h"
#include "products/nvk/commands/ParamCheck.h"

#include <limits>

namespace nvk
{
namespace
{
// The result is null when the table has no such type. The callers differ in what they make of
// that, so each one tests for it.
const CommandSpec* specOf (const juce::var& command, const CommandTable& table)
{
    return findCommandSpec (table, command["type"].toString());
}

// A batch that moves instruments renumbers the staves, so it may only hold commands that leave
// the score alone or run in the kit.
juce::String checkMoveInstrumentAlone (const juce::Array<juce::var>& commands, const CommandTable& table)
{
    auto moves = std::any_of (commands.begin(), commands.end(),
                              [] (auto& c) { return c["type"].toString() == "moveInstrument"; });
    if (! moves)
        return {};
    // Several moveInstrument commands may share a batch. With moveInstrument and addLyrics
    // together, the addLyrics spec keeps changesScore true and local false, so the batch is
    // refused and the message names addLyrics.
    for (auto& command : commands)
    {
        auto type = command["type"].toString();
        auto* spec = specOf (command, table);
        if (type != "moveInstrument" && spec != nullptr && spec->changesScore && ! spec->local)
            return "moveInstrument renumbers the staves, so it cannot run in the same call as " + type
                   + ". Send only the moveInstrument commands now and do the other edits in the next request.";
    }
    return {};
}
} // namespace

BatchValidation validateCommandBatch (const juce::var& commands, const juce::var& context, const CommandTable& table)
{
    BatchValidation result;
    // getArray gives null for a value that is not an array, so a wrong kind of value and an empty
    // list end in the same error.
    auto* list = commands.getArray();
    if (list == nullptr || list->isEmpty())
    {
        result.error = "The AI did not return any command.";
        return result;
    }
    // The size is tested before any command is looked at: 100 commands pass, 101 are refused as a
    // whole and none is cut off.
    if (list->size() > maxBatchCommands)
    {
        result.error = "The call holds " + juce::String (list->size()) + " commands, but at most " + juce::String (maxBatchCommands)
                       + " fit in one call. Send at most " + juce::String (maxBatchCommands)
                       + " commands now and the rest in the next request.";
        return result;
    }
    AcceptedCommands accepted (context);
    for (int i = 0; i < list->size(); ++i)
    {
        auto& command = list->getReference (i);
        auto type = command["type"].toString();
        // The var holds a counted reference to the new object and so keeps it alive. The type is
        // set first because the validator receives this object and later look-ups go by the type.
        juce::var output (new juce::DynamicObject());
        output.getDynamicObject()->setProperty ("type", type);
        juce::String message;
        if (auto* spec = findCommandSpec (table, type))
        {
            // The spec's validator runs only when the scalar check found nothing, so it can build
            // on that check.
            message = checkScalarFields (command, *spec);
            if (message.isEmpty())
                spec->validate (command, context, accepted, *output.getDynamicObject(), message);
        }
        else
            message = "unknown command " + quoted (type);
        if (message.isNotEmpty())
        {
            // Positions count from 1 in the message: the entry at index 0 is "Command 1".
            result.error = "Command " + juce::String (i + 1) + " (" + shownText (type) + "): " + message;
            return result;
        }
        // Only a command that passed gets here, and it is the normalised output that is added, not
        // the raw command.
        accepted.add (output);
    }
    // This rule needs the whole batch, since a moveInstrument at the end also rules out score
    // edits that stand before it.
    result.error = checkMoveInstrumentAlone (accepted.getCommands(), table);
    if (result.error.isEmpty())
    {
        result.ok = true;
        result.commands = accepted.getCommands();
    }
    return result;
}

BatchValidation validateCommandBatch (const juce::var& commands, const juce::var& context)
{
    return validateCommandBatch (commands, context, getCommandTable());
}

juce::String describeCommand (const juce::var& command, const juce::var& context, const CommandTable& table)
{
    // A description holds the model's words and the score's names: it is shown as one line, whatever they hold.
    // The user confirms it as a whole, so it is not cut: the checkers bound the model's words, and a text
    // for every staff of a large score must still say where it goes.
    constexpr int uncut = std::numeric_limits<int>::max();
    if (auto* spec = specOf (command, table))
        return utils::shownLine (spec->describe (command, context), uncut);
    return utils::shownLine (command["type"].toString(), uncut);
}

juce::String describeCommand (const juce::var& command, const juce::var& context)
{
    return describeCommand (command, context, getCommandTable());
}

// One command that must be confirmed is enough for the whole list. An unknown type does not ask
// for confirmation here.
bool needsConfirmation (const juce::Array<juce::var>& commands, const CommandTable& table)
{
    return std::any_of (commands.begin(), commands.end(), [&table] (auto& command)
    {
        auto* spec = specOf (command, table);
        return spec != nullptr && spec->alwaysConfirm;
    });
}

bool needsConfirmation (const juce::Array<juce::var>& commands)
{
    return needsConfirmation (commands, getCommandTable());
}

// An unknown type counts as a change, the cautious answer, whereas needsConfirmation and
// isLocalCommand answer false for it.
bool changesScore (const juce::Array<juce::var>& commands, const CommandTable& table)
{
    return std::any_of (commands.begin(), commands.end(), [&table] (auto& command)
    {
        auto* spec = specOf (command, table);
        return spec == nullptr || spec->changesScore;
    });
}

bool changesScore (const juce::Array<juce::var>& commands)
{
    return changesScore (commands, getCommandTable());
}

bool isLocalCommand (const juce::var& command, const CommandTable& table)
{
    auto* spec = specOf (command, table);
    return spec != nullptr && spec->local;
}

bool isLocalCommand (const juce::var& command)
{
    return isLocalCommand (command, getCommandTable());
}

// Nothing is checked here: the commands go into the "commands" property as they are given.
void makeExecutePayload (WebSocketAction& request, const juce::Array<juce::var>& commands)
{
    auto* args = new juce::DynamicObject();
    args->setProperty ("commands", commands);
    request.setArgs (args);
}
} // namespace nvk
