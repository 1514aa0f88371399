/*
 * Fills a command table group by group: each function builds the specs of its group and appends
 * them in the order written. The functions share no state but the table passed in, and they
 * neither clear it nor look for names already there, so calling one twice on the same table adds
 * its commands twice. A command left out of these lists is not added by them, and
 * validateCommandBatch refuses a type that its table lacks.
 */
#include "products/nvk/commands/BarCommands.h"
#include "products/nvk/commands/BarlineCommands.h"
#include "products/nvk/commands/ChordAndLyricCommands.h"
#include "products/nvk/commands/CommandTable.h"
#include "products/nvk/commands/DynamicsAndTextCommands.h"
#include "products/nvk/commands/InstrumentCommands.h"
#include "products/nvk/commands/LineCommands.h"
#include "products/nvk/commands/MarkCommands.h"
#include "products/nvk/commands/NoteWritingCommands.h"
#include "products/nvk/commands/ObjectCommands.h"
#include "products/nvk/commands/PitchCommands.h"
#include "products/nvk/commands/PlacementCommands.h"
#include "products/nvk/commands/ScoreInfoCommands.h"
#include "products/nvk/commands/SelectionCommands.h"
#include "products/nvk/commands/SignatureCommands.h"
#include "products/nvk/commands/StaffCommands.h"
#include "products/nvk/commands/SymbolCommands.h"
#include "products/nvk/commands/ViewCommands.h"

// The groups' commands are added group by group; a group without commands yet appends nothing,
// so the table's order stays the groups' order as they arrive.
namespace nvk
{
void registerBarsAndLayoutCommands (CommandTable& table)
{
    // The elements of a braced list are constant, so push_back copies each spec. The list itself
    // lives until the loop ends, and the table keeps nothing that refers to it.
    for (auto& spec : { deleteBars(), insertBars(), addSpecialBarline(), setBarlineGroup(), copyBars(), setBreak(), fitBars() })
        table.push_back (spec);
}

void registerNoteCommands (CommandTable& table)
{
    for (auto& spec : { addInterval(), transpose(), writeNotes(), scaleDurations(), setTies(), clearNotes(), setSlides() })
        table.push_back (spec);
}
void registerSignatureCommands (CommandTable& table)
{
    for (auto& spec : { setKeySignature(), setTimeSignature(), addClef() })
        table.push_back (spec);
}
void registerDynamicsAndTextCommands (CommandTable& table)
{
    for (auto& spec : { addText(), addDynamic(), addHairpin(), addRehearsalMark(), setHidden() })
        table.push_back (spec);
}
void registerInstrumentCommands (CommandTable& table)
{
    // checkMoveInstrumentAlone finds moveInstrument by its name as a text, so a new name for that
    // command has to be entered there as well.
    for (auto& spec : { createParts(), addInstrument(), addEnsemble(), removeInstrument(), removeStaff(), addStaff(), addOssia(),
                        changeInstrument(), moveInstrument(), renameInstrument() })
        table.push_back (spec);
}

void registerSelectionCommands (CommandTable& table)
{
    for (auto& spec : { selectPassage(), runSibeliusCommand(), noteFeedback() })
        table.push_back (spec);
}

void registerViewCommands (CommandTable& table)
{
    for (auto& spec : { playback(), showPart(), goTo(), closeParts() })
        table.push_back (spec);
}

void registerScoreInfoCommands (CommandTable& table)
{
    for (auto& spec : { setScoreInfo(), setMultirests(), setBarNumber() })
        table.push_back (spec);
}
void registerObjectCommands (CommandTable& table)
{
    for (auto& spec : { deleteObjects(), selectObjects(), moveObjects(), addSlur(), addSymbol(), setArticulations() })
        table.push_back (spec);
}
void registerChordAndLyricCommands (CommandTable& table)
{
    // Both specs carry their own validator and describer, so adding them to the table is all that
    // validateCommandBatch and describeCommand need to handle them.
    for (auto& spec : { addLyrics(), addChordSymbols() })
        table.push_back (spec);
}
} // namespace nvk
