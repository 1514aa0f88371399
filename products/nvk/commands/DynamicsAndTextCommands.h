#pragma once

#include "products/nvk/commands/CommandSpec.h"

// Texts, dynamics, hairpins and rehearsal marks, and hiding or showing kinds of objects.
namespace nvk
{
/** The dynamics the model may name, softest first, then the accents. */
const juce::StringArray& dynamicNames();
/** The kinds of objects setHidden hides or shows. */
const juce::StringArray& hiddenObjectKinds();

CommandSpec addText();
CommandSpec addDynamic();
CommandSpec addHairpin();
CommandSpec addRehearsalMark();
CommandSpec setHidden();
} // namespace nvk
