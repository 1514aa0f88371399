/*
 * Defines the addSymbol command around one fixed table. The table supplies the names in the
 * schema, the lookup during validation and the index written to the command, so a new row reaches
 * all three. Its system flag decides whether staves are resolved and whether the description
 * mentions them.
 */
#include "products/nvk/commands/SymbolCommands.h"

#include "products/nvk/commands/ArgumentCheckers.h"
#include "products/nvk/commands/DynamicsAndTextCommands.h"
#include "products/nvk/commands/NamedRows.h"
#include "products/nvk/commands/ScoreTexts.h"

namespace nvk
{
namespace
{
const Symbol* findSymbol (const juce::String& name) { return findNamedRow (symbols(), &Symbol::name, name); }
juce::StringArray symbolNames() { return rowNames (symbols(), &Symbol::name); }

void validateSymbol (const juce::var& args, const juce::var& context, juce::DynamicObject& out, juce::String& error)
{
    const auto name = args["symbol"].toString();
    const auto* symbol = findSymbol (name);
    if (symbol == nullptr)
    {
        error = "unknown symbol " + quoted (name);
        return;
    }
    int bar = 0, ticks = 0;
    juce::Array<int> staves;
    // The chain stops at the first failure, so error keeps the message of that check. The bar
    // comes first because the position is checked within it. Staves are not resolved for a system
    // symbol: a segno with staffNums [2] goes out with an empty list.
    if (! requireBar (args, "bar", context, bar, error) || ! checkPositionInBar (args, "position", context, bar, ticks, error)
        || (! symbol->system && ! resolveStaffNums (args, context, staves, error)))
        return;
    out.setProperty ("symbol", name);
    out.setProperty ("index", symbol->index);
    out.setProperty ("system", symbol->system);
    out.setProperty ("staffNums", intArray (staves));
    out.setProperty ("bar", bar);
    out.setProperty ("pos", ticks);
}

juce::String describeSymbol (const juce::var& command, const juce::var& context)
{
    auto line = "Add " + command["symbol"].toString();
    // A segno reads "Add segno at ...", a trill "Add trill on ... at ...".
    if (! (bool) command["system"])
        line << " on " << staffListText (context, command["staffNums"], "the selected staves");
    return line + " at " + barPositionText (context, intField (command, "bar"), intField (command, "pos"));
}
} // namespace

const std::vector<Symbol>& symbols()
{
    // Built once and kept for the whole run, so references to the table stay valid. The row order
    // is also the order of the enum values.
    static const std::vector<Symbol> table {
        { "segno", 1, true },   { "coda", 2, true },   { "trill", 32, false },      { "mordent", 36, false },
        { "invertedMordent", 37, false }, { "turn", 38, false }, { "pedal", 48, false }, { "pedalUp", 50, false },
        { "breathMark", 247, false },     { "caesura", 249, false },
    };
    return table;
}

CommandSpec addSymbol()
{
    auto spec = makeCommandSpec (
        "addSymbol", "Add a symbol (segno, coda, ornament, pedal, breath mark, caesura).",
        { "- addSymbol: \"segno at bar 5\" -> {staffNums: [], bar: 5, position: null, symbol: \"segno\"}." },
        { intListParam ("staffNums", "Staves. Empty = the selected staves. Ignored for segno and coda (system symbols)."),
          intParam ("bar", "Bar of the symbol.", false),
          positionParam ("position", "Quarter notes from the start of the bar. null = at the start."),
          enumParam ("symbol", symbolNames(), "pedal = Ped., pedalUp = pedal release (*), breathMark = comma.") });
    spec.validate = withoutBatch (validateSymbol);
    spec.describe = describeSymbol;
    return spec;
}
} // namespace nvk
