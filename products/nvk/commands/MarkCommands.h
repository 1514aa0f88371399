#pragma once

#include "products/nvk/commands/CommandSpec.h"

// Marks on the notes: slurs, articulations and fermatas.
namespace nvk
{
/** One articulation the model may name, with the host's index. */
struct Articulation
{
    const char* name;
    int index;
};

/** The thirteen articulations and fermatas, in their fixed order. */
const std::vector<Articulation>& articulations();

CommandSpec addSlur();
CommandSpec setArticulations();
} // namespace nvk
