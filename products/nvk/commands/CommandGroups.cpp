#include "products/nvk/commands/BarCommands.h"
#include "products/nvk/commands/BarlineCommands.h"
#include "products/nvk/commands/ChordAndLyricCommands.h"
#include "products/nvk/commands/CommandTable.h"
#include "products/nvk/commands/DynamicsAndTextCommands.h"
#include "products/nvk/commands/LineCommands.h"
#include "products/nvk/commands/MarkCommands.h"
#include "products/nvk/commands/PitchCommands.h"
#include "products/nvk/commands/SelectionCommands.h"
#include "products/nvk/commands/SymbolCommands.h"

// The groups' commands are added group by group; a group without commands yet appends nothing,
// so the table's order stays the groups' order as they arrive.
namespace nvk
{
void registerBarsAndLayoutCommands (CommandTable& table)
{
    for (auto& spec : { deleteBars(), insertBars(), addSpecialBarline(), setBarlineGroup(), copyBars(), setBreak(), fitBars() })
        table.push_back (spec);
}

void registerNoteCommands (CommandTable& table)
{
    for (auto& spec : { addInterval(), transpose(), setTies(), clearNotes(), setSlides() })
        table.push_back (spec);
}
void registerSignatureCommands (CommandTable&) {}
void registerDynamicsAndTextCommands (CommandTable& table)
{
    for (auto& spec : { addText(), addDynamic(), addHairpin(), addRehearsalMark(), setHidden() })
        table.push_back (spec);
}
void registerInstrumentCommands (CommandTable&) {}

void registerSelectionCommands (CommandTable& table)
{
    for (auto& spec : { selectPassage(), runSibeliusCommand(), noteFeedback() })
        table.push_back (spec);
}

void registerViewCommands (CommandTable&) {}
void registerScoreInfoCommands (CommandTable&) {}
void registerObjectCommands (CommandTable& table)
{
    for (auto& spec : { addSlur(), addSymbol(), setArticulations() })
        table.push_back (spec);
}
void registerChordAndLyricCommands (CommandTable& table)
{
    for (auto& spec : { addLyrics(), addChordSymbols() })
        table.push_back (spec);
}
} // namespace nvk
