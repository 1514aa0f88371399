#pragma once

#include "products/nvk/commands/CommandSpec.h"

// Symbols from the host's built-in set: segno and coda over the system, ornaments, pedal marks,
// breath marks and caesuras on staves.
namespace nvk
{
/** One symbol the model may name, with the host's index; a system symbol takes no staves. */
struct Symbol
{
    const char* name;
    int index;
    bool system;
};

/** The ten symbols, in their fixed order. */
const std::vector<Symbol>& symbols();

CommandSpec addSymbol();
} // namespace nvk
