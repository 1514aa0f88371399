#pragma once

#include "products/nvk/commands/CommandSpec.h"

namespace nvk
{
using CommandTable = std::vector<CommandSpec>;

/** The process's command table, built once on first use (thread-safe). */
const CommandTable& getCommandTable();
/** Fills an empty table with every command group, in the groups' fixed order. */
void buildCommandTable (CommandTable& table);
/** Empties the table; nothing calls it, as the static table already ends with the program, but
    the command layer's interface names it. Nothing may use the table afterwards. */
void clearCommandTable();

/** The first record whose name equals the given one exactly, or null. */
const CommandSpec* findCommandSpec (const juce::String& name);
const CommandSpec* findCommandSpec (const CommandTable& table, const juce::String& name);

// The group registrars, each appending its commands in its own order.
void registerBarsAndLayoutCommands (CommandTable& table);
void registerNoteCommands (CommandTable& table);
void registerSignatureCommands (CommandTable& table);
void registerDynamicsAndTextCommands (CommandTable& table);
void registerInstrumentCommands (CommandTable& table);
void registerSelectionCommands (CommandTable& table);
void registerViewCommands (CommandTable& table);
void registerScoreInfoCommands (CommandTable& table);
void registerObjectCommands (CommandTable& table);
void registerChordAndLyricCommands (CommandTable& table);
} // namespace nvk
