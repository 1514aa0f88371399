#include "products/nvk/commands/CommandTable.h"

// The groups' commands are added group by group; a group without commands yet appends nothing,
// so the table's order stays the groups' order as they arrive.
namespace nvk
{
void registerBarsAndLayoutCommands (CommandTable&) {}
void registerNoteCommands (CommandTable&) {}
void registerSignatureCommands (CommandTable&) {}
void registerDynamicsAndTextCommands (CommandTable&) {}
void registerInstrumentCommands (CommandTable&) {}
void registerSelectionCommands (CommandTable&) {}
void registerViewCommands (CommandTable&) {}
void registerScoreInfoCommands (CommandTable&) {}
void registerObjectCommands (CommandTable&) {}
void registerChordAndLyricCommands (CommandTable&) {}
} // namespace nvk
