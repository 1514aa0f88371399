#pragma once

#include "products/nvk/commands/CommandSpec.h"

// Commands that depend on the order of the instruments: a new instrument in score order or at a
// named place, and an existing one moved to another place.
namespace nvk
{
CommandSpec addInstrument();
CommandSpec moveInstrument();
} // namespace nvk
