/*
 * Keeps one command table, filled from the ten group registrars on first use, and looks records up
 * in it by exact name.
 */
#include "products/nvk/commands/CommandTable.h"

namespace nvk
{
namespace
{
CommandTable& tableStorage()
{
    static CommandTable table = []
    {
        CommandTable built;
        buildCommandTable (built);
        return built;
    }();
    return table;
}
} // namespace

const CommandTable& getCommandTable()
{
    return tableStorage();
}

void buildCommandTable (CommandTable& table)
{
    registerBarsAndLayoutCommands (table);
    registerNoteCommands (table);
    registerSignatureCommands (table);
    registerDynamicsAndTextCommands (table);
    registerInstrumentCommands (table);
    registerSelectionCommands (table);
    registerViewCommands (table);
    registerScoreInfoCommands (table);
    registerObjectCommands (table);
    registerChordAndLyricCommands (table);
}

void clearCommandTable()
{
    // Swapping with an empty temporary hands it the records and their storage, both freed when the
    // statement ends. Pointers that findCommandSpec returned earlier from this table dangle from
    // then on.
    CommandTable().swap (tableStorage());
}

const CommandSpec* findCommandSpec (const CommandTable& table, const juce::String& name)
{
    for (auto& spec : table)
        if (spec.name == name)
            return &spec;
    return nullptr;
}

const CommandSpec* findCommandSpec (const juce::String& name)
{
    return findCommandSpec (getCommandTable(), name);
}
} // namespace nvk
